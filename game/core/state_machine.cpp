/*
 * Switches states: Exit runs while the old state is still current, Enter once the new one is.
 */
#include "game/core/state_machine.h"

namespace corvel {

void StateMachine::Transition(State* value) {
  if (value == _currentState.Get() || _inTransition) return;
  _inTransition = true;
  if (State* current = _currentState.Get()) current->Exit();
  _currentState = value;
  if (value) value->Enter();
  _inTransition = false;
}

}  // namespace corvel
