#pragma once

#include <cstddef>
#include <tuple>
#include <type_traits>
#include <utility>

namespace corvel {

namespace detail {
template <class Method>
struct MemberTraits;
template <class R, class C, class... P>
struct MemberTraits<R (C::*)(P...)> {
  using Class = C;
  static constexpr size_t arity = sizeof...(P);
};
template <class R, class C, class... P>
struct MemberTraits<R (C::*)(P...) const> : MemberTraits<R (C::*)(P...)> {};
template <class R, class C, class... P>
struct MemberTraits<R (C::*)(P...) noexcept> : MemberTraits<R (C::*)(P...)> {};
template <class R, class C, class... P>
struct MemberTraits<R (C::*)(P...) const noexcept> : MemberTraits<R (C::*)(P...)> {};
}  // namespace detail

template <class Signature>
class Delegate;

// A member function bound to an object. Two delegates are equal when they call the same member
// function on the same object, so an observer can build a fresh one to unsubscribe. The member
// function may take fewer parameters than the delegate passes; it receives the leading ones. Two
// pointers, no allocation.
template <class... A>
class Delegate<void(A...)> {
 public:
  constexpr Delegate() = default;

  // Delegate::Of<&Foo::OnDeath>(this). A null target gives an empty delegate.
  template <auto Method>
  static Delegate Of(typename detail::MemberTraits<decltype(Method)>::Class* target) {
    static_assert(detail::MemberTraits<decltype(Method)>::arity <= sizeof...(A),
                  "the member function takes more parameters than the delegate passes");
    if (!target) return {};
    return Delegate(target, &kOperation<Method>);
  }

  void operator()(A... args) const { operation_->call(target_, args...); }
  explicit operator bool() const { return operation_ != nullptr; }
  bool operator==(const Delegate&) const = default;
  const void* target() const { return target_; }

 private:
  struct Operation {
    void (*call)(void* target, A... args);
  };

  constexpr Delegate(void* target, const Operation* operation)
      : target_(target), operation_(operation) {}

  template <auto Method, size_t... I>
  static void CallLeading(void* target, std::index_sequence<I...>, A... args) {
    using Class = typename detail::MemberTraits<decltype(Method)>::Class;
    [[maybe_unused]] auto all = std::forward_as_tuple(args...);
    (static_cast<Class*>(target)->*Method)(std::get<I>(all)...);
  }
  template <auto Method>
  static void Call(void* target, A... args) {
    CallLeading<Method>(
        target, std::make_index_sequence<detail::MemberTraits<decltype(Method)>::arity>{}, args...);
  }
  // One object per bound member function: its address is the operation's identity.
  template <auto Method>
  static constexpr Operation kOperation{&Call<Method>};

  void* target_ = nullptr;
  const Operation* operation_ = nullptr;
};

}  // namespace corvel
