#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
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
//
// Takes and returns are O(1) but for a binary search, whatever the number out: a return leaves a
// hole in its list instead of moving the rest up, and the holes are closed (keeping the order) by
// the next read of the list, or once they make up half of it.
template <class T>
class ScenePool {
 public:
  using Action = std::function<void(T*)>;
  struct Element {
    T* item = nullptr;
    engine::Ref<engine::GameObject> object;
    uint32_t id = kNoId;  // the pool's number for the object
  };
  static constexpr engine::Vec3 kParkedPosition{0, -10000, 0};
  static constexpr uint32_t kNoId = UINT32_MAX;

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
  const std::vector<Element>& ActiveList() const { return Closed(activeList_); }
  // Taken, with the sprite hidden by the visible cap, in the order they were hidden.
  const std::vector<Element>& HideSptList() const { return Closed(hideSptList_); }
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
  // A list of taken elements in the order they joined; a hole is an element without item.
  // Elements are numbered from `base` (items[0]) on, so dropping holes at the front (the oldest
  // go first: gems, popups, the visible cap) renumbers nothing. The numbers may wrap around.
  struct Sequence {
    std::vector<Element> items;
    size_t holes = 0;
    size_t front = 0;  // no element before it is live
    uint32_t base = 0;
    uint8_t which;
    int live() const { return static_cast<int>(items.size() - holes); }
  };
  static constexpr uint8_t kIdle = 0, kActive = 1, kHidden = 2;
  // Where an element is: idle, or taken under a number of one of the lists.
  struct Place {
    engine::Ref<engine::GameObject> object;
    uint8_t list = kIdle;
    uint32_t index = 0;
  };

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
  // Numbers a new element, or one returned here that the pool did not make.
  uint32_t Register(T* item, engine::GameObject* go);
  // The element's number, or kNoId when the pool has none for this object.
  uint32_t IdOf(T* item) const;
  Sequence& ListOf(uint8_t which) const { return which == kActive ? activeList_ : hideSptList_; }
  void Append(Sequence& list, const Element& e);
  // Takes a taken element out of its list, leaving a hole.
  void Unlist(uint32_t id);
  // Closes the holes, keeping the order. Reading a list closes them, hence the mutable lists.
  const std::vector<Element>& Closed(Sequence& list) const;

  std::vector<Element> m_Stack;
  Action m_ActionOnGet;
  Action m_ActionOnRelease;
  mutable Sequence activeList_{{}, 0, 0, 0, kActive};
  mutable Sequence hideSptList_{{}, 0, 0, 0, kHidden};
  mutable std::vector<Place> places_;               // by element number
  std::vector<std::pair<const T*, uint32_t>> ids_;  // item to number, sorted by item
  engine::Ref<engine::GameObject> temp_;
  int countAll_ = 0;
  bool autoActive_;
  int maxVisCount_;
  engine::Ref<engine::GameObject> mParent;
};

template <class T>
uint32_t ScenePool<T>::Register(T* item, engine::GameObject* go) {
  const uint32_t id = static_cast<uint32_t>(places_.size());
  places_.push_back({go, kIdle, 0});
  auto it = std::lower_bound(ids_.begin(), ids_.end(), item,
                             [](const auto& entry, const T* key) { return entry.first < key; });
  if (it != ids_.end() && it->first == item) {
    it->second = id;  // the address of an object destroyed elsewhere, reused
  } else {
    ids_.insert(it, {item, id});
  }
  return id;
}

template <class T>
uint32_t ScenePool<T>::IdOf(T* item) const {
  auto it = std::lower_bound(ids_.begin(), ids_.end(), item,
                             [](const auto& entry, const T* key) { return entry.first < key; });
  if (it == ids_.end() || it->first != item) return kNoId;
  // The address may have outlived its object and now belong to another.
  if (!(places_[it->second].object == engine::Ref<engine::GameObject>(detail::ObjectOf(item)))) {
    return kNoId;
  }
  return it->second;
}

