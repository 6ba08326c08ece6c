#pragma once

#include "engine/data/asset_database.h"
#include "engine/object/object.h"
#include "engine/time/routine.h"
#include "game/progression/runes/rune.h"

namespace engine {
class GameObject;
}

namespace corvel {
class SoundEffectSO;
}
namespace corvel::Player {
class Health;
class PlayerFlasher;
}  // namespace corvel::Player

namespace corvel::RuneSystem {

// Once per battle, when the hero drops to 1 hit point: invulnerable and flashing for
// `invulnDurationPerLevel` x level seconds, then the rune is gone.
class LastStandRune : public Rune {
  ENGINE_COMPONENT(LastStandRune, Rune)
 public:
  float invulnDurationPerLevel = 1;
  // Switched on as the stand begins (a push away from the hero); may be none.
  engine::Ref<engine::GameObject> knockback;
  engine::AssetRef<SoundEffectSO> soundFX;
  bool active = false;

  void Fields(engine::Archive& a) override;
  void Init() override;
  void OnDestroy() override;

 private:
  void OnHealthChange(int hp);
  engine::Routine Stand();

  engine::Ref<Player::Health> _health;
  engine::Ref<Player::PlayerFlasher> _flasher;
  bool _holding = false;
};

}  // namespace corvel::RuneSystem
