#pragma once

#include "engine/data/archive.h"
#include "engine/data/asset_database.h"
#include "engine/object/component.h"
#include "engine/object/object.h"

namespace engine {
class InputAction;
class InputActionAsset;
}  // namespace engine

namespace corvel::Player {

class Gun;

// Remembers whether the hero fired at all this run, and whether the player ever fired by hand
// (the "Fire" action), for the run's achievements.
class ShootDetector : public engine::Component {
  ENGINE_COMPONENT(ShootDetector, engine::Component)
 public:
  engine::Ref<Gun> playerGun;
  engine::AssetRef<engine::InputActionAsset> inputs;
  bool usedShooting = false;
  bool usedManualShooting = false;

  void Fields(engine::Archive& a) override;
  void Start() override;
  void OnDestroy() override;

 private:
  engine::InputAction* _shootAction = nullptr;
  engine::Ref<Gun> _listenedGun;
};

}  // namespace corvel::Player
