/*
 * Shows a banner once, at the gun's first shot. Start hides the banner and listens for shots only
 * while the preference is unset; the first shot ends the listening, sets the preference and starts
 * the routine that fades the banner in and out. _listening makes StopListening harmless to repeat,
 * as OnDestroy calls it again after a shot.
 */
#include "game/ui/hud/first_fire_hint.h"

#include "engine/data/archive.h"
#include "engine/data/type_registry.h"
#include "engine/object/game_object.h"
#include "engine/platform/preferences.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas_group.h"
#include "game/player/gun.h"

namespace corvel::UI {

ENGINE_REGISTER_COMPONENT(FirstFireHint)

void FirstFireHint::Fields(engine::Archive& a) {
  Super::Fields(a);
  a.Field("gun", gun);
  a.Field("banner", banner);
  a.Field("fadeSeconds", fadeSeconds);
  a.Field("showSeconds", showSeconds);
}

void FirstFireHint::Start() {
  if (engine::CanvasGroup* group = banner.Get()) group->gameObject()->SetActive(false);
  if (engine::Preferences::Shared().GetInt(kShownKey, 0) == 1) return;
  if (Player::Gun* g = gun.Get()) {
    g->OnShoot.AddListener(this, [this] { OnFirstShot(); });
    _listening = true;
  }
}

void FirstFireHint::OnDestroy() { StopListening(); }

void FirstFireHint::StopListening() {
  if (!_listening) return;
  if (Player::Gun* g = gun.Get()) g->OnShoot.RemoveListener(this);
  _listening = false;
}

void FirstFireHint::OnFirstShot() {
  // Done first, so that the next shot cannot start a second banner over this one.
  StopListening();
  engine::Preferences::Shared().SetInt(kShownKey, 1);
  if (banner && isActiveAndEnabled()) StartRoutine(ShowBanner());
}

engine::Routine FirstFireHint::ShowBanner() {
  _showing = true;
  engine::CanvasGroup* group = banner.Get();
  group->alpha = 0;
  group->gameObject()->SetActive(true);
  engine::Tweens::Alpha(group, 1, fadeSeconds);
  // The tween runs during this wait, so it covers the fade-in too: 0.4 + 3.5 = 3.9 s by default.
  co_await engine::WaitForSeconds(fadeSeconds + showSeconds);
  // Looked up again after each wait, since the banner may have been destroyed in the meantime.
  if (engine::CanvasGroup* g = banner.Get()) engine::Tweens::Alpha(g, 0, fadeSeconds);
  co_await engine::WaitForSeconds(fadeSeconds);
  if (engine::CanvasGroup* g = banner.Get()) g->gameObject()->SetActive(false);
  _showing = false;
}

}  // namespace corvel::UI
