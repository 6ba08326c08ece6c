#pragma once

#include <string>
#include <string_view>

#include "engine/math/vector.h"
#include "engine/object/component.h"
#include "engine/object/object.h"

namespace engine {
class Archive;
class Collider2D;
class GameObject;
class Rigidbody2D;
class TrailRenderer;
}  // namespace engine

namespace corvel {

class Harmful;
class Knockback;
class MoveComponent2D;

// A bullet: the factory aims it and writes its shot's numbers into it; on touching a monster it
// tells the on-kill and on-hit upgrades, then flies on (pierce), turns back (bounce) or goes
// back to its pool. Its Harmful deals the damage and its Knockback pushes, from the same contact.
class Projectile : public engine::Component {
  ENGINE_COMPONENT(Projectile, engine::Component)
 public:
  // Argument: the hit monster's object. Posted for every accepted contact.
  static constexpr std::string_view ImpactEvent = "Projectile.ImpactEvent";
  // Argument: the contact (const engine::Collision2D). Posted before the bullet decides whether
  // to pierce, so a pierce added by an observer counts for the killing contact.
  static constexpr std::string_view KillEvent = "Projectile.KillEvent";
  static constexpr float kMaxSize = 5;
  // Largest turn either side of straight back when a bullet bounces.
  static constexpr int kBounceTurn = 45;

  std::string hitTag;  // read by the electric and explosive variants
  engine::Ref<engine::Rigidbody2D> rb;
  engine::Ref<Harmful> harm;
  engine::Ref<Knockback> kb;
  engine::Ref<MoveComponent2D> move;
  engine::Ref<engine::TrailRenderer> trail;
  // Its own collider, switched off while it is spent.
  engine::Ref<engine::Collider2D> collider;
  int bounce = 0;
  int piercing = 0;
  bool isSecondary = false;

  void Fields(engine::Archive& a) override;
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnCollisionEnter2D(const engine::Collision2D& collision) override;
  void OnTriggerEnter2D(const engine::Collision2D& collision) override;

  // The Harmful's amount (0 without one); setting stores the floor.
  virtual float damage() const;
  virtual void SetDamage(float value);
  void SetKnockback(float force);
  // Degrees about the view axis.
  void SetAngle(float degrees);
  // Clamped to 0..5, then SetSize.
  void SetClampedSize(float size);
  // Scales the bullet and its trail.
  virtual void SetSize(float size);
  engine::Vec2 vector() const;
  void SetVector(engine::Vec2 v);

 protected:
  virtual void OnContact(const engine::Collision2D& collision);
  // Back the way it came, within kBounceTurn degrees either side, at the same speed.
  void Bounce();
  // Returns the bullet once the contact has reached its other components, so the Harmful and
  // Knockback beside it still hear the hit that spends it. Its collider goes off at once, so no
  // later contact reaches any of them.
  void ReturnToPool();
  bool spent() const { return _spent; }

 private:
  bool _spent = false;
};

}  // namespace corvel
