#include "game/progression/loadout/loadout_initializer.h"

#include "engine/data/archive.h"
#include "engine/data/content.h"
#include "engine/data/type_registry.h"
#include "engine/object/game_object.h"
#include "engine/render/animator.h"
#include "game/player/character_data.h"
#include "game/player/gun.h"
#include "game/player/gun_data.h"
#include "game/player/health.h"
#include "game/player/player_controller.h"
#include "game/progression/loadout/loadout.h"
#include "game/progression/runes/rune_data.h"
#include "game/upgrades/powerups/powerup_generator.h"

namespace corvel {

void LoadoutInitializer::Fields(engine::Archive& a) {
  Super::Fields(a);
  a.Field("player", player);
  a.Field("playerAnimator", playerAnimator);
  a.Field("playerHealth", playerHealth);
  a.Field("powerupGenerator", powerupGenerator);
  a.Field("gun", gun);
}

void LoadoutInitializer::Start() {
  // Without a chosen hero the hero keeps the scene's defaults.
  if (CharacterData* hero = Loadout::CharacterSelection) LoadCharacter(*hero);
  // Null loads the gun's default.
  if (Player::Gun* heroGun = gun.Get()) heroGun->LoadGun(Loadout::GunSelection);
  // After the hero's hit points and gun, which stat runes build on.
  if (Player::PlayerController* controller = player.Get()) {
    for (const RuneSystem::RuneData* rune : Loadout::RuneSelection) {
      if (rune) rune->Apply(*controller);
    }
  }
}

void LoadoutInitializer::LoadCharacter(CharacterData& hero) {
  if (engine::Animator* animator = playerAnimator.Get()) {
    animator->SetController(hero.animController.Get());
  }
  if (Player::Health* health = playerHealth.Get()) health->SetMaxHP(hero.startHP);
  Player::PlayerController* controller = player.Get();
  if (controller && hero.passiveTemplate) {
    engine::GameObject* passive =
        engine::Instantiate(*hero.passiveTemplate.Get(), controller->transform().root());
    if (passive) passive->transform().SetLocalPosition({0, 0, 0});
  }
  if (controller) controller->loadedCharacter.Set(&hero, hero.name());
  if (PowerupGenerator* generator = powerupGenerator.Get()) {
    generator->SetCharacterPowerupPool(hero.exclusivePowerups.Get());
  }
}

}  // namespace corvel

// Before the gun's Start (-20), which loads the default gun when nothing is loaded yet.
ENGINE_REGISTER_COMPONENT_ORDERED(corvel::LoadoutInitializer, -30)
