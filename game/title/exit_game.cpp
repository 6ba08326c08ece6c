/*
 * Asks the platform on waking whether the application can quit, deactivates its own object if not,
 * and otherwise leaves Exit to request it.
 */
#include "game/title/exit_game.h"

#include "engine/data/scene_event.h"
#include "engine/data/type_registry.h"
#include "engine/object/game_object.h"
#include "engine/render/screen.h"

namespace corvel::TitleScreen {

ENGINE_REGISTER_COMPONENT(ExitGame)
ENGINE_REGISTER_METHOD(ExitGame, Exit)

void ExitGame::Awake() {
  if (!engine::Screen::canQuit()) gameObject()->SetActive(false);
}

void ExitGame::Exit() { engine::Screen::Quit(); }

}  // namespace corvel::TitleScreen
