#pragma once

#include <cstdint>

#include <string>
#include <string_view>

#include "engine/math/vector.h"
#include "engine/object/component.h"
#include "engine/object/object.h"

namespace corvel::Player {
class PlayerController;
}

namespace corvel::RuneSystem {

// The behaviour a rune brings into a battle. Attached under the hero at battle start with the
// rune's level; from then on it acts like a powerup behaviour whose strength scales with it.
class Rune : public engine::Component {
  ENGINE_COMPONENT(Rune, engine::Component)
 public:
  engine::Ref<Player::PlayerController> player;
  int32_t level = 0;

  // Makes this object a child of the hero, stores the level and runs Init, all before the rune's
  // first frame.
  void Attach(Player::PlayerController& hero, int32_t runeLevel);
  virtual void Init() {}

 protected:
  // Takes a hit-point pickup from the pool at `position`; false when the pool refuses.
  static bool DropHPPickup(std::string_view tag, engine::Vec3 position);
};

}  // namespace corvel::RuneSystem