template <class T>
void ScenePool<T>::Append(Sequence& list, const Element& e) {
  places_[e.id].list = list.which;
  places_[e.id].index = list.base + static_cast<uint32_t>(list.items.size());
  list.items.push_back(e);
}

template <class T>
void ScenePool<T>::Unlist(uint32_t id) {
  Place& place = places_[id];
  if (place.list == kIdle) return;
  Sequence& list = ListOf(place.list);
  list.items[place.index - list.base] = Element{};
  place.list = kIdle;
  ++list.holes;
  // Bounds a list nobody reads (the bullets') to twice what is out.
  if (list.holes >= 32 && list.holes * 2 >= list.items.size()) Closed(list);
}

template <class T>
const std::vector<typename ScenePool<T>::Element>& ScenePool<T>::Closed(Sequence& list) const {
  if (list.holes == 0) return list.items;
  while (list.front < list.items.size() && !list.items[list.front].item) ++list.front;
  list.holes -= list.front;
  list.items.erase(list.items.begin(), list.items.begin() + static_cast<ptrdiff_t>(list.front));
  list.base += static_cast<uint32_t>(list.front);
  list.front = 0;
  if (list.holes > 0) {
    size_t out = 0;
    for (size_t i = 0; i < list.items.size(); ++i) {
      if (!list.items[i].item) continue;
      if (out != i) {
        list.items[out] = list.items[i];
        places_[list.items[out].id].index = list.base + static_cast<uint32_t>(out);
      }
      ++out;
    }
    list.items.resize(out);
    list.holes = 0;
  }
  return list.items;
}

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
    e.id = Register(e.item, copy);
    ++countAll_;
  }
  engine::GameObject* go = e.object.Get();
  if (autoActive_) go->SetActive(true);
  if (m_ActionOnGet) m_ActionOnGet(e.item);
  if (go->transform().parent() != parent) go->transform().SetParent(parent, true);
  if (maxVisCount_ > 0 && activeList_.live() >= maxVisCount_) HideOldest();
  Append(activeList_, e);
  return e.item;
}

template <class T>
void ScenePool<T>::HideOldest() {
  Sequence& list = activeList_;
  while (!list.items[list.front].item) ++list.front;
  Element oldest = list.items[list.front];
  Unlist(oldest.id);
  engine::GameObject* go = oldest.object.Get();
  if (!go) {
    DropLost();
    return;
  }
  // It stays taken and keeps running; only its sprite goes. Whoever sets it up again shows it.
  detail::HideFirstSprite(*go);
  Append(hideSptList_, oldest);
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
  engine::GameObject* go = detail::ObjectOf(element);
  uint32_t id = IdOf(element);
  if (id == kNoId) {
    id = Register(element, go);
  } else {
    Unlist(id);
  }
  Return({element, go, id}, resetParent);
}

template <class T>
void ScenePool<T>::Release(int index, bool resetParent) {
  const std::vector<Element>& list = ActiveList();
  if (index < 0 || index >= static_cast<int>(list.size())) return;
  Element e = list[index];
  Unlist(e.id);
  if (e.object.Get()) {
    Return(e, resetParent);
  } else {
    DropLost();
  }
}

template <class T>
void ScenePool<T>::ReleaseAll() {
  for (Sequence* list : {&activeList_, &hideSptList_}) {
    while (!list->items.empty()) {
      Element e = list->items.back();
      list->items.pop_back();
      list->front = std::min(list->front, list->items.size());
      if (!e.item) {
        --list->holes;
        continue;
      }
      places_[e.id].list = kIdle;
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
  places_.reserve(places_.size() + static_cast<size_t>(count));
  ids_.reserve(ids_.size() + static_cast<size_t>(count));
  detail::PrewarmCopies(*original, parent(), count, [this](engine::GameObject* copy) {
    T* item = ItemOf(copy);
    m_Stack.push_back({item, copy, Register(item, copy)});
    ++countAll_;
  });
}

}  // namespace corvel
