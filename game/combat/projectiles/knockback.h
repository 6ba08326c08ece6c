#pragma once

#include <string>

#include "engine/object/component.h"
#include "engine/object/object.h"

namespace engine {
class Archive;
}

namespace corvel {

class MoveComponent2D;

// Pushes a monster it touches: the monster's velocity is replaced by knockbackForce along the
// way this object was travelling (before a bounce turned it), or away from this object when it
// does not move by itself. Knockback-immune movers are left alone.
class Knockback : public engine::Component {
  ENGINE_COMPONENT(Knockback, engine::Component)
 public:
  std::string hitTag;  // not consulted
  float knockbackForce = 0;
  engine::Ref<MoveComponent2D> myMove;

  void Fields(engine::Archive& a) override;
  void Awake() override;
  void OnCollisionEnter2D(const engine::Collision2D& collision) override;
  void OnTriggerEnter2D(const engine::Collision2D& collision) override;

 private:
  void Push(engine::GameObject* other) const;
};

}  // namespace corvel
