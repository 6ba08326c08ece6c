#pragma once

#include <type_traits>

#include "engine/object/component.h"
#include "engine/object/game_object.h"
#include "engine/object/object.h"
#include "game/core/state.h"

namespace corvel {

// A finite state machine whose states are components on its own object, one per state type,
// created on first use and kept, so a state's fields keep their values between visits. A change
// requested while a transition runs (from an Enter or Exit) is ignored.
class StateMachine : public engine::Component {
  ENGINE_COMPONENT(StateMachine, engine::Component)
 public:
  virtual State* CurrentState() const { return _currentState.Get(); }
  virtual void SetCurrentState(State* value) { Transition(value); }

  // The state of exactly type T on this object, added when there is none.
  template <class T>
  T* GetState() {
    static_assert(std::is_base_of_v<State, T>, "states derive from State");
    for (const auto& component : gameObject()->components()) {
      if (&component->GetType() == &T::StaticType()) return static_cast<T*>(component.get());
    }
    return gameObject()->AddComponent<T>();
  }
  template <class T>
  void ChangeState() {
    SetCurrentState(GetState<T>());
  }

  bool inTransition() const { return _inTransition; }

 protected:
  virtual void Transition(State* value);

 private:
  engine::Ref<State> _currentState;
  bool _inTransition = false;
};

}  // namespace corvel
