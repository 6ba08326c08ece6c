/*
 * Gives physics tests a small world to fill, step and observe. Tests place objects through the
 * helpers, attach a logging component to those of interest, advance the clock in fixed steps and
 * compare the recorded strings. The loggers write into one list held by the fixture, so entries
 * from different objects stand in the order the callbacks arrived.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/object/world.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/capsule_collider_2d.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/collision.h"
#include "engine/physics/physics_world_2d.h"
#include "engine/physics/polygon_collider_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/time/time.h"

namespace physics_test {

using engine::BoxCollider2D;
using engine::CircleCollider2D;
using engine::Collider2D;
using engine::Collision2D;
using engine::GameObject;
using engine::PhysicsWorld2D;
using engine::PolygonCollider2D;
using engine::Rigidbody2D;
using engine::Vec2;
using BodyType = engine::Rigidbody2D::BodyType;

// Writes "<label>.<Hook> <other object's name>" for every contact callback it receives.
class ContactLog : public engine::Component {
  ENGINE_COMPONENT(ContactLog, engine::Component)
 public:
  // Not owned. While null, callbacks add no text, but the latest collision is still kept.
  std::vector<std::string>* events = nullptr;
  std::string label;
  // A copy of the argument of the latest callback, whichever hook it came through, for tests that
  // need more than the text.
  Collision2D last;

  void OnCollisionEnter2D(const Collision2D& c) override { Add("CollisionEnter", c); }
  void OnCollisionStay2D(const Collision2D& c) override { Add("CollisionStay", c); }
  void OnCollisionExit2D(const Collision2D& c) override { Add("CollisionExit", c); }
  void OnTriggerEnter2D(const Collision2D& c) override { Add("TriggerEnter", c); }
  void OnTriggerStay2D(const Collision2D& c) override { Add("TriggerStay", c); }
  void OnTriggerExit2D(const Collision2D& c) override { Add("TriggerExit", c); }

 private:
  void Add(const char* hook, const Collision2D& c) {
    last = c;
    // With label "b", entering a contact with m1 gives "b.CollisionEnter m1"; tests compare this
    // text literally, so its format must stay.
    if (events) events->push_back(label + "." + hook + " " + c.gameObject->name());
  }
};

// A world with a physics system and the game's layer names on the first layers.
class PhysicsTest : public ::testing::Test {
 protected:
  // A derived fixture can pass its own settings here; they go into the physics system when it is
  // built.
  explicit PhysicsTest(engine::PhysicsSettings2D settings = {}) {
    const char* names[] = {"Default", "Player", "Monster", "Bullet", "Pick", "Wall"};
    // The names take layers 0 to 5 in this order. The bound is written out by hand and must follow
    // the length of the array.
    for (int i = 0; i < 6; ++i) world.layers().SetName(i, names[i]);
    physics = world.AddSystem(std::make_unique<PhysicsWorld2D>(settings));
  }

  // One frame of one physics step.
  void Step(int steps = 1) {
    for (int i = 0; i < steps; ++i) {
      // The clock moves before the frame and by the same amount as the frame's delta, and it
      // carries on between calls: Step(5) and then Step() end six fixed steps after the start.
      now += engine::Time::fixedDeltaTime();
      world.RunFrame(engine::Time::fixedDeltaTime(), now);
    }
  }

  int Layer(const char* name) { return world.layers().NameToLayer(name); }

  // The layer is given by name and must be one of those set in the constructor, unless the test
  // adds more.
  GameObject* Object(const char* name, Vec2 at, const char* layer = "Default") {
    GameObject* go = world.CreateObject(name);
    go->SetLayer(Layer(layer));
    go->transform().SetPosition({at.x, at.y, 0});
    return go;
  }

  // A circle with a body of the given type (no body for Static).
  GameObject* Ball(const char* name, Vec2 at, float radius, BodyType type,
                   const char* layer = "Default") {
    GameObject* go = Object(name, at, layer);
    if (type != BodyType::Static) go->AddComponent<Rigidbody2D>()->SetBodyType(type);
    go->AddComponent<CircleCollider2D>()->SetRadius(radius);
    return go;
  }

  // Call this before the step whose contacts matter. The label tells apart several loggers sharing
  // the list.
  ContactLog* Log(GameObject* go, const std::string& label) {
    auto* log = go->AddComponent<ContactLog>();
    log->events = &events;
    log->label = label;
    return log;
  }

  engine::World world;
  // Points at the system handed over to the world, which owns it.
  PhysicsWorld2D* physics;
  std::vector<std::string> events;
  double now = 0;
};

}  // namespace physics_test
