#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/app/game_run.h"

namespace corvel::app {
namespace {

using test::FreshDataFolder;
using test::RunGame;

std::vector<std::string> Keys(const nlohmann::ordered_json& object) {
  std::vector<std::string> keys;
  for (const auto& [key, value] : object.items()) keys.push_back(key);
  return keys;
}

// Two autoplay runs on the short map, each retried: both are listed with the loadout they were
// given, the last one's figures are those the summary stands on, and the points are their scores.
TEST(RunSummaryRuns, ListsEveryRunEndedWithItsLoadoutAndFigures) {
  const test::GameRun run =
      RunGame(FreshDataFolder("runs-two"),
              "--autoplay --runs 2 --seed 3 --map TrainingYard --gun ShotgunData --difficulty 1");
  ASSERT_EQ(run.status, 0) << run.output;
  ASSERT_TRUE(run.summary.is_object()) << run.output;
  const nlohmann::ordered_json& runs = run.summary["runs"];
  ASSERT_EQ(runs.size(), 2u) << run.summaryText;
  long long scores = 0;
  for (const nlohmann::ordered_json& ended : runs) {
    const std::vector<std::string> expected{
        "hero", "gun", "map", "difficulty", "result", "timeSurvived", "kills", "level", "score"};
    EXPECT_EQ(Keys(ended), expected);
    EXPECT_EQ(ended["hero"], "Mirel");
    EXPECT_EQ(ended["gun"], "ShotgunData");
    EXPECT_EQ(ended["map"], "TrainingYard");
    EXPECT_EQ(ended["difficulty"], 1);
    EXPECT_TRUE(ended["result"] == "survived" || ended["result"] == "died") << ended;
    scores += ended["score"].get<long long>();
  }
  // Taken as the last run's battle was left by its retry.
  EXPECT_EQ(run.summary["scene"], "Battle");
  EXPECT_EQ(run.summary["state"], "TransitionToRetryState");
  for (const char* figure : {"result", "timeSurvived", "kills", "level", "score"}) {
    EXPECT_EQ(runs[1][figure], run.summary[figure]) << figure;
  }
  EXPECT_EQ(run.summary["points"], scores);
  EXPECT_EQ(run.summary["errors"], 0);
}

// Without the autoplay player the hero stands still until it falls, and the program closes on
// the result screen: that run is listed. One still being fought is not.
TEST(RunSummaryRuns, ListsTheRunClosedOnItsResultScreenButNotOneStillFought) {
  struct Case {
    const char* arguments;
    size_t runs;
  } cases[] = {
      {"--map TrainingYard --frames 120", 0},
      {"--map TrainingYard --hero Mirel", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments);
    const test::GameRun run = RunGame(FreshDataFolder("runs-closed"), c.arguments);
    ASSERT_EQ(run.status, 0) << run.output;
    ASSERT_TRUE(run.summary.is_object()) << run.output;
    ASSERT_EQ(run.summary["runs"].size(), c.runs) << run.summaryText;
    if (c.runs == 0) continue;
    const nlohmann::ordered_json& ended = run.summary["runs"][0];
    EXPECT_EQ(ended["result"], "died");
    EXPECT_EQ(ended["map"], "TrainingYard");
    EXPECT_EQ(ended["gun"], "RevolverData");  // the gun's own default
    EXPECT_EQ(ended["score"], run.summary["score"]);
    EXPECT_EQ(run.summary["state"], "PlayerDeadState");
  }
}

}  // namespace
}  // namespace corvel::app
