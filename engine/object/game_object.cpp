/*
 * Keeps a scene object's component list and its activity within the hierarchy. Activity follows
 * from the object's own flag and its parent's state; SetActive and OnParentChanged both recompute
 * it and ask the world to switch the object only when the result changes. Components enter through
 * AttachComponent, and the lookups here skip those already queued for destruction.
 */
#include "engine/object/game_object.h"

#include <algorithm>

#include "engine/log/log.h"
#include "engine/object/world.h"

namespace engine {

GameObject::GameObject(World& world, std::string name)
    : transform_(this), world_(world), name_(std::move(name)) {}

GameObject::~GameObject() = default;

void GameObject::SetActive(bool value) {
  if (activeSelf_ == value) return;
  activeSelf_ = value;
  Transform* parent = transform_.parent();
  // A root counts as having an active parent unless it is a template. Under an inactive parent,
  // setting true only records the flag.
  bool parentActive = parent ? parent->gameObject()->activeInHierarchy_ : !template_;
  bool now = value && parentActive;
  if (now == activeInHierarchy_) return;
  if (now) {
    world_.Activate(this);
  } else {
    world_.Deactivate(this);
  }
}

Component* GameObject::AddComponent(const TypeInfo& type) {
  if (!type.create) {
    Log::Errorf("Cannot add a component of type {}: it is abstract or has no factory", type.name);
    return nullptr;
  }
  std::unique_ptr<Component> made(static_cast<Component*>(type.create()));
  return AttachComponent(std::move(made));
}

Component* GameObject::AttachComponent(std::unique_ptr<Component> component, bool runHooks) {
  Component* c = component.get();
  c->gameObject_ = this;
  components_.push_back(std::move(component));
  ++componentsAdded_;
  ++world_.componentChanges_;
  if (runHooks && activeInHierarchy_) {
    // Set before Awake, so a SetEnabled call inside Awake can take effect at once. Awake may also
    // disable the component or deactivate the object, hence the fresh checks after it.
    c->awoken_ = true;
    c->Awake();
    if (c->enabled_ && activeInHierarchy_ && !c->running_) world_.EnableComponent(c);
  }
  return c;
}

Component* GameObject::GetComponent(const TypeInfo& type) const {
  for (const auto& c : components_) {
    if (c->GetType().IsA(type) && !c->destroyQueued_) return c.get();
  }
  return nullptr;
}

Component* GameObject::GetComponentInParent(const TypeInfo& type, bool includeInactive) const {
  for (const Transform* t = &transform_; t; t = t->parent()) {
    const GameObject* go = t->gameObject();
    // An inactive object is passed over without ending the climb, since its parent may still be
    // active.
    if (!includeInactive && !go->activeInHierarchy_) continue;
    if (Component* c = go->GetComponent(type)) return c;
  }
  return nullptr;
}

Component* GameObject::GetComponentInChildren(const TypeInfo& type, bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy_) return nullptr;
  if (Component* c = GetComponent(type)) return c;
  for (Transform* child : transform_.children()) {
    if (Component* c = child->gameObject()->GetComponentInChildren(type, includeInactive)) {
      return c;
    }
  }
  return nullptr;
}

void GameObject::Destroy() { world_.QueueDestroy(this); }

void GameObject::OnParentChanged() {
  // The world is told of each move, even one that leaves the activity unchanged.
  world_.OnObjectReparented(this);
  Transform* parent = transform_.parent();
  bool parentActive = parent ? parent->gameObject()->activeInHierarchy_ : !template_;
  bool now = activeSelf_ && parentActive;
  if (now == activeInHierarchy_) return;
  if (now) {
    world_.Activate(this);
  } else {
    world_.Deactivate(this);
  }
}

}  // namespace engine
