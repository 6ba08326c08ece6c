/*
 * Turns the quit and pause callbacks into one save of the loaded record.
 */
#include "game/progression/save/save_on_exit.h"

#include "engine/data/type_registry.h"
#include "game/progression/save/save_system.h"

namespace corvel {

ENGINE_REGISTER_COMPONENT(SaveOnExit)

void SaveOnExit::OnApplicationQuit() {
  if (SaveSystem::data) SaveSystem::Save();
}

void SaveOnExit::OnApplicationPause(bool paused) {
  // Coming back from a pause passes false and writes nothing.
  if (paused) OnApplicationQuit();
}

}  // namespace corvel
