#pragma once

#include <array>
#include <string>

#include "engine/object/component.h"
#include "engine/object/object.h"
#include "engine/physics/collision.h"

namespace engine {
class Archive;
class GameObject;
}  // namespace engine

namespace corvel {

class ObjectPooler;

// Places a pooled effect (a bullet impact) where a contact begins.
class SpawnOnContact : public engine::Component {
  ENGINE_COMPONENT(SpawnOnContact, engine::Component)
 public:
  std::string hitTag;  // not consulted
  std::string objPoolTag;
  engine::Ref<engine::GameObject> lastImpactFX;
  ObjectPooler* OP = nullptr;

  void Fields(engine::Archive& a) override;
  void Start() override;
  void OnCollisionEnter2D(const engine::Collision2D& collision) override;
  void OnTriggerEnter2D(const engine::Collision2D& collision) override;

 private:
  void Spawn(const engine::Collision2D& collision);

  // One point is all it reads; every instance shares it.
  static inline std::array<engine::ContactPoint2D, 1> contacts{};
};

}  // namespace corvel
