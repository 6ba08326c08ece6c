/*
 * Takes an address from the serialized data and passes it on unchanged to the engine's screen
 * service when GoToURL is called.
 */
#include "game/title/open_url.h"

#include "engine/data/archive.h"
#include "engine/data/scene_event.h"
#include "engine/data/type_registry.h"
#include "engine/render/screen.h"

namespace corvel::TitleScreen {

ENGINE_REGISTER_COMPONENT(OpenURL)
ENGINE_REGISTER_METHOD(OpenURL, GoToURL)

void OpenURL::Fields(engine::Archive& a) {
  Super::Fields(a);
  a.Field("url", url);
}

void OpenURL::GoToURL() { engine::Screen::OpenURL(url); }

}  // namespace corvel::TitleScreen
