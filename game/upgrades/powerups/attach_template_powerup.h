#pragma once

#include <cstdint>

#include "engine/math/vector.h"
#include "game/upgrades/powerups/stat_powerup.h"

namespace corvel::PowerupSystem {

// A stat powerup that also puts copies of an object template on the hero: the template carries the
// behaviour (a trigger and what it does, a summon, the triple component).
class AttachTemplatePowerup : public StatPowerup {
  ENGINE_REFLECTED(AttachTemplatePowerup, StatPowerup)
 public:
  engine::AssetRef<engine::GameObject> templateToAttach;
  int32_t amountToAttach = 1;
  // Local position of each copy under the hero.
  engine::Vec3 posOffset;

  void Fields(engine::Archive& a) override;
  void Apply(engine::GameObject& target) override;
};

}  // namespace corvel::PowerupSystem
