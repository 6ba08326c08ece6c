#pragma once

#include "engine/object/component.h"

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
};

}  // namespace corvel
