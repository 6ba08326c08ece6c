#pragma once

#include <string>
#include <vector>

#include "engine/object/component.h"
#include "engine/object/object.h"
#include "game/core/any_ref.h"

namespace corvel::Player {
class Health;
}

namespace corvel {

// Monsters inside this object's trigger take `damageBoost` more damage (0.25: a quarter more),
// through the damage tweak their Health posts before each hit lands.
class DamageBoostInRange : public engine::Component {
  ENGINE_COMPONENT(DamageBoostInRange, engine::Component)
 public:
  // Room reserved up front: a crowd entering takes no allocation.
  static constexpr size_t kReservedTargets = 256;

  float damageBoost = 0;
  // Authored but not consulted: anything with a Health counts.
  std::string hitTag;
  std::vector<engine::Ref<Player::Health>> targetsInRange;

  void Fields(engine::Archive& a) override;
  void Awake() override;
  void Update() override;
  void OnDisable() override;
  void OnTriggerEnter2D(const engine::Collision2D& collision) override;
  void OnTriggerExit2D(const engine::Collision2D& collision) override;

 private:
  void OnTweakDamage(const AnyRef& sender, const AnyRef& e);
  void Add(Player::Health& target);
  // Stops observing the target at `index` and takes it off the list (swap with the last).
  void Drop(size_t index);
};

}  // namespace corvel
