/*
 * Renders small fixed scenes and compares the frame that comes back with stored pictures, or
 * checks its pixels directly. A scene is built from objects in a harness's world, Frame() advances
 * and draws it, and then the image is read back, so the tests keep the order build, Frame, read.
 * The fixture's helpers share one 160 x 120 harness, while tests that need another window size
 * make their own. Sprites come from a data directory that is loaded on first use and then found by
 * name.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/data/asset_database.h"
#include "engine/object/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/fog.h"
#include "engine/render/line_renderer.h"
#include "engine/render/material.h"
#include "engine/render/particle_system.h"
#include "engine/render/screen_draw.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_mesh.h"
#include "engine/render/trail_renderer.h"
#include "tests/engine/render/render_harness.h"

namespace engine {
namespace {

using test::MatchesGolden;
using test::RenderHarness;

// "TestHero" stands for the whole set: if it is found, the directory has been loaded and is not
// read again. errors.front() is safe on an empty list because the message is evaluated only when
// the expectation fails.
Sprite* TestSprite(const char* name) {
  if (!Assets().Find<Sprite>("TestHero")) {
    std::vector<std::string> errors;
    LoadSprites(std::string(CORVEL_TEST_DATA_DIR) + "/render", errors);
    EXPECT_TRUE(errors.empty()) << errors.front();
  }
  return Assets().Find<Sprite>(name);
}

// Golden scenes are drawn by SDL's software renderer, whose output is the same everywhere.
class GoldenTest : public ::testing::Test {
 protected:
  // The window has the same size as the camera's reference below, so one assets pixel is one
  // screen pixel. At 16 pixels per unit the view is 10 x 7.5 units, x from -5 to 5 and y from
  // -3.75 to 3.75 around the camera.
  GoldenTest() : h(160, 120) {}

  Camera* AddCamera(Vec2 at = {0, 0}) {
    GameObject* go = h.world.CreateObject("Camera");
    go->transform().SetPosition({at.x, at.y, -10});
    auto* camera = go->AddComponent<Camera>();
    camera->referenceWidth = 160;
    camera->referenceHeight = 120;
    camera->assetsPPU = 16;
    return camera;
  }
  SpriteRenderer* AddSprite(const char* sprite, Vec2 at, int order = 0, const char* name = "s") {
    GameObject* go = h.world.CreateObject(name);
    go->transform().SetPosition({at.x, at.y, 0});
    auto* r = go->AddComponent<SpriteRenderer>();
    r->SetSprite(TestSprite(sprite));
    r->sortingOrder = order;
    return r;
  }
  // The upper bounds are exclusive: Ground(-5, 5, -4, 4) places 10 x 8 = 80 tiles, one at each
  // whole unit. The order of -10 is below that of the sprites the tests add.
  void Ground(int fromX, int toX, int fromY, int toY) {
    for (int x = fromX; x < toX; ++x) {
      for (int y = fromY; y < toY; ++y) {
        auto* tile = AddSprite("TestGrass", {static_cast<float>(x), static_cast<float>(y)}, -10);
        tile->SetSortingLayer("Ground");
      }
    }
  }
  // Call h.Frame() first, since this reads back what was last drawn. The check is an EXPECT
  // because gtest's ASSERT macros cannot be used in a function that returns a value; after a
  // failed read the caller still gets an image and goes on.
  platform::Image Shot() {
    platform::Image image;
    EXPECT_TRUE(h.system->ReadFrame(image));
    return image;
  }

  // gtest builds a new fixture for every test, so objects, layer names and the clock start afresh,
  // while loaded sprites stay in the asset database.
  RenderHarness h;
};

TEST_F(GoldenTest, SpritesFlipsTintsFlashAndSorting) {
  ASSERT_TRUE(h.system->hasWindow());
  AddCamera();
  Ground(-5, 5, -4, 4);
  AddSprite("TestHero", {-3, -1});
  AddSprite("TestHero", {-1.5f, -1})->flipX = true;
  // Mirroring by a negative scale looks the same as flipX.
  auto* mirrored = AddSprite("TestHero", {0, -1});
  mirrored->transform().SetLocalScale({-1, 1, 1});
  auto* flashed = AddSprite("TestHusk", {2, -1});
  // The database is searched by the general DataAsset type and the cast is unchecked, so the asset
  // of this name has to be a Material.
  flashed->SetSharedMaterial(static_cast<Material*>(Assets().Find<DataAsset>("SpriteFlash")));
  AddSprite("TestHusk", {3.5f, -1})->color = {1, 0.4f, 0.4f, 0.6f};
  auto* gem = AddSprite("TestGem", {-2, 2}, 5);
  gem->frame = 1;
  gem->transform().SetRotation(45);
  AddSprite("TestGem", {0, 2}, 5)->transform().SetLocalScale({2, 2, 1});
  // Sorting: the higher order draws over the lower one wherever they overlap.
  AddSprite("TestShade", {2.5f, 1.5f}, 3);
  // Created after the shade but with order 2 against its 3, so drawing in creation order would
  // give a different picture.
  AddSprite("TestHusk", {3, 1.5f}, 2);
  h.Frame();
  EXPECT_TRUE(MatchesGolden("sprites", Shot()));
  // The scene holds 80 tiles and nine sprites with flips, tints, a rotation and a second material.
  // A limit of two calls holds only if nearly all of them are batched together.
  EXPECT_LE(h.system->stats().drawCalls, 2);
}

TEST_F(GoldenTest, LinesTrailsAndParticles) {
  AddCamera();
  GameObject* line = h.world.CreateObject("Line");
  auto* l = line->AddComponent<LineRenderer>();
  l->positions = {{-4, 2.5f, 0}, {-1, 3, 0}, {1, 1.5f, 0}, {4, 2.5f, 0}};
  l->startWidth = 0.5f;
  l->endWidth = 0.2f;
  // This line is textured; the plain one below has no texture and shows the blend between its
  // start and end colours instead.
  l->SetTexture(TestSprite("TestBeam"));
  GameObject* plain = h.world.CreateObject("Plain");
  auto* p = plain->AddComponent<LineRenderer>();
  p->positions = {{-4, -3, 0}, {-2, -2, 0}, {-4, -1, 0}};
  p->startColor = {1, 0.2f, 0.2f, 1};
  p->endColor = {0.2f, 0.2f, 1, 1};
  p->startWidth = p->endWidth = 0.25f;

  GameObject* mover = h.world.CreateObject("Mover");
  mover->transform().SetPosition({-1, -3, 0});
  auto* trail = mover->AddComponent<TrailRenderer>();
  trail->time = 1;
  trail->startWidth = 0.4f;
  trail->startColor = {1, 0.8f, 0.3f, 1};
  trail->endColor = {1, 0.2f, 0.1f, 0};

  GameObject* burst = h.world.CreateObject("Burst");
  burst->transform().SetPosition({2.5f, -1, 0});
  auto* ps = burst->AddComponent<ParticleSystem>();
  ps->looping = false;
  ps->rateOverTime = 0;
  // With the continuous rate at 0 and looping off, this burst of 40 at time 0 is the only source
  // of particles.
  ps->bursts = {{0, 40}};
  ps->lifetime = {0.8f, 1.2f};
  ps->speed = {1, 3};
  ps->size = {0.15f, 0.3f};
  ps->startColor = {1, 0.9f, 0.3f, 1};
  ps->endColor = {1, 0.3f, 0.1f, 0.3f};
  // Lifetime, speed and size are ranges, so without a fixed seed the picture could not be compared
  // between runs.
  ps->seed = 1234;
  // Restarted after the fields are set, so that the run being drawn starts with these values.
  ps->Stop(true, true);
  ps->Play();

  // 30 frames of 1/60 s make half a second, less than the trail's time of 1 and the shortest
  // particle lifetime of 0.8, so the shot catches both effects midway. The mover is placed before
  // each frame and travels 30 x 0.1 = 3 units in x, from -1 to 2, on a wavy path that bends the
  // trail.
  for (int i = 0; i < 30; ++i) {
    Vec3 at = mover->transform().position();
    mover->transform().SetPosition({at.x + 0.1f, at.y + 0.05f * std::sin(i * 0.5f) + 0.02f, 0});
    h.Frame();
  }
  EXPECT_TRUE(MatchesGolden("lines_trails_particles", Shot()));
}

TEST_F(GoldenTest, FogHidesTheWorldExceptRevealedAndVisibleInFogLayers) {
  h.world.layers().SetName(1, "FogOfWar");
  h.world.layers().SetName(2, "VisibleInFogMonster");
  AddCamera();
  Ground(-5, 5, -4, 4);
  AddSprite("TestHero", {0, -0.5f});
  AddSprite("TestHusk", {3.5f, 1.5f});
  // The shade and the husk stand about 3.6 and 3.8 units from the light, beyond 1.5 x 2 = 3. Their
  // layers are what differs: the shade's is the one that stays visible in the fog.
  AddSprite("TestShade", {-3.5f, 1}, 0, "shade")->gameObject()->SetLayer(2);
  GameObject* fog = h.world.CreateObject("Fog");
  fog->SetLayer(1);
  fog->AddComponent<FogOfWar>();
  GameObject* light = h.world.CreateObject("Vision");
  light->transform().SetPosition({0, 0, 0});
  light->AddComponent<FogRevealer>()->radius = 1.5f;
  light->transform().SetLocalScale({2, 2, 1});  // scale sets the hole's size
  h.Frame();
  EXPECT_TRUE(MatchesGolden("fog", Shot()));
}

// A fog light enough to show the ground would show the monsters in it too: those on its hidden
// layers fade with the light where they stand.
TEST_F(GoldenTest, FogHiddenLayersShowOnlyWhereTheRevealersLight) {
  h.world.layers().SetName(1, "FogOfWar");
  h.world.layers().SetName(3, "Monster");
  AddCamera();
  Ground(-5, 5, -4, 4);
  GameObject* fog = h.world.CreateObject("Fog");
  fog->SetLayer(1);
  auto* darkness = fog->AddComponent<FogOfWar>();
  darkness->color = {0.35f, 0.38f, 0.5f, 1};
  std::string error;
  // Without the hidden layer the cases below would prove nothing, so a refusal ends the test here
  // with its message.
  ASSERT_TRUE(darkness->SetHiddenLayers({"Monster"}, &error)) << error;
  GameObject* light = h.world.CreateObject("Vision");
  light->AddComponent<FogRevealer>()->radius = 2;
  h.Frame();
  // Reference for everything below: the same scene, fog and light with no husk in it, and the
  // number of draw calls that takes.
  platform::Image empty = Shot();
  int drawCalls = h.system->stats().drawCalls;

  SpriteRenderer* husk = AddSprite("TestHusk", {3.5f, 1.5f}, 5);
  husk->gameObject()->SetLayer(3);
  // Counts the pixels whose red, green or blue differ at all; alpha is left out. Only the bounds
  // of a are used, so both images must have the same size, as they do when they come from one
  // window.
  auto differing = [&](const platform::Image& a, const platform::Image& b) {
    int n = 0;
    for (int y = 0; y < a.height; ++y) {
      for (int x = 0; x < a.width; ++x) n += !std::equal(a.At(x, y), a.At(x, y) + 3, b.At(x, y));
    }
    return n;
  };
  // The light is at the origin with radius 2. The three places are about 3.8, 1.4 and 0 units away
  // from it.
  struct Case {
    Vec2 at;
    bool shows;
  };
  // Outside the light, on the soft edge, and in the middle of it.
  for (Case c : {Case{{3.5f, 1.5f}, false}, Case{{1.3f, 0.6f}, true}, Case{{0, 0}, true}}) {
    SCOPED_TRACE(::testing::Message() << "husk at " << c.at.x << ", " << c.at.y);
    husk->transform().SetPosition({c.at.x, c.at.y, 0});
    h.Frame();
    platform::Image shot = Shot();
    EXPECT_EQ(differing(shot, empty) > 0, c.shows);
    // The husk must not cost a draw call of its own, whether it is hidden, half lit or fully lit.
    EXPECT_EQ(h.system->stats().drawCalls, drawCalls);
  }
  // The same husk on an ordinary layer is only darkened where it is not lit.
  husk->gameObject()->SetLayer(0);
  husk->transform().SetPosition({3.5f, 1.5f, 0});
  h.Frame();
  // In this place the first case found no differing pixel. Only the layer has changed, so it is
  // the hidden layer that made the husk vanish and not the fog's colour.
  EXPECT_GT(differing(Shot(), empty), 0);
}

TEST_F(GoldenTest, PixelPerfectUpscaleDoublesEveryAssetPixel) {
  // Twice the camera's 160 x 120 reference in both directions, which gives a zoom of exactly 2.
  RenderHarness big(320, 240);
  GameObject* go = big.world.CreateObject("Camera");
  auto* camera = go->AddComponent<Camera>();
  camera->referenceWidth = 160;
  camera->referenceHeight = 120;
  GameObject* hero = big.world.CreateObject("Hero");
  // Off the pixel grid on purpose: it snaps to whole assets pixels.
  hero->transform().SetPosition({0.51f, 0.02f, 0});
  hero->AddComponent<SpriteRenderer>()->SetSprite(TestSprite("TestHero"));
  big.Frame();
  platform::Image image;
  ASSERT_TRUE(big.system->ReadFrame(image));
  // Every assets pixel covers a 2x2 block of screen pixels.
  int broken = 0;
  // Steps from block to block. Both sides of the image are even, so x + 1 and y + 1 stay inside
  // it.
  for (int y = 0; y < image.height; y += 2) {
    for (int x = 0; x < image.width; x += 2) {
      const uint8_t* a = image.At(x, y);
      // The other three pixels of the block, each compared with the top left one in all four
      // channels.
      for (auto [dx, dy] : {std::pair{1, 0}, {0, 1}, {1, 1}}) {
        if (!std::equal(a, a + 4, image.At(x + dx, y + dy))) {
          ++broken;
          if (broken < 20) printf("%d,%d +%d,%d\n", x, y, dx, dy);
        }
      }
    }
  }
  EXPECT_EQ(broken, 0);
  // The block check above is exact. The golden comparison alone, by the limit given in
  // render_harness.h, would let 153 of the 76800 pixels differ.
  EXPECT_TRUE(MatchesGolden("pixel_perfect", image));
}

// Queues two lines of text each frame, as the UI does.
class ScriptSampleLabel : public Component {
  ENGINE_COMPONENT(ScriptSampleLabel, Component)
 public:
  // The queue is emptied every frame, so the text has to be queued again in each Update to stay on
  // screen.
  void Update() override {
    ScreenDraw& screen = gameObject()->world().GetSystem<RenderSystem>()->screen();
    const TextStyle style{.fontSize = 18, .wrap = false};
    // The two boxes span 40 to 68 and 8 to 36, so the lines cannot overlap and both fit the 72
    // pixel high window of the test below.
    screen.DrawText("Zażółć gęślą · Duraklatıldı Şİ", {4, 40, 312, 28}, style);
    screen.DrawText("Пауза Παύση 暂停 一時停止 일시", {4, 8, 312, 28}, style);
  }
};

// Latin with its accents, Cyrillic, Greek and CJK in one line: each script from its own font, on
// one baseline, with no replacement boxes.
TEST_F(GoldenTest, TextOfEveryScriptSitsOnOneBaseline) {
  RenderHarness wide(320, 72);
  wide.world.CreateObject("Camera")->AddComponent<Camera>()->backgroundColor = {0, 0, 0, 1};
  wide.world.CreateObject("Label")->AddComponent<ScriptSampleLabel>();
  wide.Frame();
  platform::Image image;
  ASSERT_TRUE(wide.system->ReadFrame(image));
  EXPECT_TRUE(MatchesGolden("text_scripts", image));
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// Compares the drawn sprite with its source pixels, without a stored picture. The camera keeps its
// default reference size, and the positions below hold only if that gives one screen pixel per
// sprite pixel in a 64 x 64 window.
TEST(SpritePixels, OneToOneDrawShowsTheFrameExactly) {
  test::RenderHarness h(64, 64);
  GameObject* go = h.world.CreateObject("Camera");
  go->AddComponent<Camera>()->backgroundColor = {0, 0, 0, 1};
  Sprite* hero = TestSprite("TestHero");
  GameObject* obj = h.world.CreateObject("Hero");
  obj->AddComponent<SpriteRenderer>()->SetSprite(hero);
  h.Frame();
  platform::Image image;
  ASSERT_TRUE(h.system->ReadFrame(image));
  // The pivot (8, 0) sits on the screen centre (32, 32): the frame spans x 24..39, rows 16..31.
  const platform::Image& frame = hero->frames[0].pixels;
  int wrong = 0;
  for (int y = 0; y < frame.height; ++y) {
    for (int x = 0; x < frame.width; ++x) {
      const uint8_t* want = frame.At(x, y);
      // 24 is 32 - 8, the centre less the pivot's x. Rows count downwards and the pivot is on the
      // frame's bottom edge, so its 16 rows start at 32 - 16 = 16.
      const uint8_t* got = image.At(24 + x, 16 + y);
      // Only fully opaque pixels show their own colour; others would be mixed with the black
      // background.
      if (want[3] == 255 && !std::equal(want, want + 3, got)) {
        ++wrong;
        if (wrong < 10)
          printf("%d,%d want %d %d %d got %d %d %d\n", x, y, want[0], want[1], want[2], got[0],
                 got[1], got[2]);
      }
    }
  }
  EXPECT_EQ(wrong, 0);
}

}  // namespace
}  // namespace engine
