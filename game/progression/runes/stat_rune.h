#pragma once

#include <vector>

#include "engine/object/object.h"
#include "game/core/stat_change.h"
#include "game/progression/runes/rune.h"

namespace corvel::Player {
class Health;
}

namespace corvel::RuneSystem {

// Applies its stat changes `level` times at battle start.
class StatRune : public Rune {
  ENGINE_COMPONENT(StatRune, Rune)
 public:
  std::vector<StatChange> statChanges;

  void Fields(engine::Archive& a) override;
  void Init() override;

 protected:
  // Every entry `level` times in array order (sign +1), or taken back the same way (sign -1),
  // each step followed by the derived-value refresh; maximum HP never drops below 1.
  void ChangeStats(int sign);
};

// The stat changes are on while the hero's hit points are at most half the maximum; nothing is
// judged before the first change of hit points.
class HPThresholdStatRune : public StatRune {
  ENGINE_COMPONENT(HPThresholdStatRune, StatRune)
 public:
  bool statsActive = false;
  engine::Ref<Player::Health> playerHealth;

  void Init() override;
  void OnDestroy() override;

 private:
  void OnHealthChange(int hp);
};

}  // namespace corvel::RuneSystem
