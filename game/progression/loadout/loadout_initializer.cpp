#include "game/progression/loadout/loadout_initializer.h"

#include "engine/data/archive.h"
#include "engine/data/type_registry.h"
#include "game/player/character_data.h"
#include "game/player/gun.h"
#include "game/player/gun_data.h"
#include "game/player/player_controller.h"
#include "game/progression/loadout/loadout.h"

namespace corvel {

void LoadoutInitializer::Fields(engine::Archive& a) {
  Super::Fields(a);
  a.Field("player", player);
  a.Field("gun", gun);
}

void LoadoutInitializer::Start() {
  // Without a chosen hero the hero keeps the scene's defaults.
  if (CharacterData* hero = Loadout::CharacterSelection) {
    if (Player::PlayerController* controller = player.Get()) {
      controller->loadedCharacter.Set(hero, hero->name());
    }
  }
  // Null loads the gun's default.
  if (Player::Gun* heroGun = gun.Get()) heroGun->LoadGun(Loadout::GunSelection);
}

}  // namespace corvel

// Before the gun's Start (-20), which loads the default gun when nothing is loaded yet.
ENGINE_REGISTER_COMPONENT_ORDERED(corvel::LoadoutInitializer, -30)
