#pragma once

#include <cstdint>

#include "engine/object/component.h"
#include "engine/object/object.h"
#include "game/core/any_ref.h"

namespace corvel::Player {
class PlayerController;
}

namespace corvel {

// Rides on the template an attach powerup puts on the hero: the next powerup granted is applied
// three times in all, then the component's object goes.
class TripleNextPowerup : public engine::Component {
  ENGINE_COMPONENT(TripleNextPowerup, engine::Component)
 public:
  // How many of these wait for a powerup; the generator holds back "Assassin" while any does.
  static inline int32_t count = 0;

  engine::Ref<Player::PlayerController> player;
  bool used = false;

  // Starts listening only here, so the powerup that attached it does not trigger it.
  void Start() override;
  void OnDestroy() override;

 private:
  void OnPowerupApplied(const AnyRef& sender);
};

}  // namespace corvel
