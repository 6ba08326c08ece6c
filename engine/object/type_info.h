#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <type_traits>

namespace engine {

class Archive;
class Reflected;

// Run-time identity of a reflected class: its name, its place in the class chain (for O(1)
// "is a" tests without dynamic_cast), a factory, and for components the hooks it overrides.
struct TypeInfo {
  static constexpr int kMaxDepth = 16;

  std::string_view name;
  uint16_t id = 0;
  uint16_t depth = 0;
  const TypeInfo* base = nullptr;
  std::array<uint16_t, kMaxDepth> chain{};
  Reflected* (*create)() = nullptr;  // null for abstract classes
  bool hasFixedUpdate = false;
  bool hasUpdate = false;
  bool hasLateUpdate = false;
  bool hasContactHooks = false;
  bool hasStayHooks = false;
  // Overrides OnBecameInvisible: only objects with such a component need visibility worked out.
  bool hasVisibilityHooks = false;
  // Components run their hooks in ascending order of this value; equal orders run in the order
  // they were enabled. Set once at registration (see ExecutionOrder).
  mutable int executionOrder = 0;

  bool IsA(const TypeInfo& other) const {
    return other.depth <= depth && chain[other.depth] == other.id;
  }

  static uint16_t NextId();
  static TypeInfo Make(std::string_view name, const TypeInfo* base, Reflected* (*create)());
};

// Common base of everything that lists its fields: components and data assets.
class Reflected {
 public:
  virtual ~Reflected() = default;
  virtual const TypeInfo& GetType() const = 0;
  // Visits every authored field, once, in declaration order (load, save, validate, copy).
  virtual void Fields(Archive&) {}

  static const TypeInfo& StaticType();
};

template <class T>
Reflected* CreateReflected() {
  if constexpr (std::is_abstract_v<T> || !std::is_default_constructible_v<T>) {
    return nullptr;
  } else {
    return new T();
  }
}

template <class T>
constexpr Reflected* (*ReflectedFactory())() {
  if constexpr (std::is_abstract_v<T> || !std::is_default_constructible_v<T>) {
    return nullptr;
  } else {
    return &CreateReflected<T>;
  }
}

template <class T, class Base>
TypeInfo MakeTypeInfo(std::string_view name) {
  return TypeInfo::Make(name, &Base::StaticType(), ReflectedFactory<T>());
}

}  // namespace engine

// Declares the reflection members of a class derived from Reflected (directly or not).
#define ENGINE_REFLECTED(Type, Base)                                                  \
 public:                                                                              \
  using Super = Base;                                                                 \
  static const ::engine::TypeInfo& StaticType() {                                     \
    static const ::engine::TypeInfo info = ::engine::MakeTypeInfo<Type, Base>(#Type); \
    return info;                                                                      \
  }                                                                                   \
  const ::engine::TypeInfo& GetType() const override { return StaticType(); }         \
                                                                                      \
 private:
