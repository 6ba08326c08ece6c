#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "engine/object/object.h"
#include "engine/object/type_info.h"
#include "engine/time/routine.h"

namespace engine {

class GameObject;
class Transform;
struct Collision2D;

// A behaviour attached to exactly one scene object. The engine calls the hooks below; see
// docs/ARCHITECTURE.md for their order.
class Component : public Object, public Reflected {
 public:
  Component() = default;
  ~Component() override;

  static const TypeInfo& StaticType();
  const TypeInfo& GetType() const override { return StaticType(); }

  GameObject* gameObject() const { return gameObject_; }
  Transform& transform() const;

  // The per-component switch; the component runs only while it and its object are active.
  bool enabled() const { return enabled_; }
  void SetEnabled(bool value);
  bool isActiveAndEnabled() const;
  // Destroy() was called; the component goes at the end of the frame.
  bool destroyQueued() const { return destroyQueued_; }
  void Destroy();

  template <class T>
  T* GetComponent() const;
  template <class T>
  T* GetComponentInParent(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;

  // Timed routines owned by this component. The first part runs at once, up to the first wait.
  // Deactivating or destroying the object stops them.
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(RoutineHandle handle);
  void StopAllRoutines();

  // Delayed calls by name in scaled time; a component has at most one pending call per name.
  void Invoke(std::string_view name, float delaySeconds, std::function<void()> call);
  void CancelInvoke(std::string_view name);
  void CancelInvoke();
  bool IsInvoking(std::string_view name) const;

  // Lifecycle hooks.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationQuit() {}
  // The application goes to the background (true; it may be killed there unasked) or comes
  // back (false).
  virtual void OnApplicationPause(bool /*paused*/) {}
  // Contacts, delivered after the physics step to every component of both objects.
  virtual void OnCollisionEnter2D(const Collision2D&) {}
  virtual void OnCollisionStay2D(const Collision2D&) {}
  virtual void OnCollisionExit2D(const Collision2D&) {}
  virtual void OnTriggerEnter2D(const Collision2D&) {}
  virtual void OnTriggerStay2D(const Collision2D&) {}
  virtual void OnTriggerExit2D(const Collision2D&) {}
  // The object's renderer has left the view of every camera.
  virtual void OnBecameInvisible() {}

 private:
  friend class DelayedCalls;
  friend class GameObject;
  friend class World;

  GameObject* gameObject_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool running_ = false;  // OnEnable has run and OnDisable has not
  bool startQueued_ = false;
  bool destroyQueued_ = false;
  int routineCount_ = 0;
  // First of this component's pending delayed calls (DelayedCalls::kNone: none), so a cancel
  // looks at this component's calls only.
  mutable uint32_t firstCall_ = UINT32_MAX;
  int updateSlots_[3] = {-1, -1, -1};

 public:
  // Bookkeeping for the routine scheduler.
  int& routineCount() { return routineCount_; }
  int* updateSlots() { return updateSlots_; }
};

}  // namespace engine

namespace engine {
// True when some class below Component declares one of the contact hooks; physics tells only
// those components of a contact.
template <typename Type>
constexpr bool DeclaresContactHooks() {
  using Hook = void (Component::*)(const Collision2D&);
  return !std::is_same_v<decltype(&Type::OnCollisionEnter2D), Hook> ||
         !std::is_same_v<decltype(&Type::OnCollisionStay2D), Hook> ||
         !std::is_same_v<decltype(&Type::OnCollisionExit2D), Hook> ||
         !std::is_same_v<decltype(&Type::OnTriggerEnter2D), Hook> ||
         !std::is_same_v<decltype(&Type::OnTriggerStay2D), Hook> ||
         !std::is_same_v<decltype(&Type::OnTriggerExit2D), Hook>;
}
// The stay hooks alone: a contact that lasts is told every step, so physics skips it (and the
// contact points it would work out) for objects that only care about begin and end.
template <typename Type>
constexpr bool DeclaresStayHooks() {
  using Hook = void (Component::*)(const Collision2D&);
  return !std::is_same_v<decltype(&Type::OnCollisionStay2D), Hook> ||
         !std::is_same_v<decltype(&Type::OnTriggerStay2D), Hook>;
}
}  // namespace engine

// Declares the reflection members of a component class.
#define ENGINE_COMPONENT(Type, Base)                                                       \
 public:                                                                                   \
  using Super = Base;                                                                      \
  static const ::engine::TypeInfo& StaticType() {                                          \
    static const ::engine::TypeInfo info = [] {                                            \
      ::engine::TypeInfo made = ::engine::MakeTypeInfo<Type, Base>(#Type);                 \
      /* a hook counts as overridden when some class below Component declares it */        \
      using C = ::engine::Component;                                                       \
      made.hasFixedUpdate |= !std::is_same_v<decltype(&Type::FixedUpdate), void (C::*)()>; \
      made.hasUpdate |= !std::is_same_v<decltype(&Type::Update), void (C::*)()>;           \
      made.hasLateUpdate |= !std::is_same_v<decltype(&Type::LateUpdate), void (C::*)()>;   \
      made.hasContactHooks |= ::engine::DeclaresContactHooks<Type>();                      \
      made.hasStayHooks |= ::engine::DeclaresStayHooks<Type>();                            \
      made.hasVisibilityHooks |=                                                           \
          !std::is_same_v<decltype(&Type::OnBecameInvisible), void (C::*)()>;              \
      return made;                                                                         \
    }();                                                                                   \
    return info;                                                                           \
  }                                                                                        \
  const ::engine::TypeInfo& GetType() const override { return StaticType(); }              \
                                                                                           \
 private:
