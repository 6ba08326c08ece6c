#include "game/player/gun.h"

#include <cmath>

#include "engine/data/content.h"
#include "engine/data/type_registry.h"
#include "engine/object/game_object.h"
#include "engine/render/animator.h"
#include "engine/time/time.h"
#include "game/audio/sound_effect_so.h"
#include "game/battle/pause_controller.h"
#include "game/core/object_pooler.h"
#include "game/core/stat_values.h"
#include "game/core/stats_holder.h"
#include "game/player/gun_data.h"
#include "game/player/joystick.h"
#include "game/player/player_controller.h"
#include "game/player/point_at_mouse.h"
#include "game/player/shooter.h"

namespace corvel::Player {

namespace {
// Stats of a gun that belongs to no hero: every accumulator neutral.
const StatsHolder kNeutralStats;
constexpr int kBulletPoolMax = 99999;

engine::Vec2 MeanBarrel(const engine::Transform& model, const std::vector<Shooter*>& barrels) {
  engine::Vec2 sum;
  for (const Shooter* barrel : barrels) {
    sum += model.InverseTransformPoint(barrel->transform().position()).xy();
  }
  return barrels.empty() ? sum : sum / static_cast<float>(barrels.size());
}
}  // namespace

void Gun::Fields(engine::Archive& a) {
  Super::Fields(a);
  a.Field("player", player);
  a.Field("defaultGun", defaultGun);
  a.Field("OnShoot", OnShoot);
}

// The default gun is in hand from the start, so the magazine can be filled before anything
// asks for it; the loadout loads the chosen gun over it before the first frame.
void Gun::Awake() {
  // A gun loaded before Awake stays in hand.
  if (!_gunData) LoadGun(nullptr);
}

void Gun::Start() { _isShooting = false; }

const StatsHolder& Gun::stats() const {
  const PlayerController* hero = player.Get();
  // Both results are references to lasting objects, so callers need no null check.
  return hero ? hero->stats : kNeutralStats;
}

void Gun::LoadGun(GunData* gunToLoad) {
  _gunData = gunToLoad ? gunToLoad : defaultGun.Get();
  // The whole previous model goes, graphic and shooters alike.
  if (engine::GameObject* old = gunObj.Get()) old->Destroy();
  shooters.clear();
  gunAnimators.clear();
  gunObj = nullptr;
  _pointer = nullptr;
  _barrels = {};
  if (!_gunData) return;

  if (const engine::GameObject* model = _gunData->model.Get()) {
    engine::GameObject* copy = engine::Instantiate(*model, &transform());
    copy->transform().SetLocalPosition({0, 0, 0});
    gunObj = copy;
    std::vector<engine::Animator*> animators;
    copy->GetComponentsInChildren(animators, true);
    for (engine::Animator* animator : animators) gunAnimators.emplace_back(animator);
    std::vector<Shooter*> found;
    copy->GetComponentsInChildren(found, true);
    for (Shooter* shooter : found) shooters.emplace_back(shooter);
    _barrels = MeanBarrel(copy->transform(), found);
    _pointer = copy->GetComponent<PointAtMouse>();
  }
  engine::GameObject* bullet = _gunData->bullet.Get();
  if (ObjectPooler* pooler = ObjectPooler::SharedInstance; pooler && bullet) {
    pooler->AddObject(_gunData->bulletOPTag(), bullet, -1, kBulletPoolMax, 0);
  }
}

void Gun::SetAnimationTrigger(std::string_view trigger) {
  for (const engine::Ref<engine::Animator>& ref : gunAnimators) {
    if (engine::Animator* animator = ref.Get()) animator->SetTrigger(trigger);
  }
}

float Gun::shotCooldown() const {
  return _gunData ? StatValues::ShotCooldown(stats(), _gunData->shotCooldown) : 0.0f;
}

float Gun::reloadDuration() const {
  return _gunData ? StatValues::ReloadDuration(stats(), _gunData->reloadDuration) : 0.0f;
}

float Gun::damage() const {
  return _gunData ? stats()[StatType::BulletDamage].Modify(_gunData->damage) : 0.0f;
}

int Gun::numOfProjectiles() const {
  return _gunData ? StatValues::Projectiles(stats(), static_cast<float>(_gunData->numOfProjectiles))
                  : 0;
}

float Gun::spread() const {
  return _gunData ? stats()[StatType::Spread].Modify(_gunData->spread) : 0.0f;
}

int Gun::maxAmmo() const {
  // Without data the stats still work on a base of 0, unlike the other values, which return 0
  // directly.
  return StatValues::MaxAmmo(stats(), _gunData ? static_cast<float>(_gunData->maxAmmo) : 0.0f);
}

ProjectileRecipe Gun::GetProjectileRecipe() const {
  ProjectileRecipe recipe;
  if (!_gunData) return recipe;
  const StatsHolder& s = stats();
  recipe.objectPoolTag = _gunData->bulletOPTag();
  recipe.damage = damage();
  // Summon damage comes on top of the bullet damage: if each stat doubles it, 10 becomes 20 and
  // then 40.
  if (_gunData->isSummonGun) recipe.damage = s[StatType::SummonDamage].Modify(recipe.damage);
  recipe.projectileSpeed = s[StatType::ProjectileSpeed].Modify(_gunData->projectileSpeed);
  // The base is 1, so the size is a plain factor.
  recipe.size = s[StatType::ProjectileSize].Modify(1);
  recipe.knockback = s[StatType::Knockback].Modify(_gunData->knockback);
  recipe.bounce = StatValues::Bounce(s, static_cast<float>(_gunData->bounce));
  recipe.piercing = StatValues::Piercing(s, static_cast<float>(_gunData->piercing));
  return recipe;
}

void Gun::Update() {
  if (Core::PauseController::isPaused) return;
  // The frame that brings the timer to zero or below does not fire. From 0.01 a frame of 0.016
  // leaves -0.006, and the next Update can shoot; a cooldown of 0.25 then sets 0.244. Below zero
  // the timer stops falling, so a long rest saves up no extra shots.
  if (_shotTimer > 0) {
    _shotTimer -= engine::Time::deltaTime();
    return;
  }
  // Fire uses _gunData unchecked and relies on this test.
  if (_isShooting && _gunData) Fire();
}

void Gun::Fire() {
  float cooldown = shotCooldown();
  if (_gunData->isSummonGun) {
    cooldown = StatValues::SummonCooldown(stats(), cooldown);
  }
  // The timer is at or below zero, so an overshoot is carried into the next cooldown.
  _shotTimer += cooldown;
  PlayerController* hero = player.Get();
  Joystick* aim = hero ? hero->ShootJoystick.Get() : nullptr;
  const engine::GameObject* model = gunObj.Get();
  engine::Vec2 direction = aim ? aim->Dir() : engine::Vec2{};
  if (direction.x == 0 && direction.y == 0) {
    direction = model ? model->transform().right() : transform().right();
  } else if (PointAtMouse* pointer = _pointer.Get()) {
    // Turned before the shots, so they leave the barrels where the aim put them, not where the
    // last frame's aim left them.
    pointer->PointAt(direction);
  }
  for (const engine::Ref<Shooter>& ref : shooters) {
    Shooter* shooter = ref.Get();
    if (!shooter) continue;
    shooter->Shoot(GetProjectileRecipe(), direction, numOfProjectiles(), spread(), 0);
    OnShoot.Invoke();
  }
  if (SoundEffectSO* sound = _gunData->gunshotSFX.Get()) sound->Play();
}

engine::Vec2 Gun::AimAt(engine::Vec2 target) const {
  const engine::GameObject* model = gunObj.Get();
  const engine::Transform& pivot = model ? model->transform() : transform();
  const engine::Vec2 toTarget = target - pivot.position().xy();
  const float distance = toTarget.Magnitude();
  const engine::Vec2 straight = toTarget.Normalized();
  // How far the shots' line lies beside the pivot's: to the left of the aim while the model is
  // upright, to the right while it is mirrored.
  const float beside = _barrels.y * std::fabs(pivot.lossyScale().y);
  if (distance <= std::fabs(beside)) return straight;
  // Turned away by the angle whose sine is beside / distance, that line meets the target. Just
  // beside straight down the turn would flip the model, which puts the barrels on the other side;
  // there the pivot's line is kept, at most `beside` off the target.
  const bool mirrored = PointAtMouse::Mirrored(straight);
  const float sine = (mirrored ? -beside : beside) / distance;
  const float cosine = std::sqrt(1 - sine * sine);
  const engine::Vec2 aim{straight.x * cosine + straight.y * sine,
                         straight.y * cosine - straight.x * sine};
  if (PointAtMouse::Mirrored(aim) == mirrored) return aim;
  return straight;
}

}  // namespace corvel::Player

// The order of -20 against 20 for Ammo puts the gun first, since the magazine is filled from
// maxAmmo.
ENGINE_REGISTER_COMPONENT_ORDERED(corvel::Player::Gun, -20)
