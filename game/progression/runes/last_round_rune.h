#pragma once

#include "engine/data/asset_database.h"
#include "engine/object/object.h"
#include "engine/time/routine.h"
#include "game/progression/runes/rune.h"

namespace corvel {
class Harmful;
class SoundEffectSO;
}  // namespace corvel
namespace corvel::Player {
class Ammo;
}

namespace corvel::RuneSystem {

// When the magazine runs dry, a damage area switches on after a delay, hitting for a share of
// the gun's bullet damage per level. The area switches itself off (its own components).
class ActivateGameObjOnLastAmmoRune : public Rune {
  ENGINE_COMPONENT(ActivateGameObjOnLastAmmoRune, Rune)
 public:
  float percentBulletDamagePerLevel = 0.5f;
  engine::Ref<Harmful> harm;
  float delayAfterLastAmmo = 0.1f;
  engine::AssetRef<SoundEffectSO> soundFX;

  void Fields(engine::Archive& a) override;
  void Init() override;
  void OnDestroy() override;

 private:
  void OnAmmoChanged(int amount);
  engine::Routine Release();

  engine::Ref<Player::Ammo> _ammo;
};

}  // namespace corvel::RuneSystem
