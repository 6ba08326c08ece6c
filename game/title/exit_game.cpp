#include "game/title/exit_game.h"

#include "engine/data/scene_event.h"
#include "engine/data/type_registry.h"
#include "engine/render/screen.h"

namespace corvel::TitleScreen {

ENGINE_REGISTER_COMPONENT(ExitGame)
ENGINE_REGISTER_METHOD(ExitGame, Exit)

void ExitGame::Exit() { engine::Screen::Quit(); }

}  // namespace corvel::TitleScreen
