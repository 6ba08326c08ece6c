#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/object/world.h"
#include "engine/time/time.h"

using namespace engine;

namespace {

std::vector<std::string> calls;

class Recorder : public Component {
  ENGINE_COMPONENT(Recorder, Component)
 public:
  std::string label = "r";
  void Awake() override { calls.push_back(label + ".Awake"); }
  void OnEnable() override { calls.push_back(label + ".OnEnable"); }
  void Start() override { calls.push_back(label + ".Start"); }
  void FixedUpdate() override { calls.push_back(label + ".FixedUpdate"); }
  void Update() override { calls.push_back(label + ".Update"); }
  void LateUpdate() override { calls.push_back(label + ".LateUpdate"); }
  void OnDisable() override { calls.push_back(label + ".OnDisable"); }
  void OnDestroy() override { calls.push_back(label + ".OnDestroy"); }
};

class Quiet : public Component {
  ENGINE_COMPONENT(Quiet, Component)
};

class WorldTest : public ::testing::Test {
 protected:
  void SetUp() override { calls.clear(); }
  void Frame(float dt = 0.02f) { world.RunFrame(dt, Time::realtimeSinceStartup() + dt); }
  World world;
};

TEST_F(WorldTest, HooksRunInLifecycleOrder) {
  GameObject* go = world.CreateObject("a");
  go->AddComponent<Recorder>();
  EXPECT_EQ(calls, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
  calls.clear();
  Frame();
  EXPECT_EQ(calls, (std::vector<std::string>{"r.Start", "r.FixedUpdate", "r.Update", "r.LateUpdate"}));
  calls.clear();
  go->Destroy();
  EXPECT_TRUE(calls.empty());  // destruction waits for the end of the frame
  Frame();
  EXPECT_EQ(calls, (std::vector<std::string>{"r.FixedUpdate", "r.Update", "r.LateUpdate",
                                             "r.OnDisable", "r.OnDestroy"}));
}

TEST_F(WorldTest, HookDetectionSkipsComponentsWithoutUpdates) {
  EXPECT_TRUE(Recorder::StaticType().hasUpdate);
  EXPECT_FALSE(Quiet::StaticType().hasUpdate);
  EXPECT_TRUE(Recorder::StaticType().IsA(Component::StaticType()));
  EXPECT_FALSE(Quiet::StaticType().IsA(Recorder::StaticType()));
}

}  // namespace
