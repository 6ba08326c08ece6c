/*
 * Covers how events call, drop and keep their listeners. The listeners append labels to one shared
 * list, and each test compares that list with the expected order of calls. The IntEvent test
 * builds an object from JSON, so calls written in data and listeners added by code meet in the
 * same event.
 */
#include "game/core/event.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/data/content.h"
#include "engine/data/type_registry.h"
#include "engine/object/world.h"
#include "game/core/bindable_event.h"

namespace corvel {
namespace {

// Shared by the plain listeners and the components built from JSON; each test clears it first, as
// it outlives them.
std::vector<std::string> calls;

struct Listener {
  std::string label;
  Event<int>* event = nullptr;
  void OnValue(int v) { calls.push_back(label + std::to_string(v)); }
  // Leaves the event in the middle of Invoke. The delegate built here is a new one, but it equals
  // the added one because target and method are the same. The event pointer must be set
  // beforehand.
  void OnValueLeaving(int v) {
    calls.push_back(label + std::to_string(v));
    event->RemoveListener(Delegate<void(int)>::Of<&Listener::OnValueLeaving>(this));
  }
  void OnAnything() { calls.push_back(label); }
};

TEST(Event, ListenersRunInOrderAndMayLeaveWhileItRuns) {
  calls.clear();
  Event<int> event;
  Listener leaving{"leaving", &event}, staying{"staying"};
  event.AddListener(Delegate<void(int)>::Of<&Listener::OnValueLeaving>(&leaving));
  event.AddListener(Delegate<void(int)>::Of<&Listener::OnValue>(&staying));
  event.AddListener(Delegate<void(int)>::Of<&Listener::OnAnything>(&staying));  // takes nothing
  event.Invoke(1);
  event.Invoke(2);
  EXPECT_EQ(calls,
            (std::vector<std::string>{"leaving1", "staying1", "staying", "staying2", "staying"}));
}

TEST(Event, RemovingTakesOneOfTwoEqualListeners) {
  calls.clear();
  Event<int> event;
  Listener a{"a"};
  auto listener = Delegate<void(int)>::Of<&Listener::OnValue>(&a);
  event.AddListener(listener);
  // Equal listeners are not merged on adding, so two entries exist here. One removal leaves one,
  // and the value 4 is reported once.
  event.AddListener(listener);
  event.RemoveListener(Delegate<void(int)>::Of<&Listener::OnValue>(&a));
  event.Invoke(4);
  EXPECT_EQ(calls, std::vector<std::string>{"a4"});
}

class CoreTestCounter : public engine::Component {
  ENGINE_COMPONENT(CoreTestCounter, engine::Component)
 public:
  void Count(int v) { calls.push_back("authored" + std::to_string(v)); }
};

class CoreTestEmitter : public engine::Component {
  ENGINE_COMPONENT(CoreTestEmitter, engine::Component)
 public:
  IntEvent onChange;
  // The field name ties the event to the "onChange" list in the JSON.
  void Fields(engine::Archive& a) override { a.Field("onChange", onChange); }
};

}  // namespace
}  // namespace corvel

// The JSON names these types and the method as text, so they must be registered before an object
// can be built from it.
ENGINE_REGISTER_COMPONENT(corvel::CoreTestCounter)
ENGINE_REGISTER_COMPONENT(corvel::CoreTestEmitter)
ENGINE_REGISTER_METHOD(corvel::CoreTestCounter, Count)

namespace corvel {
namespace {

TEST(IntEvent, AuthoredCallsRunBeforeRunTimeListenersAndSurviveRemoveAll) {
  calls.clear();
  engine::World world;
  std::vector<std::string> errors;
  bool active = true;
  auto json = nlohmann::json::parse(R"({"name": "Root", "components": [
      {"type": "CoreTestCounter"},
      {"type": "CoreTestEmitter", "onChange": [{"target": ".", "component": "CoreTestCounter", "method": "Count"}]}]})");
  engine::GameObject* root =
      engine::Content::Instance().BuildObject(world, json, nullptr, "root", errors, active);
  // Stops here on a build error, before root and its emitter are used.
  ASSERT_TRUE(errors.empty()) << errors.front();
  root->SetActive(true);
  auto* emitter = root->GetComponent<CoreTestEmitter>();
  Listener runtime{"runtime"};
  emitter->onChange.AddListener(Delegate<void(int)>::Of<&Listener::OnValue>(&runtime));
  emitter->onChange.Invoke(3);
  // Drops only what was added by code; the call that came from the JSON stays, so the second
  // Invoke still reaches the counter.
  emitter->onChange.RemoveAllListeners();
  emitter->onChange.Invoke(4);
  EXPECT_EQ(calls, (std::vector<std::string>{"authored3", "runtime3", "authored4"}));
}

}  // namespace
}  // namespace corvel
