/*
 * Checks how fog light fades with distance, how several revealers combine at a point, and how a
 * fog component resolves layer names. The fade curve is tested alone first; the scene tests then
 * build revealers in a headless harness and ask its render system for the light at a point.
 */
#include <gtest/gtest.h>

#include "engine/object/game_object.h"
#include "engine/render/fog.h"
#include "tests/engine/render/render_harness.h"

namespace engine {
namespace {

using test::RenderHarness;

TEST(FogLight, IsFullInTheCoreThenFallsSmoothlyToNothingAtTheRim) {
  struct Case {
    float at;
    float light;
  };
  // 0.725 is the midpoint of 0.45 and 1, so half light there pins the middle of the edge.
  for (Case c : {Case{0, 1}, Case{0.4f, 1}, Case{0.725f, 0.5f}, Case{1, 0}, Case{1.5f, 0}}) {
    SCOPED_TRACE(c.at);
    EXPECT_NEAR(FogLight(c.at), c.light, 1e-4f);
  }
  // A gradient, not a step: it falls a little at every step across the edge.
  float previous = FogLight(0.45f);
  for (float at = 0.5f; at <= 1.0f; at += 0.05f) {
    float light = FogLight(at);
    EXPECT_LT(light, previous) << at;
    EXPECT_GT(previous - light, 0) << at;
    // A fall from 1 to 0 over eleven steps averages about 0.09, so 0.2 leaves room for a steeper
    // middle but rejects a hard cut.
    EXPECT_LT(previous - light, 0.2f) << at;
    previous = light;
  }
}

struct RevealerCase {
  Vec2 at;
  float radius;
  float scale;
  float intensity;
};

// Each call builds its own world, so revealers never leak between cases. No frame runs before the
// query, so the light must follow from the fields as just set.
float FogLightWith(std::initializer_list<RevealerCase> revealers, Vec2 point) {
  RenderHarness h(64, 64, true);
  for (const RevealerCase& r : revealers) {
    GameObject* go = h.world.CreateObject("Revealer");
    go->transform().SetPosition({r.at.x, r.at.y, 0});
    go->transform().SetLocalScale({r.scale, r.scale, 1});
    auto* revealer = go->AddComponent<FogRevealer>();
    revealer->radius = r.radius;
    revealer->intensity = r.intensity;
  }
  return h.system->FogLightAt(point);
}

TEST(FogLightAt, FollowsTheRevealersRadiiScalesAndIntensities) {
  struct Case {
    const char* what;
    std::initializer_list<RevealerCase> revealers;
    Vec2 point;
    float light;
  };
  // Distance counts relative to radius times scale: 1.45 / 2 = 0.725 gives half light, and two
  // such halves add up to 1.
  const Case cases[] = {
      {"no revealer", {}, {0, 0}, 0},
      {"the centre", {{{1, 1}, 2, 1, 1}}, {1, 1}, 1},
      {"half way across the edge", {{{0, 0}, 2, 1, 1}}, {1.45f, 0}, 0.5f},
      {"outside", {{{0, 0}, 2, 1, 1}}, {0, 2.5f}, 0},
      {"the scale widens the hole", {{{0, 0}, 2, 2, 1}}, {0, 2.5f}, FogLight(2.5f / 4)},
      {"a scale of zero closes it", {{{0, 0}, 2, 0, 1}}, {0, 0}, 0},
      {"a dim revealer", {{{0, 0}, 2, 1, 0.5f}}, {0, 0}, 0.5f},
      {"overlapping lights add up", {{{-1.45f, 0}, 2, 1, 1}, {{1.45f, 0}, 2, 1, 1}}, {0, 0}, 1},
      {"two halves make one", {{{0, 0}, 2, 1, 0.5f}, {{0, 0}, 2, 1, 0.5f}}, {0, 0}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_NEAR(FogLightWith(c.revealers, c.point), c.light, 1e-3f);
  }
}

TEST(FogOfWar, ReportsHiddenLayersItDoesNotKnow) {
  RenderHarness h(64, 64, true);
  h.world.layers().SetName(5, "Monster");
  auto* fog = h.world.CreateObject("Fog")->AddComponent<FogOfWar>();
  std::string error;
  EXPECT_FALSE(fog->SetHiddenLayers({"Monster", "Ghosts"}, &error));
  EXPECT_NE(error.find("unknown layer 'Ghosts'"), std::string::npos) << error;
  // The unknown name fails the call, yet the known one still takes effect.
  EXPECT_EQ(fog->hiddenMask(), LayerTable::MaskOf(5));
}

}  // namespace
}  // namespace engine
