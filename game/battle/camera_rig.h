#pragma once

#include "engine/object/component.h"
#include "engine/object/object.h"

namespace engine {
class GameObject;
}

namespace corvel::Player {
class ShootingCursor;
}

namespace corvel::Core {

// The object the battle camera hangs on. It keeps its scene parent and the aiming cursor for
// looking ahead; the defeat sequence switches it off.
class CameraRig : public engine::Component {
  ENGINE_COMPONENT(CameraRig, engine::Component)
 public:
  float maxLookDistance = 0;
  engine::Ref<engine::GameObject> parent;
  engine::Ref<Player::ShootingCursor> SC;

  void Fields(engine::Archive& a) override;
  void Awake() override;
  void Start() override;
};

}  // namespace corvel::Core
