/*
 * Maps a gun asset's authored values to archive keys and works out the pool tag of its projectiles
 * from the bullet template.
 */
#include "game/player/gun_data.h"

#include "engine/data/archive.h"
#include "engine/data/type_registry.h"
#include "engine/object/game_object.h"
#include "game/audio/sound_effect_so.h"

namespace corvel::Player {

void GunData::Fields(engine::Archive& a) {
  Super::Fields(a);
  a.Field("nameStringID", nameStringID);
  a.Field("descriptionStringID", descriptionStringID);
  a.Field("model", model);
  a.Field("gunshotSFX", gunshotSFX);
  a.Field("damage", damage);
  a.Field("shotCooldown", shotCooldown);
  a.Field("maxAmmo", maxAmmo);
  a.Field("reloadDuration", reloadDuration);
  a.Field("numOfProjectiles", numOfProjectiles);
  a.Field("spread", spread);
  a.Field("knockback", knockback);
  a.Field("projectileSpeed", projectileSpeed);
  a.Field("bounce", bounce);
  a.Field("piercing", piercing);
  a.Field("bullet", bullet);
  a.Field("isSummonGun", isSummonGun);
}

// The tag is read from the template on each call and not stored, so it follows whichever bullet
// the asset refers to at that moment.
std::string_view GunData::bulletOPTag() const {
  const engine::GameObject* b = bullet.Get();
  return b ? std::string_view(b->name()) : std::string_view();
}

}  // namespace corvel::Player

ENGINE_REGISTER_ASSET(corvel::Player::GunData)
