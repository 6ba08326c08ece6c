#pragma once

#include <algorithm>
#include <cstddef>
#include <functional>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/math/vector.h"
#include "engine/object/game_object.h"
#include "engine/object/object.h"
#include "engine/object/transform.h"

namespace corvel {

namespace detail {
// Copies a pool's template under parent at a world position, unrotated; null (after logging) when
// it cannot. The copy's Awake and OnEnable run inside the call when it ends up active.
engine::GameObject* CopyPoolTemplate(const engine::GameObject& original, engine::Transform* parent,
                                     engine::Vec3 position);
// Makes `count` idle copies under parent; they stay inactive and unawoken until first taken.
void PrewarmCopies(const engine::GameObject& original, engine::Transform* parent, int count,
                   const std::function<void(engine::GameObject*)>& made);
// Disables the first sprite renderer of the object and its active children.
void HideFirstSprite(engine::GameObject& root);
// Clears the trail renderers of the object and its children, active or not.
void ClearTrails(engine::GameObject& root);
void LogMissingTemplate(const engine::Transform* container);
void LogLostElement(const engine::Transform* container);

inline engine::GameObject* ObjectOf(engine::Transform* t) { return t->gameObject(); }
template <class C>
engine::GameObject* ObjectOf(C* component) {
  return component->gameObject();
}
}  // namespace detail

// A pool of scene objects made by copying one template. T stands for a pooled object: the object's
// Transform, or a component type (added to copies that lack it). A take pops the last returned
// object or copies the template; a return deactivates the object (or, without autoActive, moves it
// far away) and pushes it. The pool owns the objects it made: they are returned, never destroyed;
// one destroyed elsewhere is dropped from the pool when it is next met.
template <class T>
class ScenePool {
 public:
  using Action = std::function<void(T*)>;
  struct Element {
    T* item = nullptr;
    engine::Ref<engine::GameObject> object;
  };
  static constexpr engine::Vec3 kParkedPosition{0, -10000, 0};

  ScenePool(engine::GameObject* _go, Action actionOnGet, Action actionOnRelease,
            engine::Transform* parent, bool _autoActive, int maxVis)
      : m_ActionOnGet(std::move(actionOnGet)),
        m_ActionOnRelease(std::move(actionOnRelease)),
        temp_(_go),
        autoActive_(_autoActive),
        maxVisCount_(maxVis) {
    SetParent(parent);
  }
  ScenePool(const ScenePool&) = delete;
  ScenePool& operator=(const ScenePool&) = delete;

  // At the origin, or at pos, under the container; or at pos under parent.
  T* Get() { return Get(parent(), engine::Vec3{}); }
  T* Get(engine::Vec3 pos) { return Get(parent(), pos); }
  T* Get(engine::Transform* parent, engine::Vec3 pos);

  void Release(T* element, bool resetParent);
  // Returns ActiveList()[index].
  void Release(int index, bool resetParent);
  // Returns every taken element, the visible ones newest first, then the hidden ones.
  void ReleaseAll();
  // Destroys the idle objects; taken ones are left alone.
  void Destroy();
  // Makes count objects in advance, idle; their Awake and OnEnable wait for their first take.
  void Prewarm(int count);

  int countAll() const { return countAll_; }
  int countInactive() const { return static_cast<int>(m_Stack.size()); }
  // Taken elements, hidden ones included.
  int countActive() const { return countAll_ - countInactive(); }
  // Taken and visible, oldest first.
  const std::vector<Element>& ActiveList() const { return activeList_; }
  // Taken, with the sprite hidden by the visible cap.
  const std::vector<Element>& HideSptList() const { return hideSptList_; }
  engine::GameObject* Temp() const { return temp_.Get(); }
  bool autoActive() const { return autoActive_; }
  int maxVisCount() const { return maxVisCount_; }
  // The container idle elements hang under (null: the scene root).
  engine::Transform* parent() const {
    engine::GameObject* go = mParent.Get();
    return go ? &go->transform() : nullptr;
  }
  void SetParent(engine::Transform* parent) { mParent = parent ? parent->gameObject() : nullptr; }

 private:
  static T* ItemOf(engine::GameObject* go) {
    if constexpr (std::is_same_v<T, engine::Transform>) {
      return &go->transform();
    } else {
      return go->GetOrAddComponent<T>();
    }
  }
  bool PopIdle(Element& out);
  // Deactivates (or parks), calls back and pushes; the lists are the caller's business.
  void Return(const Element& e, bool resetParent);
  void HideOldest();
  // Forgets an element whose object was destroyed by someone else.
  void DropLost() {
    detail::LogLostElement(parent());
    --countAll_;
  }
  static void Erase(std::vector<Element>& list, const T* item) {
    auto it =
        std::find_if(list.begin(), list.end(), [item](const Element& e) { return e.item == item; });
    if (it != list.end()) list.erase(it);
  }

