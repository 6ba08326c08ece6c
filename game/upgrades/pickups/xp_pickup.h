#pragma once

#include <string_view>

#include "engine/object/object.h"
#include "game/upgrades/pickups/pickup.h"

namespace engine {
class SpriteRenderer;
}

namespace corvel::Pickups {

// An experience gem: gives `amount` experience to the hero that picked it up.
class XPPickup : public Pickup {
  ENGINE_COMPONENT(XPPickup, Pickup)
 public:
  static constexpr std::string_view XPPickupEvent = "XPPickup.XPPickupEvent";

  float amount = 1;
  engine::Ref<engine::SpriteRenderer> spt;

  void Fields(engine::Archive& a) override;
  // The pool's visible cap may have hidden the sprite of the gem's previous use.
  void Init() override;
  void UsePickup(engine::GameObject* pickupper) override;
};

// A heart: heals the hero that picked it up by `amount` hit points.
class HPPickup : public Pickup {
  ENGINE_COMPONENT(HPPickup, Pickup)
 public:
  int amount = 1;

  void Fields(engine::Archive& a) override;
  void UsePickup(engine::GameObject* pickupper) override;
};

}  // namespace corvel::Pickups
