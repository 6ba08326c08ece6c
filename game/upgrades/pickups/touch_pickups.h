#pragma once

#include <string_view>

#include "engine/data/asset_database.h"
#include "engine/object/component.h"

namespace engine {
class Archive;
struct Collision2D;
}  // namespace engine

namespace corvel {
class SoundEffectSO;
}

namespace corvel::Pickups {

// A devil deal: touched by the hero's body it announces itself (the battle opens the deal menu)
// and goes back to its pool.
class DevilDealPickup : public engine::Component {
  ENGINE_COMPONENT(DevilDealPickup, engine::Component)
 public:
  static constexpr std::string_view DevilDealPickupEvent = "DevilDealPickup.DevilDealPickupEvent";

  void OnTriggerEnter2D(const engine::Collision2D& collision) override;
};

// The halo, dropped once enough halo pieces are collected: touched by the hero's body it announces
// itself (the battle opens the halo menu) and is destroyed.
class HaloPickup : public engine::Component {
  ENGINE_COMPONENT(HaloPickup, engine::Component)
 public:
  static constexpr std::string_view HaloPickupEvent = "HaloPickup.HaloPickupEvent";

  engine::AssetRef<SoundEffectSO> soundFX;

  void Fields(engine::Archive& a) override;
  void OnTriggerEnter2D(const engine::Collision2D& collision) override;
};

}  // namespace corvel::Pickups
