#pragma once

#include <string>

#include "engine/object/component.h"

namespace engine {
class Archive;
class GameObject;
}  // namespace engine

namespace corvel {

// Takes damageAmount from every Health it touches except the hero's, whatever its layer or tag:
// bullets, explosions and bolts carry one.
class Harmful : public engine::Component {
  ENGINE_COMPONENT(Harmful, engine::Component)
 public:
  std::string hitTag;  // authored for the variants; not consulted here
  int damageAmount = 1;

  void Fields(engine::Archive& a) override;
  void OnCollisionEnter2D(const engine::Collision2D& collision) override;
  void OnTriggerEnter2D(const engine::Collision2D& collision) override;

 private:
  void Hit(engine::GameObject* other) const;
};

}  // namespace corvel
