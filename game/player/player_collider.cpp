/*
 * Turns the hero's collisions into damage and plays what follows. OnCollisionEnter2D sorts
 * contacts by tag and sends hits to Health; a hit that lands and is survived starts two routines
 * side by side, one pushing the hero away and one making it invincible for a while. Death comes
 * back from Health through onDeath, which stops the hero and plays the death effects. The routines
 * hold flips on shared toggles, so each must undo its own flip when it ends.
 */
#include "game/player/player_collider.h"

#include "engine/data/type_registry.h"
#include "engine/object/game_object.h"
#include "engine/render/material.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/time/routine.h"
#include "engine/time/time.h"
#include "engine/tween/tween.h"
#include "game/battle/gm_event.h"
#include "game/combat/ai/ai_component.h"
#include "game/core/notification_center.h"
#include "game/core/tag_layer_util.h"
#include "game/player/health.h"
#include "game/player/player_controller.h"

namespace corvel::Player {

namespace {
// Matches part of a tag, so one tag can carry several markers and pass more than one of the tests
// below.
bool TagContains(const engine::GameObject& go, std::string_view part) {
  return go.tag().find(part) != std::string::npos;
}
}  // namespace

void PlayerCollider::Fields(engine::Archive& a) {
  Super::Fields(a);
  a.Field("playerController", playerController);
  a.Field("health", health);
  a.Field("spriteRenderer", spriteRenderer);
  a.Field("deathImpactSprite", deathImpactSprite);
  a.Field("flasher", flasher);
  a.Field("deathMaterial", deathMaterial);
  a.Field("deathParticles", deathParticles);
  a.Field("damageScreenFlash", damageScreenFlash);
}

void PlayerCollider::Start() {
  if (Health* h = health.Get()) h->onDeath.AddListener(this, [this] { OnPlayerDeath(); });
  AddObserver(Handler::Of<&PlayerCollider::OnGMInvincible>(this), Core::GMEvent::GM_Invincible);
}

void PlayerCollider::OnDestroy() {
  if (Health* h = health.Get()) h->onDeath.RemoveListener(this);
  RemoveObserver(Handler::Of<&PlayerCollider::OnGMInvincible>(this), Core::GMEvent::GM_Invincible);
}

void PlayerCollider::OnGMInvincible(const AnyRef&, const AnyRef& e) {
  // A payload that is not a bool gives null here and is ignored.
  const bool* on = e.As<const bool>();
  Health* h = health.Get();
  if (on && h) h->SetInvincibleDefault(*on);
}

engine::Transform& PlayerCollider::HeroTransform() const {
  PlayerController* hero = playerController.Get();
  return hero ? hero->transform() : *transform().root();
}

// Parents are searched too, since the collider may sit on a child of the monster. Anything without
// an AIComponent counts as one hit.
int PlayerCollider::ContactHits(const engine::GameObject& other) {
  const AIComponent* monster = other.GetComponentInParent<AIComponent>();
  return monster ? monster->damageToPlayer : 1;
}

void PlayerCollider::OnCollisionEnter2D(const engine::Collision2D& collision) {
  if (_deathAnimPlayed) return;
  Health* h = health.Get();
  const engine::GameObject* other = collision.gameObject;
  if (!h || !other) return;
  collision.GetContacts(otherContacts);
  // The contact normal points away from the other body, toward the hero.
  const engine::Vec2 away = collision.contactCount > 0 ? otherContacts[0].normal : engine::Vec2{};

  // A blocked hit never reaches the knockback below, so an invincible hero is shifted by this
  // fixed step instead. Without a contact point the direction is zero and the hero stays put.
  if (h->invincible() && TagContains(*other, TagLayerUtil::HarmfulToPlayer)) {
    engine::Transform& hero = HeroTransform();
    hero.SetPosition(hero.position() + engine::Vec3{away * kInvincibleNudge});
  }
  if (!TagContains(*other, TagLayerUtil::Enemy) &&
      !TagContains(*other, TagLayerUtil::HarmfulToPlayer) &&
      !TagContains(*other, TagLayerUtil::EProjectile)) {
    return;
  }
  // Each hit is blocked on its own while invincible.
  for (int hits = ContactHits(*other); hits > 0; --hits) h->HPChange(-1);
  // A blocked hit earns no knockback or new invincibility, and a fatal one has already run
  // OnPlayerDeath from inside HPChange.
  if (h->invincible() || h->isDead()) return;

  StartRoutine(Knockback(away, kKnockbackDuration));
  // Started after the whole loop of hits, so a contact worth 3 is not cut short by the
  // invincibility it causes itself.
  StartRoutine(HitInvincibility(kHitInvincibility));
  damageScreenFlash.Invoke(1);
}

engine::Routine PlayerCollider::Knockback(engine::Vec2 direction, float duration) {
  PlayerController* hero = playerController.Get();
  if (hero) hero->disableMove.Flip();
  // The hop gets half the duration because the ping-pong needs the other half to bring it down
  // again.
  engine::Tweens::MoveLocalY(gameObject(), kHopHeight, duration / 2).SetLoopPingPong(1);
  engine::Transform& moved = HeroTransform();
  // Each step is scaled by the frame time, so the distance pushed hardly depends on the frame
  // rate.
  for (float elapsed = 0; elapsed < duration; elapsed += engine::Time::deltaTime()) {
    moved.SetPosition(moved.position() +
                      engine::Vec3{direction * (kKnockbackSpeed * engine::Time::deltaTime())});
    co_await engine::NextFrame{};
  }
  // Frames have passed since the flip, so the hero is looked up again in case it is gone.
  if (PlayerController* still = playerController.Get()) still->disableMove.UnFlip();
}

engine::Routine PlayerCollider::HitInvincibility(float duration) {
  Health* h = health.Get();
  if (!h) co_return;
  h->isInvincible.Flip();
  // The time is rounded up to whole intervals: a duration of 1 with an interval of 0.3 would flash
  // 4 times and last 1.2 seconds.
  for (float t = 0; t < duration; t += kFlashInterval) {
    flasher.Invoke();
    co_await engine::WaitForSeconds(kFlashInterval);
  }
  if (Health* still = health.Get()) still->isInvincible.UnFlip();
}

// Runs for every cause of onDeath, AutoKill and a maximum of 0 included. Neither flip is undone
// here, so the hero stays unable to move or act.
void PlayerCollider::OnPlayerDeath() {
  if (PlayerController* hero = playerController.Get()) {
    hero->disableMove.Flip();
    hero->disableAction.Flip();
  }
  if (engine::GameObject* impact = deathImpactSprite.Get()) impact->SetActive(true);
  if (engine::SpriteRenderer* sprite = spriteRenderer.Get(); sprite && deathMaterial) {
    sprite->SetSharedMaterial(deathMaterial.Get());
  }
  if (engine::ParticleSystem* particles = deathParticles.Get()) particles->Play();
  engine::Tweens::Scale(gameObject(), {1, 0, 1}, kDeathShrinkSeconds);
  // From here on OnCollisionEnter2D ignores contacts, so the shrinking body takes no more hits.
  _deathAnimPlayed = true;
  // A survived hit sends 1 and death sends 2. A fatal contact sends just the 2, as
  // OnCollisionEnter2D returns before its own flash.
  damageScreenFlash.Invoke(2);
}

}  // namespace corvel::Player

ENGINE_REGISTER_COMPONENT(corvel::Player::PlayerCollider)
