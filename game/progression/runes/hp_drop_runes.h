#pragma once

#include <cstdint>
#include <string>

#include "engine/object/object.h"
#include "engine/time/routine.h"
#include "game/core/any_ref.h"
#include "game/progression/runes/rune.h"

namespace corvel::Player {
class PlayerXP;
}

namespace corvel::RuneSystem {

// More experience from every gain, and a hit-point pickup at every `levelPerHPDrop`-th hero level.
class GrowthRune : public Rune {
  ENGINE_COMPONENT(GrowthRune, Rune)
 public:
  static constexpr float kDropDelay = 0.1f;

  float xpMultiplierPerLevel = 0.05f;
  // 0 or less: no drops.
  int32_t levelPerHPDrop = 5;
  // The pool tag of the hit-point pickup.
  std::string hpPickupTag = "Heart";

  void Fields(engine::Archive& a) override;
  void Init() override;
  void OnDestroy() override;

 private:
  void OnLevelChanged(int heroLevel);
  engine::Routine DropAfterDelay();

  engine::Ref<Player::PlayerXP> _xp;
};

// A hit-point pickup where a monster dies, every few kills; more often with each level.
class DropHPOnKillRune : public Rune {
  ENGINE_COMPONENT(DropHPOnKillRune, Rune)
 public:
  int32_t baseKillThreshold = 60;
  int32_t thresholdReductionPerLevel = 8;
  std::string hpPickupTag = "Heart";

  void Fields(engine::Archive& a) override;
  void Init() override;
  void OnDestroy() override;

  // Kills per pickup at this level, never below 1.
  int32_t killThreshold() const;
  int32_t kills() const { return _kills; }

 private:
  void OnDeath(const AnyRef& sender);

  int32_t _kills = 0;
};

}  // namespace corvel::RuneSystem
