#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/data/type_registry.h"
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
  void OnApplicationPause(bool paused) override {
    calls.push_back(label + (paused ? ".Background" : ".Foreground"));
  }
  void OnApplicationQuit() override { calls.push_back(label + ".Quit"); }
};

class Quiet : public Component {
  ENGINE_COMPONENT(Quiet, Component)
};

// Runs before the default order.
class Early : public Component {
  ENGINE_COMPONENT(Early, Component)
 public:
  void Start() override { calls.push_back("early.Start"); }
};

// Switches its own object off while it is being set up.
class SelfDisabler : public Component {
  ENGINE_COMPONENT(SelfDisabler, Component)
 public:
  void Awake() override { gameObject()->SetActive(false); }
};

}  // namespace

ENGINE_REGISTER_COMPONENT_ORDERED(Early, -100)

namespace {

class WorldTest : public ::testing::Test {
 protected:
  void SetUp() override { calls.clear(); }
  void Frame(float dt = 0.02f) { world.RunFrame(dt, Time::realtimeSinceStartup() + dt); }
  Recorder* AddRecorder(GameObject* go, std::string label) {
    auto* r = go->AddComponent<Recorder>();
    r->label = std::move(label);
    return r;
  }
  World world;
};

TEST_F(WorldTest, HooksRunInLifecycleOrder) {
  GameObject* go = world.CreateObject("a");
  go->AddComponent<Recorder>();
  EXPECT_EQ(calls, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
  calls.clear();
  Frame();
  EXPECT_EQ(calls,
            (std::vector<std::string>{"r.Start", "r.FixedUpdate", "r.Update", "r.LateUpdate"}));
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

TEST_F(WorldTest, BackgroundAndQuitReachAwokenComponentsOnly) {
  AddRecorder(world.CreateObject("a"), "a");
  GameObject* sleeping = world.CreateObject("b");
  sleeping->SetActive(false);
  AddRecorder(sleeping, "b");  // never awoken while its object is off
  calls.clear();
  world.NotifyApplicationPause(true);
  world.NotifyApplicationPause(false);
  world.NotifyApplicationQuit();
  world.NotifyApplicationQuit();  // once only
  EXPECT_EQ(calls, (std::vector<std::string>{"a.Background", "a.Foreground", "a.Quit"}));
}

TEST_F(WorldTest, InactiveObjectsWaitForActivationAndSkipStartUntilThen) {
  GameObject* parent = world.CreateObject("parent");
  parent->SetActive(false);
  GameObject* child = world.CreateObject("child", &parent->transform());
  AddRecorder(child, "c");
  EXPECT_TRUE(calls.empty());  // Awake waits for the first activation
  Frame();
  EXPECT_TRUE(calls.empty());

  parent->SetActive(true);
  EXPECT_EQ(calls, (std::vector<std::string>{"c.Awake", "c.OnEnable"}));
  parent->SetActive(false);  // switched off again before its first frame: no Start yet
  calls.clear();
  Frame();
  EXPECT_TRUE(calls.empty());
  parent->SetActive(true);
  Frame(0.01f);  // shorter than a physics step
  EXPECT_EQ(calls, (std::vector<std::string>{"c.OnEnable", "c.Start", "c.Update", "c.LateUpdate"}));
}

TEST_F(WorldTest, ComponentSwitchAndObjectSwitchCombine) {
  GameObject* go = world.CreateObject("a");
  Recorder* r = AddRecorder(go, "r");
  r->SetEnabled(false);
  go->SetActive(false);
  r->SetEnabled(true);  // the object is still off
  EXPECT_FALSE(r->isActiveAndEnabled());
  calls.clear();
  go->SetActive(true);
  EXPECT_EQ(calls, (std::vector<std::string>{"r.OnEnable"}));
  EXPECT_TRUE(r->isActiveAndEnabled());
}

TEST_F(WorldTest, ExecutionOrderRunsEarlyTypesFirst) {
  GameObject* go = world.CreateObject("a");
  AddRecorder(go, "r");
  go->AddComponent<Early>();
  calls.clear();
  Frame(0.01f);
  ASSERT_GE(calls.size(), 2u);
  EXPECT_EQ(calls[0], "early.Start");
  EXPECT_EQ(calls[1], "r.Start");
}

TEST_F(WorldTest, ReferencesReadEmptyOnceTheTargetIsDestroyed) {
  GameObject* go = world.CreateObject("a");
  GameObject* child = world.CreateObject("b", &go->transform());
  Ref<GameObject> ref = go;
  Ref<GameObject> childRef = child;
  Ref<Recorder> componentRef = AddRecorder(child, "c");
  go->Destroy();
  EXPECT_TRUE(ref);  // still there until the end of the frame
  Frame();
  EXPECT_FALSE(ref);
  EXPECT_FALSE(childRef);
  EXPECT_FALSE(componentRef);
  EXPECT_TRUE(ref.WasSet());
  // A new object in the freed slot is not mistaken for the old one.
  GameObject* fresh = world.CreateObject("c");
  EXPECT_FALSE(ref);
  EXPECT_TRUE(Ref<GameObject>(fresh));
}

TEST_F(WorldTest, AnObjectSwitchedOffByItsOwnAwakeRunsNoFurtherHooks) {
  GameObject* go = world.CreateObject("a");
  go->SetActive(false);
  go->AddComponent<SelfDisabler>();
  Recorder* r = AddRecorder(go, "r");
  go->SetActive(true);
  EXPECT_FALSE(go->activeInHierarchy());
  EXPECT_TRUE(calls.empty());
  EXPECT_FALSE(r->isActiveAndEnabled());
}

TEST_F(WorldTest, LookupsFindComponentsInParentsAndChildren) {
  GameObject* root = world.CreateObject("root");
  GameObject* mid = world.CreateObject("mid", &root->transform());
  GameObject* leaf = world.CreateObject("leaf", &mid->transform());
  Recorder* top = AddRecorder(root, "top");
  Recorder* low = AddRecorder(leaf, "low");
  EXPECT_EQ(leaf->GetComponentInParent<Recorder>(), low);
  EXPECT_EQ(mid->GetComponentInParent<Recorder>(), top);
  EXPECT_EQ(mid->GetComponentInChildren<Recorder>(), low);
  leaf->SetActive(false);
  EXPECT_EQ(mid->GetComponentInChildren<Recorder>(), nullptr);
  EXPECT_EQ(mid->GetComponentInChildren<Recorder>(true), low);
  std::vector<Recorder*> all;
  root->GetComponentsInChildren(all, true);
  EXPECT_EQ(all, (std::vector<Recorder*>{top, low}));
  EXPECT_EQ(root->transform().Find("mid/leaf"), &leaf->transform());
  EXPECT_EQ(world.Find("leaf"), nullptr);  // scene lookups skip inactive objects
  leaf->SetTag("Enemy");
  leaf->SetActive(true);
  EXPECT_EQ(world.FindWithTag("Enemy"), leaf);
  std::vector<Recorder*> found;
  world.FindAllOfType(found);
  EXPECT_EQ(found.size(), 2u);
}

TEST_F(WorldTest, SceneLoadsReplaceEverythingButPersistentObjects) {
  int built = 0;
  world.SetSceneBuilder([&](World& w, std::string_view name) {
    ++built;
    w.CreateObject(std::string(name) + "-root");
    return true;
  });
  GameObject* keeper = world.CreateObject("keeper");
  world.DontDestroyOnLoad(keeper);
  Ref<GameObject> doomed = world.CreateObject("doomed");
  int unloading = 0;
  world.sceneUnloading().Connect(this, [&] { ++unloading; });
  world.LoadScene("Battle");
  Frame();
  EXPECT_EQ(built, 1);
  EXPECT_EQ(unloading, 1);
  EXPECT_FALSE(doomed);
  EXPECT_NE(world.Find("keeper"), nullptr);
  EXPECT_NE(world.Find("Battle-root"), nullptr);
  EXPECT_EQ(world.activeSceneName(), "Battle");

  auto op = world.LoadSceneAsync("TitleScreen");
  Frame();
  EXPECT_FALSE(op->isDone);  // a loading display gets a frame to draw
  Frame();
  EXPECT_TRUE(op->isDone);
  EXPECT_EQ(world.Find("Battle-root"), nullptr);
  EXPECT_NE(world.Find("TitleScreen-root"), nullptr);
}

TEST_F(WorldTest, ReparentingKeepsTheWorldPosition) {
  GameObject* a = world.CreateObject("a");
  a->transform().SetPosition({10, 0, 0});
  a->transform().SetRotation(90);
  a->transform().SetLocalScale({2, 2, 1});
  GameObject* b = world.CreateObject("b");
  b->transform().SetPosition({10, 4, 0});
  b->transform().SetParent(&a->transform());
  EXPECT_NEAR(b->transform().position().x, 10, 1e-4);
  EXPECT_NEAR(b->transform().position().y, 4, 1e-4);
  EXPECT_NEAR(b->transform().localPosition().x, 2, 1e-4);  // 4 units up, turned and halved
  EXPECT_NEAR(b->transform().localPosition().y, 0, 1e-4);
  a->transform().SetPosition({0, 0, 0});
  EXPECT_NEAR(b->transform().position().y, 4, 1e-4);
  EXPECT_NEAR(b->transform().position().x, 0, 1e-4);
}

}  // namespace
