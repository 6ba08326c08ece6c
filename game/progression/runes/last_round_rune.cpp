/*
 * Answers an empty magazine with a burst from a prepared damage area. Init subscribes to the
 * hero's ammo, OnAmmoChanged starts the Release routine when the count reaches 0, and Release sets
 * the area's damage from the gun's current recipe before switching it on. The ammo reference is
 * kept so that OnDestroy can unsubscribe from the same object.
 */
#include "game/progression/runes/last_round_rune.h"

#include <cmath>

#include "engine/data/archive.h"
#include "engine/data/type_registry.h"
#include "engine/object/game_object.h"
#include "game/audio/sound_effect_so.h"
#include "game/combat/projectiles/harmful.h"
#include "game/combat/projectiles/projectile_recipe.h"
#include "game/player/ammo.h"
#include "game/player/gun.h"
#include "game/player/player_controller.h"

namespace corvel::RuneSystem {

void ActivateGameObjOnLastAmmoRune::Fields(engine::Archive& a) {
  Super::Fields(a);
  a.Field("percentBulletDamagePerLevel", percentBulletDamagePerLevel);
  a.Field("harm", harm);
  a.Field("delayAfterLastAmmo", delayAfterLastAmmo);
  a.Field("soundFX", soundFX);
}

void ActivateGameObjOnLastAmmoRune::Init() {
  Player::PlayerController* hero = player.Get();
  _ammo = hero ? hero->ammo.Get() : nullptr;
  if (Player::Ammo* ammo = _ammo.Get()) {
    ammo->OnAmmoChanged.AddListener(
        IntEvent::Listener::Of<&ActivateGameObjOnLastAmmoRune::OnAmmoChanged>(this));
  }
}

void ActivateGameObjOnLastAmmoRune::OnDestroy() {
  if (Player::Ammo* ammo = _ammo.Get()) {
    ammo->OnAmmoChanged.RemoveListener(
        IntEvent::Listener::Of<&ActivateGameObjOnLastAmmoRune::OnAmmoChanged>(this));
  }
}

void ActivateGameObjOnLastAmmoRune::OnAmmoChanged(int amount) {
  // Only a report of exactly 0 starts the release; the other counts pass by.
  if (amount == 0) StartRoutine(Release());
}

engine::Routine ActivateGameObjOnLastAmmoRune::Release() {
  co_await engine::WaitForSeconds(delayAfterLastAmmo);
  // The references are resolved after the wait, because the area, the hero or the gun may have
  // gone during it. Without an area or a gun nothing happens, and no sound plays.
  Harmful* area = harm.Get();
  Player::PlayerController* hero = player.Get();
  Player::Gun* gun = hero ? hero->gun.Get() : nullptr;
  if (!area || !gun) co_return;
  // Rounded down to whole damage: 0.5 per level, a recipe damage of 15 and level 3 give 22.5, so
  // 22. It is set before the area is switched on, so the area never starts with the damage of an
  // earlier release.
  area->damageAmount = static_cast<int>(std::floor(
      percentBulletDamagePerLevel * gun->GetProjectileRecipe().damage * static_cast<float>(level)));
  area->gameObject()->SetActive(true);
  if (SoundEffectSO* sound = soundFX.Get()) sound->Play();
}

}  // namespace corvel::RuneSystem

ENGINE_REGISTER_COMPONENT(corvel::RuneSystem::ActivateGameObjOnLastAmmoRune)
