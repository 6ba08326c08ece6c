#pragma once

#include "engine/data/archive.h"
#include "engine/object/component.h"
#include "game/core/any_ref.h"
#include "game/core/bindable_event.h"
#include "game/core/stat_mod.h"

namespace corvel::Player {

// The hero's experience and level in a run. A gain that passes the current level's threshold
// raises the level by one (one powerup menu per level).
class PlayerXP : public engine::Component {
  ENGINE_COMPONENT(PlayerXP, engine::Component)
 public:
  FloatEvent OnXPChanged;         // the experience after every gain
  FloatEvent OnXPToLevelChanged;  // the threshold of the new level
  IntEvent OnLevelChanged;        // the new level
  // Scales every gain (experience powerups, runes, difficulty).
  StatMod xpMultiplier;
  int level = 1;
  float xp = 0;  // toward the next level

  void Fields(engine::Archive& a) override;
  void Awake() override;
  void OnDestroy() override;

  // Experience the current level needs: with n = level + 1, 10n - 5 up to n = 20, 13n - 6 up to
  // n = 40, 16n - 8 beyond.
  float xpToLevel() const { return XPToLevel(level); }
  static float XPToLevel(int level);

  // The only way experience is earned.
  void GainXP(float amount);

 private:
  void Add(float gained);
  void OnGMLevelUp();
};

}  // namespace corvel::Player
