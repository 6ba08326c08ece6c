/*
 * Checks how a table of layer pairs is read and what it then does to contacts. The parsing and
 * loading tests resolve layer names through a world's layer table, then ask the matrix about pairs
 * by layer index. The last test goes further: it installs a matrix in the physics system, steps
 * overlapping bodies and reads both their positions and the logged callbacks. Failures are
 * expected to come back as a false result plus messages in the caller's list.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/data/project_settings.h"
#include "engine/log/log.h"
#include "engine/physics/layer_matrix.h"
#include "tests/engine/physics/physics_fixture.h"

namespace physics_test {
namespace {

using engine::LayerMatrix;

using LayerMatrixTest = PhysicsTest;

TEST_F(LayerMatrixTest, ParsesPairsByLayerName) {
  auto json = nlohmann::json::parse(R"({
    "push": [["Monster", "Monster"], ["Player", "Wall"]],
    "touch": [["Bullet", "Monster"]]
  })");
  LayerMatrix m;
  std::vector<std::string> errors;
  ASSERT_TRUE(LayerMatrix::Parse(json, "matrix.json", world.layers(), m, errors));
  EXPECT_TRUE(errors.empty());
  int monster = Layer("Monster"), bullet = Layer("Bullet"), player = Layer("Player"),
      wall = Layer("Wall");
  EXPECT_TRUE(m.Pushes(monster, monster));
  EXPECT_TRUE(m.Touches(wall, player));  // a pushing pair touches, both ways round
  EXPECT_TRUE(m.Pushes(wall, player));
  // The file lists this pair as Bullet, Monster and only under "touch", so asking it the other way
  // round must work, while pushing must stay off.
  EXPECT_TRUE(m.Touches(monster, bullet));
  EXPECT_FALSE(m.Pushes(monster, bullet));
  EXPECT_FALSE(m.Touches(player, bullet));  // listed nowhere
}

TEST_F(LayerMatrixTest, ReportsEveryProblemAndKeepsTheOldMatrix) {
  // The error text is only the start of the expected message; what follows it is left free.
  struct Case {
    const char* json;
    const char* error;
  };
  const Case cases[] = {
      {R"({"push": [["Monster", "Monstr"]]})", "matrix.json: push[0]: unknown layer 'Monstr'"},
      {R"({"touch": [["Bullet"]]})", "matrix.json: touch[0]: expects a pair of layer names"},
      {R"({"touch": "Bullet"})", "matrix.json: touch: expects a list of layer name pairs"},
      {R"({"pull": []})", "matrix.json: pull: unknown key (known: touch, push)"},
      {R"([1, 2])", "matrix.json: expects an object"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    // Starting from an empty matrix lets the last comparison catch a pair that slipped in from a
    // failed parse.
    LayerMatrix m = LayerMatrix::Empty();
    std::vector<std::string> errors;
    EXPECT_FALSE(LayerMatrix::Parse(nlohmann::json::parse(c.json), "matrix.json", world.layers(), m,
                                    errors));
    // Must be an ASSERT: it leaves the test before errors[0] would be read from an empty list.
    ASSERT_EQ(errors.size(), 1u);
    // rfind with position 0 can match only at the very beginning, so this is a "starts with"
    // check.
    EXPECT_EQ(errors[0].rfind(c.error, 0), 0u) << errors[0];
    EXPECT_EQ(m, LayerMatrix::Empty());
  }
}

TEST_F(LayerMatrixTest, LoadsAFileAndLogsItsProblems) {
  auto dir = std::filesystem::temp_directory_path() / "corvel_layer_matrix_test";
  std::filesystem::create_directories(dir);
  auto good = dir / "good.json";
  // The unnamed stream dies at the end of the statement, which flushes and closes the file before
  // Load reads it.
  std::ofstream(good) << R"({"touch": [["Bullet", "Monster"]]})";
  auto bad = dir / "bad.json";
  std::ofstream(bad) << R"({"touch": [["Bullet", "Ghost"]]})";
  LayerMatrix m = LayerMatrix::Empty();
  std::vector<std::string> errors;
  EXPECT_TRUE(LayerMatrix::Load(good, world.layers(), m, errors));
  EXPECT_TRUE(m.Touches(Layer("Bullet"), Layer("Monster")));
  // Created before the failing loads, so that their messages can be looked up in it.
  engine::LogCapture capture;
  EXPECT_FALSE(LayerMatrix::Load(bad, world.layers(), m, errors));
  EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "unknown layer 'Ghost'"));
  EXPECT_FALSE(LayerMatrix::Load(dir / "missing.json", world.layers(), m, errors));
  EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "missing.json: cannot open"));
  // A failed EXPECT doesn't leave the test, so the directory is still removed then.
  std::filesystem::remove_all(dir);
}

// The game's matrix file loads against the layer names of the game's project settings.
TEST_F(LayerMatrixTest, TheContentMatrixLoads) {
  // A world of its own, because the fixture names only six layers and the checks below also need
  // VisibleInFogMonster, Pick and PlayerPick from the project settings.
  engine::World game;
  std::vector<std::string> settingsErrors;
  engine::LoadProjectSettings(game, CORVEL_CONTENT_DIR, settingsErrors);
  // The streamed text is evaluated only on failure, when the list has a first entry.
  ASSERT_TRUE(settingsErrors.empty()) << settingsErrors[0];
  LayerMatrix m;
  std::vector<std::string> errors;
  ASSERT_TRUE(
      LayerMatrix::Load(CORVEL_CONTENT_DIR "/physics/layer_matrix.json", game.layers(), m, errors))
      << (errors.empty() ? "" : errors[0]);
  auto layer = [&](const char* n) { return game.layers().NameToLayer(n); };
  EXPECT_TRUE(m.Pushes(layer("Monster"), layer("Monster")));
  EXPECT_TRUE(m.Pushes(layer("Player"), layer("VisibleInFogMonster")));
  EXPECT_TRUE(m.Pushes(layer("Player"), layer("Wall")));
  EXPECT_TRUE(m.Touches(layer("Bullet"), layer("Monster")));
  EXPECT_FALSE(m.Pushes(layer("Bullet"), layer("Monster")));
  EXPECT_FALSE(m.Touches(layer("Bullet"), layer("Player")));
  EXPECT_TRUE(m.Touches(layer("Pick"), layer("PlayerPick")));
}

// In the world: pairs that touch report, pairs that push also separate, the rest do nothing.
TEST_F(LayerMatrixTest, DecidesContactsAndPushing) {
  LayerMatrix m = LayerMatrix::Empty();
  m.SetPush(Layer("Monster"), Layer("Monster"), true);
  m.SetTouch(Layer("Bullet"), Layer("Monster"), true);
  physics->SetLayerMatrix(m);
  // All four overlap at the start: the monsters' centres are 0.5 apart with radii summing to 1,
  // and the bullet and the hero each lie closer to m1 than their radii sum of 0.8.
  GameObject* m1 = Ball("m1", {0, 0}, 0.5f, BodyType::Dynamic, "Monster");
  GameObject* m2 = Ball("m2", {0.5f, 0}, 0.5f, BodyType::Dynamic, "Monster");
  GameObject* bullet = Ball("bullet", {0, 0.5f}, 0.3f, BodyType::Kinematic, "Bullet");
  GameObject* hero = Ball("hero", {0.2f, -0.5f}, 0.3f, BodyType::Dynamic, "Player");
  Log(bullet, "b");
  Log(hero, "h");
  Step();
  // Pushed apart until the distance equals the sum of the radii, 0.5 + 0.5.
  EXPECT_NEAR(m2->transform().position().x - m1->transform().position().x, 1.0f, 1e-4f);
  // Compared exactly: a pair that only touches must not move the bullet at all.
  EXPECT_EQ(bullet->transform().position().y, 0.5f);
  bool hitM1 = std::find(events.begin(), events.end(), "b.CollisionEnter m1") != events.end();
  EXPECT_TRUE(hitM1);
  // The hero's entries would start with its label "h."; Player is in no pair, so there must be
  // none despite the overlap.
  for (const std::string& e : events) EXPECT_EQ(e.rfind("h.", 0), std::string::npos) << e;
  EXPECT_EQ(hero->transform().position().y, -0.5f);

  // Layers are read every step: the hero turned into a monster is pushed. (The monsters keep
  // still: being pushed apart gave them speed.)
  m1->GetComponent<Rigidbody2D>()->SetVelocity({});
  m2->GetComponent<Rigidbody2D>()->SetVelocity({});
  hero->SetLayer(Layer("Monster"));
  Step();
  // The hero lies below the monsters, which sit at y = 0, so being pushed away lowers its y.
  EXPECT_LT(hero->transform().position().y, -0.5f);
}

}  // namespace
}  // namespace physics_test
