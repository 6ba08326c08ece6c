#include <gtest/gtest.h>

#include "tests/app/game_run.h"

namespace corvel::app {
namespace {

// The game opens on the title; a scene or any part of a loadout on the command line skips the
// menus.
TEST(StartScene, TheTitleUnlessTheCommandLineNamesASceneOrALoadout) {
  struct Case {
    const char* arguments;
    const char* scene;
  } cases[] = {
      {"", "TitleScreen"},
      {"--autoplay", "TitleScreen"},
      {"--scene Battle", "Battle"},
      {"--map TrainingYard", "Battle"},
      {"--gun ShotgunData", "Battle"},
      {"--hero Mirel", "Battle"},
      {"--difficulty 0", "Battle"},
      {"--autoplay --hero Mirel", "Battle"},
      {"--scene Sandbox --map TrainingYard", "Sandbox"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments);
    const test::GameRun run = test::RunGame(test::FreshDataFolder("start-scene"),
                                            std::string("--frames 30 ") + c.arguments);
    ASSERT_EQ(run.status, 0) << run.output;
    ASSERT_TRUE(run.summary.is_object()) << run.output;
    EXPECT_EQ(run.summary["scene"], std::string(c.scene));
    EXPECT_EQ(run.summary["errors"], 0) << run.output;
  }
}

}  // namespace
}  // namespace corvel::app
