#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/vector.h"
#include "engine/object/component.h"

namespace engine {
class Rigidbody2D;
class Transform;
}  // namespace engine

namespace corvel {

class MoveComponent2D;
class ObjectPooler;

// Integrates every registered MoveComponent2D once per physics step, in one loop over arrays of
// the movers' velocities: speed decays by drag, then the body moves by position. One per battle
// scene (a second one stays idle, so nothing moves twice); the registry is static, so movers may
// register before it exists.
class MoveSystem2D : public engine::Component {
  ENGINE_COMPONENT(MoveSystem2D, engine::Component)
 public:
  ObjectPooler* OP = nullptr;

  void Awake() override;
  void Start() override;
  void FixedUpdate() override;
  void OnDestroy() override;

  static void Register(MoveComponent2D* m);
  static void RemoveRegister(MoveComponent2D* m);
  static int Count() { return static_cast<int>(owners_.size()); }
  // One integration of every registered mover over dt seconds.
  static void Step(float dt);

 private:
  friend class MoveComponent2D;

  static inline MoveSystem2D* running_ = nullptr;  // the instance that steps

  // Flags per mover.
  enum : uint8_t { kRotate = 1, kFlipped = 2 };

  // Hot data, one entry per mover, indexed by MoveComponent2D::_slot.
  static inline std::vector<engine::Vec2> vector_;
  static inline std::vector<engine::Vec2> lastVector_;
  static inline std::vector<float> drag_;
  static inline std::vector<uint8_t> flags_;
  static inline std::vector<engine::Rigidbody2D*> body_;  // null: moved by transform
  static inline std::vector<engine::Transform*> transform_;
  static inline std::vector<MoveComponent2D*> owners_;
};

}  // namespace corvel
