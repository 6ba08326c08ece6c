#pragma once

#include <string>
#include <vector>

#include "game/core/stat_change.h"
#include "game/upgrades/powerups/powerup.h"

namespace corvel::Player {
class PlayerController;
}

namespace corvel::PowerupSystem {

// A powerup that adds authored stat changes to the hero for the rest of the battle.
class StatPowerup : public Powerup {
  ENGINE_REFLECTED(StatPowerup, Powerup)
 public:
  std::vector<StatChange> statChanges;

  void Fields(engine::Archive& a) override;
  // One line per change (the stat's label, then the amount in colour), then the description.
  std::string description() const override;
  void Apply(engine::GameObject& target) override;

  // The amount part of a change's line: "+2", "-1", "+53%", "-10%" in colour; empty for 0.
  static std::string AmountText(const StatChange& change);

 protected:
  // The hero's controller on target, or null (logged).
  Player::PlayerController* PlayerOn(engine::GameObject& target) const;
  // The authored changes in order, each followed by the derived-value refresh.
  void ApplyStats(Player::PlayerController& player) const;
};

}  // namespace corvel::PowerupSystem
