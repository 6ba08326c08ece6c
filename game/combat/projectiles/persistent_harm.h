#pragma once

#include <string>
#include <vector>

#include "engine/object/component.h"
#include "engine/object/object.h"

namespace engine {
class Archive;
class GameObject;
}  // namespace engine

namespace corvel {

namespace Player {
class Health;
}

// A lingering damage area: every secondsPerTick it takes damageAmount from each monster inside
// it (at most one tick per frame, the remainder kept), and with triggerOnHit posts
// "Projectile.ImpactEvent" for each, so on-hit upgrades count its ticks as hits.
class PersistentHarm : public engine::Component {
  ENGINE_COMPONENT(PersistentHarm, engine::Component)
 public:
  std::string hitTag;  // not consulted
  int damageAmount = 1;
  float secondsPerTick = 0.5f;
  bool triggerOnHit = false;

  void Fields(engine::Archive& a) override;
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void OnCollisionEnter2D(const engine::Collision2D& collision) override;
  void OnCollisionExit2D(const engine::Collision2D& collision) override;
  void OnTriggerEnter2D(const engine::Collision2D& collision) override;
  void OnTriggerExit2D(const engine::Collision2D& collision) override;

  int targetCount() const { return static_cast<int>(_damageTargets.size()); }

 private:
  void Add(engine::GameObject* other);
  void Remove(engine::GameObject* other);
  void Tick();

  std::vector<engine::Ref<Player::Health>> _damageTargets;
  float _timer = 0;
};

}  // namespace corvel
