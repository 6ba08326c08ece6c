#pragma once

#include <string_view>

#include "engine/data/archive.h"
#include "engine/math/vector.h"
#include "engine/object/component.h"
#include "engine/object/object.h"

namespace corvel::Player {

class PlayerController;

// Turns the gun graphic toward the aim, mirrored on the left so it is never upside down.
class PointAtMouse : public engine::Component {
  ENGINE_COMPONENT(PointAtMouse, engine::Component)
 public:
  // The scene object whose controller is the hero.
  static constexpr std::string_view PlayerObjectName = "PlayerController";

  engine::Ref<PlayerController> playerController;

  void Start() override;
  void Update() override;

  // Turns this object along dir (not (0, 0)).
  void PointAt(engine::Vec2 dir);
  // Whether an aim along dir shows the graphic mirrored: aims to the left, and straight down.
  static bool Mirrored(engine::Vec2 dir);
};

}  // namespace corvel::Player