  std::vector<Element> m_Stack;
  Action m_ActionOnGet;
  Action m_ActionOnRelease;
  std::vector<Element> activeList_;
  std::vector<Element> hideSptList_;
  engine::Ref<engine::GameObject> temp_;
  int countAll_ = 0;
  bool autoActive_;
  int maxVisCount_;
  engine::Ref<engine::GameObject> mParent;
};

template <class T>
bool ScenePool<T>::PopIdle(Element& out) {
  while (!m_Stack.empty()) {
    out = m_Stack.back();
    m_Stack.pop_back();
    if (out.object.Get()) return true;
    DropLost();
  }
  return false;
}

template <class T>
T* ScenePool<T>::Get(engine::Transform* parent, engine::Vec3 pos) {
  Element e;
  if (PopIdle(e)) {
    engine::GameObject* go = e.object.Get();
    go->transform().SetPosition(pos);
    // A reused bullet must not draw a streak from where it was returned.
    detail::ClearTrails(*go);
  } else {
    engine::GameObject* original = temp_.Get();
    if (!original) {
      detail::LogMissingTemplate(this->parent());
      return nullptr;
    }
    engine::GameObject* copy = detail::CopyPoolTemplate(*original, parent, pos);
    if (!copy) return nullptr;
    e = {ItemOf(copy), copy};
    ++countAll_;
  }
  engine::GameObject* go = e.object.Get();
  if (autoActive_) go->SetActive(true);
  if (m_ActionOnGet) m_ActionOnGet(e.item);
  if (go->transform().parent() != parent) go->transform().SetParent(parent, true);
  if (maxVisCount_ > 0 && static_cast<int>(activeList_.size()) >= maxVisCount_) HideOldest();
  activeList_.push_back(e);
  return e.item;
}

template <class T>
void ScenePool<T>::HideOldest() {
  Element oldest = activeList_.front();
  activeList_.erase(activeList_.begin());
  engine::GameObject* go = oldest.object.Get();
  if (!go) {
    DropLost();
    return;
  }
  // It stays taken and keeps running; only its sprite goes. Whoever sets it up again shows it.
  detail::HideFirstSprite(*go);
  hideSptList_.push_back(oldest);
}

template <class T>
void ScenePool<T>::Return(const Element& e, bool resetParent) {
  engine::GameObject* go = e.object.Get();
  if (autoActive_) {
    go->SetActive(false);
  } else {
    go->transform().SetPosition(kParkedPosition);
  }
  if (m_ActionOnRelease) m_ActionOnRelease(e.item);
  m_Stack.push_back(e);
  engine::Transform* container = parent();
  if (resetParent && go->transform().parent() != container) {
    go->transform().SetParent(container, true);
  }
}

template <class T>
void ScenePool<T>::Release(T* element, bool resetParent) {
  if (!element) return;
  Return({element, detail::ObjectOf(element)}, resetParent);
  Erase(activeList_, element);
  Erase(hideSptList_, element);
}

template <class T>
void ScenePool<T>::Release(int index, bool resetParent) {
  if (index < 0 || index >= static_cast<int>(activeList_.size())) return;
  Element e = activeList_[index];
  activeList_.erase(activeList_.begin() + index);
  if (e.object.Get()) {
    Return(e, resetParent);
  } else {
    DropLost();
  }
}

template <class T>
void ScenePool<T>::ReleaseAll() {
  for (std::vector<Element>* list : {&activeList_, &hideSptList_}) {
    while (!list->empty()) {
      Element e = list->back();
      list->pop_back();
      if (e.object.Get()) {
        Return(e, true);
      } else {
        DropLost();
      }
    }
  }
}

template <class T>
void ScenePool<T>::Destroy() {
  while (!m_Stack.empty()) {
    if (engine::GameObject* go = m_Stack.back().object.Get()) go->Destroy();
    m_Stack.pop_back();
    --countAll_;
  }
}

template <class T>
void ScenePool<T>::Prewarm(int count) {
  engine::GameObject* original = temp_.Get();
  if (!original || count <= 0) return;
  m_Stack.reserve(m_Stack.size() + static_cast<size_t>(count));
  detail::PrewarmCopies(*original, parent(), count, [this](engine::GameObject* copy) {
    m_Stack.push_back({ItemOf(copy), copy});
    ++countAll_;
  });
}

}  // namespace corvel
