#pragma once

#include <array>
#include <string_view>

#include "engine/data/archive.h"
#include "engine/data/asset_database.h"
#include "engine/data/scene_event.h"
#include "engine/math/vector.h"
#include "engine/object/component.h"
#include "engine/object/object.h"
#include "engine/physics/collision.h"
#include "game/core/any_ref.h"

namespace engine {
class GameObject;
class Material;
class ParticleSystem;
class SpriteRenderer;
}  // namespace engine

namespace corvel::Player {

class Health;
class PlayerController;

// The hero's body: contact with monsters, harmful objects and monster shots costs hit points,
// knocks the hero back and makes it invincible for a moment, flashing. Plays the hero's death.
class PlayerCollider : public engine::Component {
  ENGINE_COMPONENT(PlayerCollider, engine::Component)
 public:
  static constexpr float kInvincibleNudge = 0.4f;  // units away from a harmful object
  static constexpr float kKnockbackDuration = 0.2f;
  static constexpr float kKnockbackSpeed = 7;  // units a second
  static constexpr float kHopHeight = 0.35f;
  static constexpr float kHitInvincibility = 1;  // seconds asked for; flashing rounds it up
  static constexpr float kFlashInterval = 0.4f;
  static constexpr float kDeathShrinkSeconds = 2;

  engine::Ref<PlayerController> playerController;
  engine::Ref<Health> health;
  engine::Ref<engine::SpriteRenderer> spriteRenderer;
  engine::Ref<engine::GameObject> deathImpactSprite;
  // One flash of the hero's sprite (content binds the sprite flasher's Flash).
  engine::SceneEvent<> flasher;
  engine::AssetRef<engine::Material> deathMaterial;
  engine::Ref<engine::ParticleSystem> deathParticles;
  // A full-screen flash, the argument the number of flashes (content binds the screen flash).
  engine::SceneEvent<int> damageScreenFlash;

  void Fields(engine::Archive& a) override;
  void Start() override;
  void OnDestroy() override;
  void OnCollisionEnter2D(const engine::Collision2D& collision) override;

  bool deathAnimPlayed() const { return _deathAnimPlayed; }

 private:
  // Hits of one contact: a monster hits as often as its contact damage, anything else once.
  static int ContactHits(const engine::GameObject& other);
  void OnGMInvincible(const AnyRef& sender, const AnyRef& e);
  void OnPlayerDeath();
  engine::Transform& HeroTransform() const;
  engine::Routine Knockback(engine::Vec2 direction, float duration);
  engine::Routine HitInvincibility(float duration);

  bool _deathAnimPlayed = false;
  std::array<engine::ContactPoint2D, 1> otherContacts{};
};

}  // namespace corvel::Player
