#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/object/component.h"
#include "engine/object/object.h"
#include "engine/object/transform.h"

namespace engine {

class World;

// A scene object: name, tag, layer, active flag, transform and an ordered list of components.
// Create objects through World::CreateObject (or Instantiate in engine/data).
class alignas(64) GameObject : public Object {
 public:
  GameObject(World& world, std::string name);
  ~GameObject() override;

  World& world() const { return world_; }
  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }
  int layer() const { return layer_; }
  void SetLayer(int layer) { layer_ = static_cast<int8_t>(layer); }

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  // Activation runs OnEnable on every component that becomes active (and Awake the first time);
  // deactivation runs OnDisable and stops the object's routines.
  void SetActive(bool value);

  // Objects that survive scene loads.
  bool persistent() const { return persistent_; }

  template <class T>
  T* AddComponent() {
    return static_cast<T*>(AddComponent(T::StaticType()));
  }
  Component* AddComponent(const TypeInfo& type);
  // Adds an already built component (used by loaders that fill fields before the hooks run).
  Component* AttachComponent(std::unique_ptr<Component> component, bool runHooks = true);

  template <class T>
  T* GetComponent() const {
    return static_cast<T*>(GetComponent(T::StaticType()));
  }
  Component* GetComponent(const TypeInfo& type) const;
  template <class T>
  T* GetOrAddComponent() {
    if (T* found = GetComponent<T>()) return found;
    return AddComponent<T>();
  }
  // This object, then its parents, nearest first.
  template <class T>
  T* GetComponentInParent(bool includeInactive = false) const {
    return static_cast<T*>(GetComponentInParent(T::StaticType(), includeInactive));
  }
  Component* GetComponentInParent(const TypeInfo& type, bool includeInactive) const;
  // This object, then its subtree depth first in hierarchy order.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    return static_cast<T*>(GetComponentInChildren(T::StaticType(), includeInactive));
  }
  Component* GetComponentInChildren(const TypeInfo& type, bool includeInactive) const;
  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    ForEachInSubtree(T::StaticType(), includeInactive,
                     [&](Component* c) { out.push_back(static_cast<T*>(c)); });
  }
  template <class T>
  void GetComponents(std::vector<T*>& out) const {
    for (const auto& c : components_) {
      if (c->GetType().IsA(T::StaticType())) out.push_back(static_cast<T*>(c.get()));
    }
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  // Bumped by every component added: with the list's size it tells a reader such as physics
  // whether the list changed (removals shorten it) without looking at the components.
  uint32_t componentsAdded() const { return componentsAdded_; }

  // Calls fn on every component of the type in the subtree, in hierarchy order.
  template <class Fn>
  void ForEachInSubtree(const TypeInfo& type, bool includeInactive, Fn&& fn) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (const auto& c : components_) {
      if (c->GetType().IsA(type)) fn(c.get());
    }
    for (Transform* child : transform_.children()) {
      child->gameObject()->ForEachInSubtree(type, includeInactive, fn);
    }
  }

  // Deferred to the end of the frame; the object and its children are gone after that.
  void Destroy();
  bool destroyQueued() const { return destroyQueued_; }

 private:
  friend class Transform;
  friend class World;
  friend class Component;

  void OnParentChanged();

  // The layer, the activity and then the transform's hot part fill the first cache line (the
  // object is aligned to one): physics and the game's per-object passes read only these of tens
  // of thousands of objects each step. Layers are below 32, so one byte holds one.
  int8_t layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool persistent_ = false;
  bool destroyQueued_ = false;
  bool template_ = false;
  Transform transform_;
  int worldIndex_ = -1;
  std::vector<std::unique_ptr<Component>> components_;
  uint32_t componentsAdded_ = 0;
  World& world_;
  std::string name_;
  std::string tag_ = "Untagged";
};

template <class T>
T* Component::GetComponent() const {
  return gameObject_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInParent(bool includeInactive) const {
  return gameObject_->GetComponentInParent<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
  return gameObject_->GetComponentInChildren<T>(includeInactive);
}

}  // namespace engine
