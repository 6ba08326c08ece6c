#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/object/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "tests/engine/render/render_harness.h"

namespace engine {
namespace {

int invisibleCalls = 0;
std::vector<int> calledAtIndex;  // the registry index of each renderer told, in call order

class CountsInvisible : public Component {
  ENGINE_COMPONENT(CountsInvisible, Component)
 public:
  void OnBecameInvisible() override {
    ++invisibleCalls;
    calledAtIndex.push_back(GetComponent<SpriteRenderer>()->registryIndex);
    // Pools release objects from this callback.
    if (deactivate) gameObject()->SetActive(false);
  }
  bool deactivate = false;
};

Sprite* Block() {
  return test::RenderHarness::SpriteFromText("VisBlock", "palette\nk #000000\nframe\nkk\nkk\n");
}

// Runs headless: which camera sees what does not need a window.
class VisibilityTest : public ::testing::Test {
 protected:
  VisibilityTest() : h(160, 160, /*headless=*/true) {
    invisibleCalls = 0;
    calledAtIndex.clear();
  }
  Camera* AddCamera(Vec2 at, uint32_t mask = ~0u) {
    GameObject* go = h.world.CreateObject("Camera");
    go->transform().SetPosition({at.x, at.y, -10});
    auto* c = go->AddComponent<Camera>();
    c->referenceWidth = c->referenceHeight = 160;  // 10 x 10 units at 16 per unit
    c->cullingMask = mask;
    return c;
  }
  GameObject* AddBullet(Vec2 at) {
    GameObject* go = h.world.CreateObject("Bullet");
    go->transform().SetPosition({at.x, at.y, 0});
    go->AddComponent<SpriteRenderer>()->SetSprite(Block());
    go->AddComponent<CountsInvisible>();
    return go;
  }
  GameObject* AddPlain(Vec2 at) {
    GameObject* go = h.world.CreateObject("Plain");
    go->transform().SetPosition({at.x, at.y, 0});
    go->AddComponent<SpriteRenderer>()->SetSprite(Block());
    return go;
  }
  void MoveTo(GameObject* go, float x) { go->transform().SetPosition({x, 0, 0}); }
  // Into the camera's view for a frame, then out of it for a frame.
  void PassThroughView(GameObject* go) {
    MoveTo(go, 0);
    h.Frame();
    MoveTo(go, 20);
    h.Frame();
  }
  test::RenderHarness h;
};

TEST_F(VisibilityTest, LeavingTheOnlyCameraCallsOnBecameInvisibleOnce) {
  AddCamera({0, 0});
  GameObject* bullet = AddBullet({0, 0});
  h.Frame();
  EXPECT_TRUE(bullet->GetComponent<SpriteRenderer>()->isVisible());
  MoveTo(bullet, 4.9f);  // still overlapping the edge at x = 5
  h.Frame();
  EXPECT_EQ(invisibleCalls, 0);
  MoveTo(bullet, 5.2f);
  h.Frame();
  EXPECT_EQ(invisibleCalls, 1);
  h.Frame();
  EXPECT_EQ(invisibleCalls, 1);  // only on the change
}

TEST_F(VisibilityTest, AnObjectSeenByAnotherCameraStaysVisible) {
  AddCamera({0, 0});
  AddCamera({10, 0});
  GameObject* bullet = AddBullet({0, 0});
  h.Frame();
  MoveTo(bullet, 9);
  h.Frame();
  EXPECT_EQ(invisibleCalls, 0);
  MoveTo(bullet, 30);
  h.Frame();
  EXPECT_EQ(invisibleCalls, 1);
}

TEST_F(VisibilityTest, CamerasThatCullTheLayerDoNotCount) {
  h.world.layers().SetName(3, "Bullet");
  AddCamera({0, 0});
  AddCamera({10, 0}, ~LayerTable::MaskOf(3));  // sees everything but bullets
  GameObject* bullet = AddBullet({0, 0});
  bullet->SetLayer(3);
  h.Frame();
  MoveTo(bullet, 10);
  h.Frame();
  EXPECT_EQ(invisibleCalls, 1);
}

TEST_F(VisibilityTest, NeverSeenObjectsGetNoCallAndReleasingInTheCallbackIsSafe) {
  AddCamera({0, 0});
  GameObject* far = AddBullet({50, 0});
  std::vector<GameObject*> bullets;
  for (int i = 0; i < 5; ++i) {
    bullets.push_back(AddBullet({0, 0}));
    bullets.back()->GetComponent<CountsInvisible>()->deactivate = true;
  }
  h.Frame();
  for (GameObject* b : bullets) MoveTo(b, 20);
  h.Frame();
  EXPECT_EQ(invisibleCalls, 5);
  for (GameObject* b : bullets) EXPECT_FALSE(b->activeInHierarchy());
  EXPECT_FALSE(far->GetComponent<SpriteRenderer>()->isVisible());
  // Reactivated out of view: no callback until it has been seen again.
  for (GameObject* b : bullets) b->SetActive(true);
  h.Frame();
  EXPECT_EQ(invisibleCalls, 5);
}

// A plain component that hears nothing (a destroyed one leaves room for the next).
class Quiet : public Component {
  ENGINE_COMPONENT(Quiet, Component)
};

TEST_F(VisibilityTest, AHearerAddedLaterIsToldOnceTheRendererWasSeenSinceItCame) {
  AddCamera({0, 0});
  GameObject* plain = AddPlain({0, 0});
  Component* quiet = plain->AddComponent<Quiet>();
  h.Frame();
  // Renderers nobody hears are still measured when asked.
  EXPECT_TRUE(plain->GetComponent<SpriteRenderer>()->isVisible());
  MoveTo(plain, 20);
  h.Frame();
  EXPECT_FALSE(plain->GetComponent<SpriteRenderer>()->isVisible());
  // The last component goes and a hearer takes its place in the list, a frame apart.
  quiet->Destroy();
  MoveTo(plain, 0);
  h.Frame();
  plain->AddComponent<CountsInvisible>();
  h.Frame();
  EXPECT_EQ(invisibleCalls, 0);
  MoveTo(plain, 20);
  h.Frame();
  EXPECT_EQ(invisibleCalls, 1);
}

TEST_F(VisibilityTest, ARendererWhoseHearerWentForgetsItWasSeen) {
  AddCamera({0, 0});
  GameObject* bullet = AddBullet({0, 0});
  auto* renderer = bullet->GetComponent<SpriteRenderer>();
  h.Frame();
  bullet->GetComponent<CountsInvisible>()->Destroy();
  h.Frame();
  h.Frame();
  EXPECT_TRUE(renderer->isVisible());  // measured when asked
  MoveTo(bullet, 20);
  h.Frame();
  EXPECT_FALSE(renderer->isVisible());
  // A hearer that comes while the renderer is away is told only after it has been seen again.
  bullet->AddComponent<CountsInvisible>();
  h.Frame();
  h.Frame();
  EXPECT_EQ(invisibleCalls, 0);
  PassThroughView(bullet);
  EXPECT_EQ(invisibleCalls, 1);
}

// The hearers of an object change while its renderer is switched off (and the frames in between
// have seen the change); switched on again, the renderer is told according to what it has now.
TEST_F(VisibilityTest, HearersThatCameOrWentWhileTheRendererWasOffCountOnceItIsBack) {
  struct Case {
    bool hearerAtStart;
    int callsAfterLeaving;
  };
  for (const Case& c : {Case{false, 1}, Case{true, 0}}) {
    SCOPED_TRACE(c.hearerAtStart ? "hearer removed" : "hearer added");
    invisibleCalls = 0;
    AddCamera({0, 0});
    GameObject* go = c.hearerAtStart ? AddBullet({0, 0}) : AddPlain({0, 0});
    auto* renderer = go->GetComponent<SpriteRenderer>();
    h.Frame();
    renderer->SetEnabled(false);
    if (c.hearerAtStart) {
      go->GetComponent<CountsInvisible>()->Destroy();
    } else {
      go->AddComponent<CountsInvisible>();
    }
    h.Frame();
    h.Frame();
    renderer->SetEnabled(true);
    h.Frame();
    EXPECT_TRUE(renderer->isVisible());
    MoveTo(go, 20);
    h.Frame();
    EXPECT_EQ(invisibleCalls, c.callsAfterLeaving);
    EXPECT_FALSE(renderer->isVisible());
    go->Destroy();
    h.Frame();
  }
}

TEST_F(VisibilityTest, RenderersLeavingTogetherAreToldInRegistryOrder) {
  AddCamera({0, 0});
  // Switching off a renderer that hears nothing moves the last one into its place in the
  // registry, ahead of a hearer registered before it.
  std::vector<GameObject*> all = {AddBullet({0, 0}), AddPlain({0, 0}), AddBullet({0, 0}),
                                  AddPlain({0, 0}), AddBullet({0, 0})};
  h.Frame();
  all[1]->GetComponent<SpriteRenderer>()->SetEnabled(false);
  for (GameObject* go : all) MoveTo(go, 20);
  h.Frame();
  ASSERT_EQ(calledAtIndex.size(), 3u);
  EXPECT_TRUE(std::is_sorted(calledAtIndex.begin(), calledAtIndex.end()));
  EXPECT_EQ(all[4]->GetComponent<SpriteRenderer>()->registryIndex, 1);
}

TEST_F(VisibilityTest, ARendererSwitchedOnOffScreenIsToldOnlyAfterItWasSeen) {
  AddCamera({0, 0});
  GameObject* bullet = AddBullet({0, 0});
  auto* renderer = bullet->GetComponent<SpriteRenderer>();
  h.Frame();
  renderer->SetEnabled(false);
  h.Frame();
  EXPECT_EQ(invisibleCalls, 0);  // switched off: no callback
  MoveTo(bullet, 20);
  renderer->SetEnabled(true);
  h.Frame();
  h.Frame();
  EXPECT_EQ(invisibleCalls, 0);
  PassThroughView(bullet);
  EXPECT_EQ(invisibleCalls, 1);
}

TEST_F(VisibilityTest, CameraFollowsItsTargetAndConvertsBetweenWorldAndScreen) {
  Camera* camera = AddCamera({0, 0});
  GameObject* hero = h.world.CreateObject("Hero");
  camera->followTarget = hero;
  hero->transform().SetPosition({3, -2, 0});
  h.Frame();
  Vec3 p = camera->transform().position();
  EXPECT_EQ((Vec3{p.x, p.y, p.z}), (Vec3{3, -2, -10}));
  // Screen origin is the bottom-left corner; the camera's position is the screen centre.
  EXPECT_EQ(camera->WorldToScreenPoint({3, -2, 0}), (Vec3{80, 80, 0}));
  EXPECT_EQ(camera->WorldToScreenPoint({4, -1, 0}), (Vec3{96, 96, 0}));
  Vec3 w = camera->ScreenToWorldPoint({0, 0, 0});
  EXPECT_EQ((Vec2{w.x, w.y}), (Vec2{-2, -7}));
  // The shake offset moves the view, not the camera.
  camera->shakeOffset = {1, 0};
  EXPECT_EQ(camera->WorldToScreenPoint({4, -2, 0}), (Vec3{80, 80, 0}));
  EXPECT_EQ(camera->transform().position().x, 3);
}

TEST(PixelPerfectCamera, ReferenceResolutionSetsTheZoom) {
  test::RenderHarness h(1920, 1080, true);
  GameObject* go = h.world.CreateObject("Camera");
  auto* c = go->AddComponent<Camera>();
  c->referenceHeight = 450;
  c->referenceWidth = 1920 * 450 / 1080;  // 800
  c->assetsPPU = 16;
  EXPECT_FLOAT_EQ(c->pixelsPerUnit(), 16 * 2.4f);
  EXPECT_FLOAT_EQ(c->visibleHalfHeight(), 450.0f / 16 / 2);
}

}  // namespace
}  // namespace engine
