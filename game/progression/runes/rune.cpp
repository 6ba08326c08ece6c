/*
 * The steps shared by the runes: joining the hero, and asking the object pool for a pickup. Attach
 * is the entry point, and the Init it calls is where a derived rune hooks into the battle.
 */
#include "game/progression/runes/rune.h"

#include "engine/object/game_object.h"
#include "game/core/object_pooler.h"
#include "game/player/player_controller.h"

namespace corvel::RuneSystem {

void Rune::Attach(Player::PlayerController& hero, int32_t runeLevel) {
  player = &hero;
  gameObject()->transform().SetParent(&hero.transform(), false);
  level = runeLevel;
  // Last, because Init overrides read player and level: a rune that sets its bonus there would
  // otherwise work with no hero and level 0.
  Init();
}

bool Rune::DropHPPickup(std::string_view tag, engine::Vec3 position) {
  ObjectPooler* pooler = ObjectPooler::SharedInstance;
  // Without a pooler the answer is false, the same as when the pool gives nothing.
  return pooler && pooler->GetPooledObject(tag, position);
}

}  // namespace corvel::RuneSystem
