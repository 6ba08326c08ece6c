#pragma once

#include <cstdint>

#include "engine/object/object.h"
#include "game/progression/runes/rune.h"

namespace corvel::Player {
class Gun;
}

namespace corvel::RuneSystem {

// Every `shotsPerBuff`-th shot's bullets pierce and are larger and stronger: the boost goes on
// after the shot before it and comes off after that shot.
class CadenceRune : public Rune {
  ENGINE_COMPONENT(CadenceRune, Rune)
 public:
  static constexpr int32_t kMinShotsPerBuff = 2;
  static constexpr int32_t kPiercing = 99;

  float bonusStatsPerLevel = 0.1f;
  // Below 2 counts as 2: with 1 the boost would never go on.
  int32_t shotsPerBuff = 4;

  void Fields(engine::Archive& a) override;
  void Init() override;
  void OnDestroy() override;

  bool boosted() const { return _boosted; }

 private:
  void OnShoot();
  void Boost(int sign);

  engine::Ref<Player::Gun> _gun;
  int32_t _shots = 0;
  bool _boosted = false;
};

}  // namespace corvel::RuneSystem
