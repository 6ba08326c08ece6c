#pragma once

#include <string_view>

#include "engine/data/asset_database.h"
#include "engine/data/data_asset.h"
#include "game/localisation/localized_string.h"

namespace engine {
class Archive;
class GameObject;
}  // namespace engine

namespace corvel {
class SoundEffectSO;
}

namespace corvel::Player {

// One gun's authored numbers, before the hero's stats. The gun reads them through the stats on
// every use, so an upgrade counts from the next volley.
class GunData : public engine::DataAsset {
  ENGINE_REFLECTED(GunData, engine::DataAsset)
 public:
  LocalizedString nameStringID;
  LocalizedString descriptionStringID;

  // The gun graphic: its animators and one Shooter per barrel.
  engine::AssetRef<engine::GameObject> model;
  engine::AssetRef<SoundEffectSO> gunshotSFX;

  float damage = 1;
  float shotCooldown = 0.5f;  // seconds between volleys
  int maxAmmo = 6;
  float reloadDuration = 1;  // seconds
  int numOfProjectiles = 1;  // per volley and shooter
  float spread = 0;          // degrees, width of the fan
  float knockback = 0;
  float projectileSpeed = 10;
  int bounce = 0;
  int piercing = 0;

  engine::AssetRef<engine::GameObject> bullet;
  // The summon stats also scale its damage and rate.
  bool isSummonGun = false;

  void Fields(engine::Archive& a) override;

  // The texts in the current language.
  std::string_view nameString() const { return nameStringID.value(); }
  std::string_view description() const { return descriptionStringID.value(); }
  // The pool tag of the gun's projectiles: the bullet template's name (empty without one).
  std::string_view bulletOPTag() const;
};

}  // namespace corvel::Player
