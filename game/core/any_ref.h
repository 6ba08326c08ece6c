#pragma once

#include <cstddef>
#include <type_traits>

#include "engine/object/type_info.h"

namespace corvel {

// "Any object, or none": a non-owning, type-checked reference, used for the sender and the
// argument of notifications. It holds the address and the static type of what it was made from;
// reflected classes (components, data assets) are also recognised as any of their bases. Made from
// a pointer to const, it only hands out pointers to const. It is valid while its referent lives,
// which for a post is the whole synchronous call.
class AnyRef {
 public:
  constexpr AnyRef() = default;
  constexpr AnyRef(std::nullptr_t) {}
  // Implicit, so posts read PostNotification(name, this, &value).
  template <class T>
  AnyRef(T* object) {
    if (!object) return;
    using U = std::remove_cv_t<T>;
    readOnly_ = std::is_const_v<T>;
    if constexpr (std::is_base_of_v<engine::Reflected, U>) {
      const engine::Reflected* reflected = object;
      object_ = const_cast<engine::Reflected*>(reflected);
      identity_ = dynamic_cast<const void*>(reflected);
      reflected_ = true;
    } else {
      object_ = const_cast<U*>(object);
      if constexpr (std::is_polymorphic_v<U>) {
        identity_ = dynamic_cast<const void*>(object);
      } else {
        identity_ = object;
      }
      typeKey_ = &kTypeKey<U>;
    }
  }

  bool empty() const { return identity_ == nullptr; }
  explicit operator bool() const { return identity_ != nullptr; }
  // The address of the whole referent, the same whichever base it was referred to through.
  const void* identity() const { return identity_; }
  bool operator==(const AnyRef& other) const { return identity_ == other.identity_; }

  // The referent as T, or null when it is none or not a T. Ask for a const T to read what was
  // passed as const.
  template <class T>
  T* As() const {
    using U = std::remove_cv_t<T>;
    if (!identity_ || (readOnly_ && !std::is_const_v<T>)) return nullptr;
    if constexpr (std::is_base_of_v<engine::Reflected, U>) {
      if (!reflected_) return nullptr;
      auto* reflected = static_cast<engine::Reflected*>(object_);
      return reflected->GetType().IsA(U::StaticType()) ? static_cast<U*>(reflected) : nullptr;
    } else {
      return typeKey_ == &kTypeKey<U> ? static_cast<U*>(object_) : nullptr;
    }
  }
  template <class T>
  bool Is() const {
    return As<const T>() != nullptr;
  }

 private:
  template <class T>
  static constexpr char kTypeKey = 0;

  void* object_ = nullptr;  // the Reflected base for reflected classes, else the object itself
  const void* identity_ = nullptr;
  const void* typeKey_ = nullptr;
  bool reflected_ = false;
  bool readOnly_ = false;
};

}  // namespace corvel
