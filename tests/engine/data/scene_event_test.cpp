/*
 * Tests events whose calls are written in JSON. Switch holds the event and Door has the methods it
 * calls; both types and the methods are registered, so the file can name them as text. The first
 * test follows an Invoke through to the door, and the second expects an error for a method that is
 * not registered.
 */
#include <gtest/gtest.h>

#include "engine/data/content.h"
#include "engine/data/scene_event.h"
#include "engine/data/type_registry.h"
#include "engine/object/world.h"

using namespace engine;

namespace {

class Door : public Component {
  ENGINE_COMPONENT(Door, Component)
 public:
  int opened = 0;
  // Keeps only the latest width; -1 shows that OpenWide has not run.
  int lastWidth = -1;
  void Open() { ++opened; }
  void OpenWide(int width) { lastWidth = width; }
};

class Switch : public Component {
  ENGINE_COMPONENT(Switch, Component)
 public:
  SceneEvent<int> onPressed;
  void Fields(Archive& a) override { a.Field("onPressed", onPressed); }
};

}  // namespace

ENGINE_REGISTER_COMPONENT(Door)
ENGINE_REGISTER_COMPONENT(Switch)
ENGINE_REGISTER_METHOD(Door, Open)
ENGINE_REGISTER_METHOD(Door, OpenWide)

namespace {

TEST(SceneEvent, AuthoredCallsUseTheirConstantOrTheEventArgument) {
  World world;
  std::vector<std::string> errors;
  bool active = true;
  auto json = nlohmann::json::parse(R"({"name": "Room", "children": [
      {"name": "Door", "components": [{"type": "Door"}]},
      {"name": "Switch", "components": [{"type": "Switch", "onPressed": [
          {"target": "Door", "component": "Door", "method": "Open"},
          {"target": "Door", "component": "Door", "method": "OpenWide", "argument": 3},
          {"target": "Door", "component": "Door", "method": "OpenWide"}]}]}]})");
  GameObject* room = Content::Instance().BuildObject(world, json, nullptr, "room", errors, active);
  ASSERT_TRUE(errors.empty()) << errors.front();
  room->SetActive(true);
  auto* door = room->transform().Find("Door")->gameObject()->GetComponent<Door>();
  auto* button = room->transform().Find("Switch")->gameObject()->GetComponent<Switch>();
  int heard = 0;
  button->onPressed.AddListener(&heard, [&](int v) { heard = v; });
  // Runs Open, then OpenWide with its constant 3, then OpenWide with the 7 passed here. The calls
  // must run in the order they are listed: the other way round, lastWidth would end at 3.
  button->onPressed.Invoke(7);
  EXPECT_EQ(door->opened, 1);
  EXPECT_EQ(door->lastWidth, 7);  // the last call takes the event's own argument
  EXPECT_EQ(heard, 7);
}

TEST(SceneEvent, UnknownMethodIsAContentError) {
  World world;
  std::vector<std::string> errors;
  bool active = true;
  auto json = nlohmann::json::parse(R"({"name": "S", "components": [{"type": "Switch",
      "onPressed": [{"target": ".", "component": "Door", "method": "Slam"}]}]})");
  Content::Instance().BuildObject(world, json, nullptr, "s.json", errors, active);
  // The object has no Door component either, yet the only error expected is the one about the
  // method.
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("Switch.onPressed[0].method: Door has no method 'Slam'"),
            std::string::npos)
      << errors[0];
}

}  // namespace
