#pragma once

#include <string>
#include <string_view>

#include "engine/data/asset_database.h"
#include "engine/object/component.h"
#include "engine/object/object.h"
#include "engine/time/routine.h"

namespace engine {
class Archive;
class Sprite;
class SpriteRenderer;
struct Collision2D;
}  // namespace engine

namespace corvel {
class SoundEffectSO;
}

namespace corvel::Pickups {

// The tag of the hero's body, which chests, devil deals and halos answer to.
inline constexpr std::string_view kHeroBodyTag = "Player";

// A chest: touched by the hero's body it announces itself (the battle opens the chest menu, which
// pauses the game), then opens and sprays amountOfXP pooled gems around itself in scaled time, so
// the spray comes once the menu has closed, and goes back to its pool.
class ChestPickup : public engine::Component {
  ENGINE_COMPONENT(ChestPickup, engine::Component)
 public:
  static constexpr std::string_view ChestPickupEvent = "ChestPickup.ChestPickupEvent";
  static constexpr float kOpenDelay = 0.1f;
  static constexpr float kGemInterval = 0.1f;
  static constexpr float kSpraySeconds = 0.5f;

  int amountOfXP = 8;
  std::string xpOPTag;
  engine::Ref<engine::SpriteRenderer> spriteRenderer;
  engine::AssetRef<engine::Sprite> chestOpen;
  engine::AssetRef<engine::Sprite> chestClosed;
  engine::AssetRef<SoundEffectSO> xpSpawnSFX;

  void Fields(engine::Archive& a) override;
  void OnEnable() override;
  void OnDisable() override;
  void OnTriggerEnter2D(const engine::Collision2D& collision) override;

  bool opening() const;

 private:
  engine::Routine XPFountain();
  void StopFountain();
  void Show(engine::Sprite* sprite);

  engine::RoutineHandle _xpFountainRoutine;
};

}  // namespace corvel::Pickups
