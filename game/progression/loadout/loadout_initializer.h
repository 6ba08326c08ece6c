#pragma once

#include "engine/object/component.h"
#include "engine/object/object.h"

namespace engine {
class Animator;
}

namespace corvel::Player {
class Gun;
class Health;
class PlayerController;
}  // namespace corvel::Player

namespace corvel {

class CharacterData;
class PowerupGenerator;

// Gives the hero the loadout's choices before the battle's first frame (and before the gun's own
// start, which would otherwise load its default).
class LoadoutInitializer : public engine::Component {
  ENGINE_COMPONENT(LoadoutInitializer, engine::Component)
 public:
  engine::Ref<Player::PlayerController> player;
  engine::Ref<engine::Animator> playerAnimator;
  engine::Ref<Player::Health> playerHealth;
  engine::Ref<PowerupGenerator> powerupGenerator;
  engine::Ref<Player::Gun> gun;

  void Fields(engine::Archive& a) override;
  void Start() override;

 private:
  void LoadCharacter(CharacterData& hero);
};

}  // namespace corvel
