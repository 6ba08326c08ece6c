#include "game/combat/ai/move_system_2d.h"

#include <cmath>

#include "engine/data/type_registry.h"
#include "engine/object/game_object.h"
#include "engine/object/prefetch.h"
#include "engine/object/transform.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/time/time.h"
#include "game/combat/ai/move_component_2d.h"
#include "game/core/angles.h"
#include "game/core/object_pooler.h"

namespace corvel {

namespace {
// Room for a full battle's movers, so a growing crowd does not reallocate in play.
constexpr size_t kReservedMovers = 16384;
// How many movers ahead the loop asks for the transform and body it will read.
constexpr size_t kMoversAhead = 16;
}  // namespace

void MoveSystem2D::Awake() {
  if (!running_) running_ = this;
  vector_.reserve(kReservedMovers);
  lastVector_.reserve(kReservedMovers);
  drag_.reserve(kReservedMovers);
  flags_.reserve(kReservedMovers);
  body_.reserve(kReservedMovers);
  transform_.reserve(kReservedMovers);
  owners_.reserve(kReservedMovers);
}

void MoveSystem2D::Start() { OP = ObjectPooler::SharedInstance; }

void MoveSystem2D::FixedUpdate() {
  if (running_ == this) Step(engine::Time::deltaTime());
}

void MoveSystem2D::OnDestroy() {
  if (running_ == this) running_ = nullptr;
}

void MoveSystem2D::Register(MoveComponent2D* m) {
  if (!m || m->IsInit()) return;
  m->_slot = static_cast<int32_t>(owners_.size());
  vector_.push_back(m->_vector);
  lastVector_.push_back(m->_vectorLastFrame);
  drag_.push_back(m->_drag);
  uint8_t flags = m->_rotateTowardsMove ? kRotate : 0;
  if (m->transform().localScale().y < 0) flags |= kFlipped;
  flags_.push_back(flags);
  engine::Rigidbody2D* body = m->Rb.Get();
  body_.push_back(body);
  // The body's transform is the one physics writes back.
  transform_.push_back(body ? &body->transform() : &m->transform());
  owners_.push_back(m);
}

void MoveSystem2D::RemoveRegister(MoveComponent2D* m) {
  if (!m || !m->IsInit()) return;
  const auto slot = static_cast<size_t>(m->_slot);
  m->_vector = vector_[slot];
  m->_vectorLastFrame = lastVector_[slot];
  m->_slot = -1;
  // The last mover takes the freed place, so the arrays stay dense.
  const size_t last = owners_.size() - 1;
  if (slot != last) {
    vector_[slot] = vector_[last];
    lastVector_[slot] = lastVector_[last];
    drag_[slot] = drag_[last];
    flags_[slot] = flags_[last];
    body_[slot] = body_[last];
    transform_[slot] = transform_[last];
    owners_[slot] = owners_[last];
    owners_[slot]->_slot = static_cast<int32_t>(slot);
  }
  vector_.pop_back();
  lastVector_.pop_back();
  drag_.pop_back();
  flags_.pop_back();
  body_.pop_back();
  transform_.pop_back();
  owners_.pop_back();
}

void MoveSystem2D::Step(float dt) {
  const size_t n = owners_.size();
  for (size_t i = 0; i < n; ++i) {
    if (i + kMoversAhead < n) {
      engine::PrefetchObject(transform_[i + kMoversAhead]);
      if (body_[i + kMoversAhead]) engine::PrefetchObject(body_[i + kMoversAhead]);
    }
    engine::Vec2 v = vector_[i];
    lastVector_[i] = v;
    // Scaling by e^(-drag t) keeps the direction and never turns the speed negative.
    if (drag_[i] != 0) v *= std::exp(-drag_[i] * dt);
    vector_[i] = v;

    engine::Rigidbody2D* body = body_[i];
    engine::Transform* t = transform_[i];
    // From the transform, not the body: a position written since the last physics step (a
    // spawner placing a pooled monster, a teleport) must not be undone.
    const engine::Vec3 p = t->position();
    if (body && body->registered()) {
      body->MovePosition({p.x + v.x * dt, p.y + v.y * dt});
    } else {
      t->SetPosition({p.x + v.x * dt, p.y + v.y * dt, p.z});
    }

    const uint8_t flags = flags_[i];
    if (!(flags & kRotate)) continue;
    const float angle = std::atan2(v.y, v.x) * kRadiansToDegrees;
    // Only real changes are written: a transform write makes physics rebuild the shape.
    if (t->rotation() != angle) {
      if (body && body->registered()) {
        body->SetRotation(angle);
      } else {
        t->SetRotation(angle);
      }
    }
    const bool left = v.x < 0;
    if (left != static_cast<bool>(flags & kFlipped)) {
      t->SetLocalScale({1, left ? -1.0f : 1.0f, 1});
      flags_[i] = left ? (flags | kFlipped) : (flags & ~kFlipped);
    }
  }
}

}  // namespace corvel

ENGINE_REGISTER_COMPONENT_ORDERED(corvel::MoveSystem2D, 100)
