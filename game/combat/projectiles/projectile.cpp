/*
 * Runs a pooled bullet through its life: enabling arms it, contact with a monster posts events and
 * uses up a pierce, else a bounce, else the bullet itself, and disabling drops a pending return.
 * The _spent flag and the collider, both restored on enabling, keep a finished bullet from
 * reacting again. Movement, damage and knockback sit in sibling components found in Awake; their
 * setters do nothing when the sibling is missing.
 */
#include "game/combat/projectiles/projectile.h"

#include <cmath>

#include "engine/data/archive.h"
#include "engine/data/type_registry.h"
#include "engine/object/game_object.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/collision.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/render/trail_renderer.h"
#include "engine/time/random.h"
#include "game/combat/ai/move_component_2d.h"
#include "game/combat/projectiles/harmful.h"
#include "game/combat/projectiles/knockback.h"
#include "game/combat/projectiles/monster_layers.h"
#include "game/combat/projectiles/vector2_extension.h"
#include "game/core/angles.h"
#include "game/core/notification_center.h"
#include "game/core/object_pooler.h"
#include "game/core/rounding.h"
#include "game/player/health.h"

namespace corvel {

namespace {
// Names the delayed return, so that OnDisable can cancel what ReturnToPool queued.
constexpr std::string_view kReturnCall = "ReturnToPool";
}

void Projectile::Fields(engine::Archive& a) {
  Super::Fields(a);
  a.Field("hitTag", hitTag);
}

void Projectile::Awake() {
  rb = GetComponent<engine::Rigidbody2D>();
  harm = GetComponent<Harmful>();
  kb = GetComponent<Knockback>();
  move = GetComponent<MoveComponent2D>();
  trail = GetComponentInChildren<engine::TrailRenderer>(true);
  collider = GetComponent<engine::Collider2D>();
}

// Undoes what ReturnToPool did in the previous life. bounce and piercing are not reset here, so a
// reused bullet keeps its old counts until they are written again.
void Projectile::OnEnable() {
  _spent = false;
  if (engine::Collider2D* c = collider.Get()) c->SetEnabled(true);
}

// A return still queued when the bullet is switched off must not fire in its next life.
void Projectile::OnDisable() { CancelInvoke(kReturnCall); }

void Projectile::OnCollisionEnter2D(const engine::Collision2D& collision) {
  if (!_spent) OnContact(collision);
}

void Projectile::OnTriggerEnter2D(const engine::Collision2D& collision) {
  if (!_spent) OnContact(collision);
}

void Projectile::OnContact(const engine::Collision2D& collision) {
  engine::GameObject* other = collision.gameObject;
  if (!other || !OnMonsterLayer(*other)) return;
  const Player::Health* health = other->GetComponent<Player::Health>();
  // Compares current HP with the virtual damage(), so a variant's own figure counts: 10 HP against
  // 10 damage posts the kill, 11 HP does not.
  if (health && static_cast<float>(health->HP) <= damage()) {
    PostNotification(this, KillEvent, &collision);
  }
  PostNotification(this, ImpactEvent, other);
  // Read after both posts, so observers can still change the counts. With piercing 1 and bounce 1,
  // the first hit pierces, the second bounces and the third returns the bullet.
  if (piercing > 0) {
    --piercing;
  } else if (bounce > 0) {
    --bounce;
    Bounce();
  } else {
    ReturnToPool();
  }
}

void Projectile::Bounce() {
  const engine::Vec2 velocity = vector();
  const float speed = velocity.Magnitude();
  const engine::Vec2 facing = transform().right();
  // Mirrored about the travel direction, so a bullet facing where it flies turns straight back.
  const engine::Vec2 normal = velocity.Normalized();
  // Flying and facing along (1, 0), the dot product is 1 and the result is (1, 0) - 2 * (1, 0) =
  // (-1, 0).
  const engine::Vec2 mirrored = facing - normal * (2 * engine::Vec2::Dot(normal, facing));
  const float turn = static_cast<float>(engine::Random::Range(-kBounceTurn, kBounceTurn + 1));
  const engine::Vec2 direction = Vector2Extension::Rotate(mirrored.Normalized(), turn).Normalized();
  SetVector(direction * speed);
  // The sprite keeps facing its flight, and the next bounce mirrors about the new course.
  SetAngle(std::atan2(direction.y, direction.x) * kRadiansToDegrees);
}

void Projectile::ReturnToPool() {
  _spent = true;
  // Out of the physics at once: the contacts of the steps left in this frame, and the others of
  // this step, must not reach the Harmful and Knockback beside it. The contact being told still
  // goes on to them.
  if (engine::Collider2D* c = collider.Get()) c->SetEnabled(false);
  // Queued instead of run here, because releasing the object during the contact could silence its
  // sibling components.
  Invoke(kReturnCall, 0, [this] {
    if (ObjectPooler* pooler = ObjectPooler::SharedInstance) {
      pooler->Release(&transform());
    } else {
      gameObject()->SetActive(false);
    }
  });
}

float Projectile::damage() const {
  const Harmful* h = harm.Get();
  return h ? static_cast<float>(h->damageAmount) : 0.0f;
}

void Projectile::SetDamage(float value) {
  // Rounds down to whole points: 2.9 is stored as 2.
  if (Harmful* h = harm.Get()) h->damageAmount = FloorToInt(value);
}

void Projectile::SetKnockback(float force) {
  if (Knockback* k = kb.Get()) k->knockbackForce = force;
}

void Projectile::SetAngle(float degrees) {
  if (engine::Rigidbody2D* body = rb.Get()) {
    body->SetRotation(degrees);
  } else {
    transform().SetRotation(degrees);
  }
}

// Goes through the virtual SetSize, so an override also receives the clamped value: 7 becomes 5.
void Projectile::SetClampedSize(float size) { SetSize(engine::Clamp(size, 0.0f, kMaxSize)); }

void Projectile::SetSize(float size) {
  transform().SetLocalScale({size, size, size});
  if (engine::TrailRenderer* t = trail.Get()) t->widthMultiplier = size;
}

engine::Vec2 Projectile::vector() const {
  const MoveComponent2D* m = move.Get();
  return m ? m->vector() : engine::Vec2{};
}

void Projectile::SetVector(engine::Vec2 v) {
  if (MoveComponent2D* m = move.Get()) m->SetVector(v);
}

}  // namespace corvel

ENGINE_REGISTER_COMPONENT(corvel::Projectile)
