#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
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

// Logs its label as it is enabled and started; the subclasses differ only in execution order.
class Labelled : public Component {
  ENGINE_COMPONENT(Labelled, Component)
 public:
  std::string label;
  void OnEnable() override { calls.push_back(label + ".OnEnable"); }
  void Start() override { calls.push_back(label + ".Start"); }
};
class EarlyLabelled : public Labelled {
  ENGINE_COMPONENT(EarlyLabelled, Labelled)
};
class LateLabelled : public Labelled {
  ENGINE_COMPONENT(LateLabelled, Labelled)
};

}  // namespace

ENGINE_REGISTER_COMPONENT_ORDERED(Early, -100)
ENGINE_REGISTER_COMPONENT(Labelled)
ENGINE_REGISTER_COMPONENT_ORDERED(EarlyLabelled, -100)
ENGINE_REGISTER_COMPONENT_ORDERED(LateLabelled, 50)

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

// Many components of three orders, interleaved: each order's components keep the order they were
// enabled in, for the activation of a subtree and for the starts queued in one frame.
TEST_F(WorldTest, ExecutionOrderIsStableAcrossManyComponents) {
  std::vector<std::string> expected[3];  // by order: early, default, late
  auto add = [&](GameObject* go, int kind, const std::string& label) {
    Labelled* c = kind == 0   ? go->AddComponent<EarlyLabelled>()
                  : kind == 1 ? go->AddComponent<Labelled>()
                              : go->AddComponent<LateLabelled>();
    c->label = label;
    expected[kind].push_back(label);
  };
  auto inOrder = [&](const std::string& hook) {
    std::vector<std::string> all;
    for (const auto& kind : expected) {
      for (const std::string& label : kind) all.push_back(label + hook);
    }
    return all;
  };
  // An activation: the subtree's components are set up in one sorted pass.
  GameObject* root = world.CreateObject("root");
  root->SetActive(false);
  for (int i = 0; i < 60; ++i) {
    GameObject* child = world.CreateObject("child", &root->transform());
    add(child, (i * 7) % 3, "a" + std::to_string(i));
    if (i % 4 == 0) add(child, (i + 2) % 3, "b" + std::to_string(i));
  }
  root->SetActive(true);
  EXPECT_EQ(calls, inOrder(".OnEnable"));
  // Components added one by one queue their starts unsorted; one of them goes before it starts.
  for (int i = 0; i < 60; ++i) {
    GameObject* go = world.CreateObject("solo");
    if (i == 30) {
      go->AddComponent<EarlyLabelled>()->label = "doomed";
      go->Destroy();
      continue;
    }
    add(go, (i * 5 + 1) % 3, "c" + std::to_string(i));
  }
  world.FlushEndOfFrame();
  calls.clear();
  Frame(0.01f);
  calls.resize(std::min(calls.size(), inOrder(".Start").size()));
  EXPECT_EQ(calls, inOrder(".Start"));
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
  // The world outlives this test's counters and raises the signal again as it goes.
  world.sceneUnloading().Disconnect(this);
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

// World values are cached, with the turn of the world rotation; every change up the chain must
// reach a grandchild that was read in between.
TEST_F(WorldTest, GrandchildFollowsEveryChangeUpTheChain) {
  GameObject* top = world.CreateObject("top");
  GameObject* mid = world.CreateObject("mid", &top->transform());
  GameObject* leaf = world.CreateObject("leaf", &mid->transform());
  mid->transform().SetLocalPosition({1, 0, 0});
  leaf->transform().SetLocalPosition({0, 2, 0});
  struct Case {
    float topTurn, midTurn, topScale;
    Vec2 topAt;
  };
  const Case cases[] = {
      {0, 0, 1, {0, 0}},    {90, 0, 1, {0, 0}},     {90, 90, 1, {3, -1}},
      {30, -45, 2, {1, 1}}, {180, 0, 0.5f, {0, 0}}, {0, 0, 1, {5, 5}},
  };
  for (const Case& c : cases) {
    top->transform().SetPosition({c.topAt.x, c.topAt.y, 0});
    top->transform().SetRotation(c.topTurn);
    top->transform().SetLocalScale({c.topScale, c.topScale, 1});
    mid->transform().SetLocalRotation(c.midTurn);
    // By hand: the leaf's offset turned by the mid's turn, moved by its place, then the top's.
    auto turn = [](Vec2 v, float degrees) {
      float r = degrees * 3.14159265f / 180;
      return Vec2{v.x * std::cos(r) - v.y * std::sin(r), v.x * std::sin(r) + v.y * std::cos(r)};
    };
    Vec2 inMid = turn({0, 2}, c.midTurn) + Vec2{1, 0};
    Vec2 expected = turn(inMid * c.topScale, c.topTurn) + c.topAt;
    Vec3 at = leaf->transform().position();
    EXPECT_NEAR(at.x, expected.x, 1e-4) << c.topTurn << " " << c.midTurn;
    EXPECT_NEAR(at.y, expected.y, 1e-4) << c.topTurn << " " << c.midTurn;
    EXPECT_NEAR(leaf->transform().rotation(), c.topTurn + c.midTurn, 1e-4);
    Vec2 right = leaf->transform().right();
    Vec2 expectedRight = turn({1, 0}, c.topTurn + c.midTurn);
    EXPECT_NEAR(right.x, expectedRight.x, 1e-5);
    EXPECT_NEAR(right.y, expectedRight.y, 1e-5);
    Vec3 back = mid->transform().InverseTransformPoint(at);
    EXPECT_NEAR(back.x, 0, 1e-4);
    EXPECT_NEAR(back.y, 2, 1e-4);
    leaf->transform().SetPosition({7, -3, 0});  // a move of a child goes through its parents
    EXPECT_NEAR(leaf->transform().position().x, 7, 1e-4);
    EXPECT_NEAR(leaf->transform().position().y, -3, 1e-4);
    leaf->transform().SetLocalPosition({0, 2, 0});
  }
}

}  // namespace
