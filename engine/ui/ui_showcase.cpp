/*
 * Shows the results of several UI controls in one status line and plays sound for them. Scene
 * events call the public handlers, each of which updates its own piece of state and then calls
 * Show, which rebuilds the whole text. The slider's level is not stored here but read from the
 * slider whenever it is needed.
 */
#include "engine/ui/ui_showcase.h"

#include <fmt/format.h>

#include "engine/audio/audio_system.h"
#include "engine/data/scene_event.h"
#include "engine/data/type_registry.h"
#include "engine/input/input.h"
#include "engine/object/game_object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"

namespace engine {

void UiShowcase::Fields(Archive& a) {
  Super::Fields(a);
  a.Field("status", status);
  a.Field("choices", choices);
  a.Field("volume", volume);
  a.Field("eventSystem", eventSystem);
  a.Field("eventSystemMobile", eventSystemMobile);
  a.Field("music", music);
  a.Field("clickSound", clickSound);
}

void UiShowcase::Awake() {
  // A phone-like run (--touch) takes the mobile set-up, as the game's scenes do.
  bool touch = !Input::editorMode();
  // The two objects get opposite states, so with both assigned just one event system object is
  // switched on.
  if (GameObject* desktop = eventSystem.Get()) desktop->SetActive(!touch);
  if (GameObject* mobile = eventSystemMobile.Get()) mobile->SetActive(touch);
}

void UiShowcase::Start() {
  if (AudioSystem* audio = AudioSystem::Instance(); audio && music) {
    audio->music().SetClip(music.Get());
    // Set before Play so the tune begins at the slider's level; without a slider it plays at 1.
    audio->music().SetVolume(volume ? volume->value() : 1);
    audio->music().Play();
  }
  RefreshChoice();
  // RefreshChoice has just counted the initial reading, which is not a change.
  choiceChanges_ = 0;
  Show();
}

void UiShowcase::CountClick() {
  ++clicks_;
  if (AudioSystem* audio = AudioSystem::Instance(); audio && clickSound) {
    audio->Play(*clickSound.Get(), 1, 1, false);
  }
  Show();
}

void UiShowcase::RefreshChoice() {
  // Counts calls, not different choices. If both toggles report here, going from A to B counts
  // twice: A's switch-off comes first and already finds B on, then B reports itself.
  ++choiceChanges_;
  Toggle* on = choices ? choices->GetFirstActiveToggle() : nullptr;
  choice_ = on ? on->gameObject()->name() : std::string();
  Show();
}

void UiShowcase::SetVolume(float value) {
  if (AudioSystem* audio = AudioSystem::Instance()) audio->music().SetVolume(value);
  // Show reads the slider rather than the argument; the two agree when the slider's event calls
  // this, as it stores its value first.
  Show();
}

void UiShowcase::PickItem(int index) {
  picked_ = index;
  Show();
}

void UiShowcase::Show() {
  Text* text = status.Get();
  if (!text) return;
  float level = volume ? volume->value() : 0;
  // A level of 0.256 reads 0.26. Index 0 is a real item and shows as 0, while the initial -1 shows
  // a dash.
  text->SetText(
      fmt::format("Clicks <color=#FFD54A>{}</color>   Choice <color=#7FDBFF>{}</color>   Volume "
                  "<color=#B0FF8A>{:.2f}</color>   Item <color=#FF9BD2>{}</color>",
                  clicks_, choice_.empty() ? "-" : choice_, level,
                  picked_ < 0 ? "-" : std::to_string(picked_)));
}

}  // namespace engine

ENGINE_REGISTER_COMPONENT(engine::UiShowcase)
ENGINE_REGISTER_METHOD(engine::UiShowcase, CountClick)
ENGINE_REGISTER_METHOD(engine::UiShowcase, RefreshChoice)
ENGINE_REGISTER_METHOD(engine::UiShowcase, SetVolume)
ENGINE_REGISTER_METHOD(engine::UiShowcase, PickItem)
