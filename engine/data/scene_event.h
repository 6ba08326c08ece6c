#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/data/archive.h"
#include "engine/data/type_registry.h"
#include "engine/object/component.h"
#include "engine/object/game_object.h"

namespace engine {

// The value handed to a method bound in content: nothing, or one int, float, bool or text.
using EventArgument = std::variant<std::monostate, int, float, bool, std::string>;

// Component methods that content may bind events to, by class and method name.
class MethodRegistry {
 public:
  enum class ArgKind { None, Int, Float, Bool, Text };
  using Invoker = void (*)(Component*, const EventArgument&);
  struct Method {
    const TypeInfo* type;
    std::string name;
    ArgKind arg;
    Invoker invoke;
  };
  static bool Register(const TypeInfo& type, std::string_view name, ArgKind arg, Invoker invoke);
  // Looks in the class and then its bases.
  static const Method* Find(const TypeInfo& type, std::string_view name);
};

namespace detail {
template <class T>
struct MethodArg;
template <class C>
struct MethodArg<void (C::*)()> {
  using Class = C;
  static constexpr MethodRegistry::ArgKind kind = MethodRegistry::ArgKind::None;
};
template <class C, class A>
struct MethodArg<void (C::*)(A)> {
  using Class = C;
  using Arg = std::decay_t<A>;
  static constexpr MethodRegistry::ArgKind kind =
      std::is_same_v<Arg, int>     ? MethodRegistry::ArgKind::Int
      : std::is_same_v<Arg, float> ? MethodRegistry::ArgKind::Float
      : std::is_same_v<Arg, bool>  ? MethodRegistry::ArgKind::Bool
                                   : MethodRegistry::ArgKind::Text;
};

template <auto M>
void InvokeBound(Component* target, const EventArgument& arg) {
  using Traits = MethodArg<decltype(M)>;
  auto* self = static_cast<typename Traits::Class*>(target);
  if constexpr (Traits::kind == MethodRegistry::ArgKind::None) {
    (self->*M)();
  } else {
    using A = typename Traits::Arg;
    if (const A* value = std::get_if<A>(&arg)) {
      (self->*M)(*value);
    } else {
      (self->*M)(A{});
    }
  }
}
}  // namespace detail

// One authored binding: call `method` of the `component` type on the object at `target`.
struct PersistentCall {
  Ref<GameObject> target;
  std::string component;
  std::string method;
  EventArgument argument;  // a constant argument; when absent the event's own is passed
  const TypeInfo* componentType = nullptr;
  const MethodRegistry::Method* bound = nullptr;

  void Fields(Archive& a);
  void Call(const EventArgument& dynamic) const;
};

// An event with authored listeners (from content) and listeners added at run time. Raising
// calls the authored ones first, then the others in the order they were added, over a
// snapshot, so a listener may add or remove listeners while it runs.
template <class... Args>
class SceneEvent {
  static_assert(sizeof...(Args) <= 1, "scene events carry at most one argument");

 public:
  void AddListener(const void* owner, std::function<void(Args...)> fn) {
    listeners_.push_back({owner, std::move(fn)});
  }
  void RemoveListener(const void* owner) {
    std::erase_if(listeners_, [owner](const Listener& l) { return l.owner == owner; });
  }
  void RemoveAllListeners() { listeners_.clear(); }
  int listenerCount() const { return static_cast<int>(listeners_.size() + persistent_.size()); }

  void Invoke(Args... args) {
    EventArgument dynamic = ToArgument(args...);
    for (const PersistentCall& call : persistent_) call.Call(dynamic);
    if (listeners_.empty()) return;
    snapshot_ = listeners_;
    for (auto& l : snapshot_) l.fn(args...);
    snapshot_.clear();
  }

  std::vector<PersistentCall>& persistentCalls() { return persistent_; }

 private:
  static EventArgument ToArgument() { return {}; }
  template <class A>
  static EventArgument ToArgument(A a) {
    if constexpr (std::is_constructible_v<EventArgument, A>) {
      return EventArgument(a);
    } else {
      return {};
    }
  }
  struct Listener {
    const void* owner;
    std::function<void(Args...)> fn;
  };
  std::vector<PersistentCall> persistent_;
  std::vector<Listener> listeners_;
  std::vector<Listener> snapshot_;
};

template <class... Args>
struct FieldCodec<SceneEvent<Args...>> {
  static bool Read(const nlohmann::json& j, SceneEvent<Args...>& v, Archive& a) {
    return FieldCodec<std::vector<PersistentCall>>::Read(j, v.persistentCalls(), a);
  }
  static void Write(nlohmann::json& j, const SceneEvent<Args...>& v, Archive& a) {
    FieldCodec<std::vector<PersistentCall>>::Write(
        j, const_cast<SceneEvent<Args...>&>(v).persistentCalls(), a);
  }
  static constexpr const char* kExpected = "a list of calls";
};

}  // namespace engine

// Lets content bind events to Type::Method (no argument, or one int, float, bool or text).
#define ENGINE_REGISTER_METHOD(Type, Method)                                                       \
  namespace {                                                                                      \
  [[maybe_unused]] const bool ENGINE_REGISTRY_JOIN(method_, __COUNTER__) =                            \
      ::engine::MethodRegistry::Register(                                                          \
          Type::StaticType(), #Method, ::engine::detail::MethodArg<decltype(&Type::Method)>::kind, \
          &::engine::detail::InvokeBound<&Type::Method>);                                          \
  }
