#pragma once

#include "engine/object/component.h"
#include "engine/time/routine.h"

namespace corvel {

// Base of every state of a StateMachine; a component on the machine's own object. The base Enter
// and Exit subscribe and unsubscribe through AddListeners and RemoveListeners; states that do their
// subscribing in Enter and Exit override those instead.
class State : public engine::Component {
  ENGINE_COMPONENT(State, engine::Component)
 public:
  virtual void Enter() { AddListeners(); }
  virtual void Exit() { RemoveListeners(); }
  void OnDestroy() override { RemoveListeners(); }

 protected:
  virtual void AddListeners() {}
  virtual void RemoveListeners() {}

  // The state's timed routine: one at a time, stopped on leaving the state.
  void StartStateRoutine(engine::Routine routine);
  // Stops the state's routine, unless that routine is itself what is leaving the state.
  void StopStateRoutine();
  // Runs `change`, a state change asked from the state's own routine: the Exit it causes must not
  // tear down the routine that is running, which ends by itself after the change.
  template <class Fn>
  void LeaveFromRoutine(Fn&& change) {
    _leavingFromRoutine = true;
    change();
    _leavingFromRoutine = false;
  }

 private:
  engine::RoutineHandle _stateRoutine;
  bool _leavingFromRoutine = false;
};

}  // namespace corvel
