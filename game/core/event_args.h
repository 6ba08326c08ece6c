#pragma once

#include <utility>

namespace corvel {

// Base of event-argument records.
struct EventArgs {};

// An event argument holding one value (the menus report the index of the chosen entry with it).
template <class T>
struct InfoEventArgs : EventArgs {
  T info{};

  InfoEventArgs() = default;
  explicit InfoEventArgs(T info_) : info(std::move(info_)) {}
};

// Plain tuples for notifications that carry several values; each larger one extends the smaller.
template <class T0, class T1 = void, class T2 = void, class T3 = void>
struct Info;

template <class T0>
struct Info<T0, void, void, void> {
  T0 arg0;
  explicit Info(T0 a0) : arg0(std::move(a0)) {}
};

template <class T0, class T1>
struct Info<T0, T1, void, void> : Info<T0> {
  T1 arg1;
  Info(T0 a0, T1 a1) : Info<T0>(std::move(a0)), arg1(std::move(a1)) {}
};

template <class T0, class T1, class T2>
struct Info<T0, T1, T2, void> : Info<T0, T1> {
  T2 arg2;
  Info(T0 a0, T1 a1, T2 a2) : Info<T0, T1>(std::move(a0), std::move(a1)), arg2(std::move(a2)) {}
};

template <class T0, class T1, class T2, class T3>
struct Info : Info<T0, T1, T2> {
  T3 arg3;
  Info(T0 a0, T1 a1, T2 a2, T3 a3)
      : Info<T0, T1, T2>(std::move(a0), std::move(a1), std::move(a2)), arg3(std::move(a3)) {}
};

}  // namespace corvel
