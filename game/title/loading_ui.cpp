/*
 * Adds up frame time once StartLoading has run and turns it into a dot count, rewriting the label
 * only when that count changes.
 */
#include "game/title/loading_ui.h"

#include <cmath>

#include "engine/data/archive.h"
#include "engine/data/type_registry.h"
#include "engine/object/game_object.h"
#include "engine/render/animator.h"
#include "engine/time/time.h"
#include "engine/ui/graphic.h"

namespace corvel::TitleScreen {

ENGINE_REGISTER_COMPONENT(LoadingUI)

void LoadingUI::Fields(engine::Archive& a) {
  Super::Fields(a);
  a.Field("loadingLable", loadingLable);
  a.Field("loadingTMP", loadingTMP);
  a.Field("RoleAni", RoleAni);
}

int LoadingUI::DotsAt(float seconds) {
  // Rounding up brings the first dot as soon as time leaves 0: 0.25 s gives 3 dots, and 0.45 s
  // gives 5 % 5, so none.
  return static_cast<int>(std::ceil(seconds / kDotSeconds)) % kDotCycle;
}

void LoadingUI::StartLoading() {
  gameObject()->SetActive(true);
  if (engine::Animator* figure = RoleAni.Get()) {
    figure->gameObject()->SetActive(true);
    figure->SetTrigger("Run");
  }
  onLoading = true;
  loadingTime = 0;
  // Differs from the 0 dots at time 0, so the ShowText below redraws the label even if the last
  // run also ended on none.
  _shownDots = -1;
  ShowText();
}

void LoadingUI::Update() {
  if (!onLoading) return;
  loadingTime += engine::Time::deltaTime();
  ShowText();
}

void LoadingUI::ShowText() {
  const int dots = DotsAt(loadingTime);
  engine::Text* label = loadingTMP.Get();
  if (!label || dots == _shownDots) return;
  _shownDots = dots;
  _text.assign(loadingLable.value());
  _text.append(static_cast<size_t>(dots), '.');
  label->SetText(_text);
}

}  // namespace corvel::TitleScreen
