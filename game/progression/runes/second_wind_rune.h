#pragma once

#include <cstdint>

#include "engine/data/asset_database.h"
#include "engine/object/object.h"
#include "engine/time/routine.h"
#include "game/progression/runes/rune.h"

namespace engine {
class GameObject;
class ParticleSystem;
}  // namespace engine

namespace corvel {
class SoundEffectSO;
}
namespace corvel::Player {
class Health;
}

namespace corvel::RuneSystem {

// Once per battle, when the hero drops to 1 hit point: the game stops for a breath, the hero
// heals `amountHealed` and stays invulnerable a moment longer; then the rune is gone. Its level
// is not used.
class SecondWindRune : public Rune {
  ENGINE_COMPONENT(SecondWindRune, Rune)
 public:
  static constexpr float kBreath = 0.3f;     // real seconds before the heal's effects
  static constexpr float kAfterHeal = 0.1f;  // scaled seconds of invulnerability after it

  int32_t amountHealed = 2;
  // Both may be none.
  engine::Ref<engine::GameObject> knockback;
  engine::Ref<engine::ParticleSystem> particleFX;
  engine::AssetRef<SoundEffectSO> soundFX;

  void Fields(engine::Archive& a) override;
  void Init() override;
  void OnDestroy() override;

  bool used() const { return _used; }

 private:
  void OnHealthChange(int hp);
  engine::Routine Wind();

  engine::Ref<Player::Health> _health;
  bool _used = false;
  bool _holding = false;
};

}  // namespace corvel::RuneSystem
