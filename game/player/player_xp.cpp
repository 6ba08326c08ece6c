/*
 * Keeps the hero's experience and level and announces their changes. Normal gains pass through the
 * multiplier in GainXP, the debug level-up goes straight to Add, and Add alone raises the level.
 */
#include "game/player/player_xp.h"

#include "engine/data/type_registry.h"
#include "game/battle/gm_event.h"
#include "game/core/notification_center.h"

namespace corvel::Player {

void PlayerXP::Fields(engine::Archive& a) {
  Super::Fields(a);
  a.Field("OnXPChanged", OnXPChanged);
  a.Field("OnXPToLevelChanged", OnXPToLevelChanged);
  a.Field("OnLevelChanged", OnLevelChanged);
}

void PlayerXP::Awake() {
  level = 1;
  xp = 0;
  OnXPToLevelChanged.Invoke(xpToLevel());
  AddObserver(Handler::Of<&PlayerXP::OnGMLevelUp>(this), Core::GMEvent::GM_LvUp);
}

void PlayerXP::OnDestroy() {
  RemoveObserver(Handler::Of<&PlayerXP::OnGMLevelUp>(this), Core::GMEvent::GM_LvUp);
}

float PlayerXP::XPToLevel(int level) {
  // Level 1 gives n = 2 and needs 15, level 19 needs 195, and level 20 is the first on the second
  // formula with 267.
  const float n = static_cast<float>(level) + 1;
  if (n <= 20) return 10 * n - 5;
  if (n <= 40) return 13 * n - 6;
  return 16 * n - 8;
}

void PlayerXP::GainXP(float amount) { Add(xpMultiplier.Modify(amount)); }

void PlayerXP::Add(float gained) {
  const float threshold = xpToLevel();
  xp += gained;
  // Reaching the threshold exactly is not enough. At level 1 with 10 experience, a gain of 8 makes
  // 18, which passes 15 and leaves 3 toward level 2.
  if (xp > threshold) {
    xp -= threshold;
    ++level;
    OnLevelChanged.Invoke(level);
    OnXPToLevelChanged.Invoke(xpToLevel());
  }
  OnXPChanged.Invoke(xp);
}

// The debug level-up always levels up: it adds past the threshold whatever the multiplier says.
void PlayerXP::OnGMLevelUp() { Add(xpToLevel() + 1); }

}  // namespace corvel::Player

ENGINE_REGISTER_COMPONENT(corvel::Player::PlayerXP)
ENGINE_REGISTER_METHOD(corvel::Player::PlayerXP, GainXP)
