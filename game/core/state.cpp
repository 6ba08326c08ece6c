/*
 * Holds a state's timed routine, clearing the old handle before a new one is stored.
 */
#include "game/core/state.h"

namespace corvel {

void State::StartStateRoutine(engine::Routine routine) {
  StopStateRoutine();
  _stateRoutine = StartRoutine(std::move(routine));
}

void State::StopStateRoutine() {
  if (!_leavingFromRoutine) StopRoutine(_stateRoutine);
  _stateRoutine = {};
}

}  // namespace corvel
