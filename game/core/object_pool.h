#pragma once

#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

namespace corvel {

// A pool of plain objects. Get pops an idle object or makes a new one; Release pushes it back.
// The pool owns everything it made; a released object is the next one taken. Nothing checks for
// a double return. Give `create` to make objects of a type decided at run time (for example a
// TypeInfo's factory when T is a base class).
template <class T>
class ObjectPool {
 public:
  using Action = std::function<void(T&)>;

  explicit ObjectPool(Action actionOnGet = nullptr, Action actionOnRelease = nullptr,
                      T* (*create)() = nullptr)
      : m_ActionOnGet(std::move(actionOnGet)),
        m_ActionOnRelease(std::move(actionOnRelease)),
        create_(create) {}
  ObjectPool(const ObjectPool&) = delete;
  ObjectPool& operator=(const ObjectPool&) = delete;

  // Null only when nothing can be made (an abstract T and no `create`).
  T* Get() {
    T* element;
    if (m_Stack.empty()) {
      element = Make();
      if (!element) return nullptr;
      owned_.emplace_back(element);
      ++countAll_;
    } else {
      element = m_Stack.back();
      m_Stack.pop_back();
    }
    if (m_ActionOnGet) m_ActionOnGet(*element);
    return element;
  }
  void Release(T* element) {
    if (!element) return;
    if (m_ActionOnRelease) m_ActionOnRelease(*element);
    m_Stack.push_back(element);
  }

  int countAll() const { return countAll_; }
  int countInactive() const { return static_cast<int>(m_Stack.size()); }
  int countActive() const { return countAll_ - countInactive(); }

 private:
  T* Make() {
    if (create_) return create_();
    if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
      return new T();
    } else {
      return nullptr;
    }
  }

  std::vector<T*> m_Stack;
  Action m_ActionOnGet;
  Action m_ActionOnRelease;
  T* (*create_)();
  std::vector<std::unique_ptr<T>> owned_;
  int countAll_ = 0;
};

// Reusable lists, handed out empty.
template <class T>
class ListPool {
 public:
  static std::vector<T>* Get() { return Pool().Get(); }
  static void Release(std::vector<T>* toRelease) { Pool().Release(toRelease); }

 private:
  static ObjectPool<std::vector<T>>& Pool() {
    static ObjectPool<std::vector<T>> pool(nullptr, [](std::vector<T>& list) { list.clear(); });
    return pool;
  }
};

}  // namespace corvel
