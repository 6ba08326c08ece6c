/*
 * Feeds argument lists straight to ParseCommandLine, without starting the game, and checks the
 * result it returns. That result carries an error text and the parsed options, and an empty error
 * means the list was accepted. One test covers the general options, one the refusals and one the
 * loadout; they share no state.
 */
#include <gtest/gtest.h>

#include "app/command_line.h"

using corvel::app::ParseCommandLine;

TEST(CommandLine, ReadsEveryOption) {
  auto r = ParseCommandLine({"--headless", "--seed",    "7",        "--data-dir",   "/tmp/x",
                             "--scene",    "Battle",    "--frames", "600",          "--seconds",
                             "2.5",        "--summary", "-",        "--autoplay",   "--runs",
                             "3",          "--speed",   "4",        "--memory-log", "m.jsonl",
                             "--language", "fr"});
  // Must stop the test on failure: the optional values below are dereferenced, which is undefined
  // when they were never set.
  ASSERT_TRUE(r.error.empty()) << r.error;
  EXPECT_TRUE(r.options.headless);
  EXPECT_EQ(*r.options.seed, 7u);
  EXPECT_EQ(r.options.dataDir, "/tmp/x");
  EXPECT_EQ(r.options.scene, "Battle");
  EXPECT_EQ(*r.options.frames, 600);
  EXPECT_DOUBLE_EQ(*r.options.seconds, 2.5);
  EXPECT_EQ(r.options.summaryPath, "-");
  EXPECT_TRUE(r.options.autoplay);
  EXPECT_EQ(r.options.runs, 3);
  EXPECT_DOUBLE_EQ(r.options.speed, 4);
  EXPECT_EQ(r.options.memoryLogPath, "m.jsonl");
  EXPECT_EQ(r.options.language, "fr");
}

// Messages are compared whole, so rewording one in the parser means changing its row here. The
// difficulty rows sit just outside the range: 16 is one above the top and -1 one below 0, while
// the next test shows 15 accepted.
TEST(CommandLine, BadArgumentsSayWhatIsWrong) {
  struct Case {
    std::vector<std::string> args;
    const char* message;
  } cases[] = {
      {{"--frames"}, "--frames needs a value"},
      {{"--frames", "-3"}, "--frames expects a whole number of zero or more, not '-3'"},
      {{"--seed", "abc"}, "--seed expects a whole number of zero or more, not 'abc'"},
      {{"--seconds", "nan"}, "--seconds expects a number of zero or more, not 'nan'"},
      {{"--seconds", "1.5x"}, "--seconds expects a number of zero or more, not '1.5x'"},
      {{"--fly"}, "unknown argument '--fly'"},
      {{"--map"}, "--map needs a value"},
      {{"--gun", ""}, "--gun expects an asset name"},
      {{"--difficulty", "16"}, "--difficulty expects a whole number from 0 to 15, not '16'"},
      {{"--difficulty", "-1"}, "--difficulty expects a whole number from 0 to 15, not '-1'"},
      {{"--difficulty", "2.5"}, "--difficulty expects a whole number from 0 to 15, not '2.5'"},
      {{"--runs", "0"}, "--runs expects a whole number of one or more, not '0'"},
      {{"--speed", "0"}, "--speed expects a number above 0 and up to 100, not '0'"},
      {{"--speed", "inf"}, "--speed expects a number above 0 and up to 100, not 'inf'"},
      {{"--memory-log", ""}, "--memory-log expects a file name"},
      {{"--language"}, "--language needs a value"},
      {{"--language", ""}, "--language expects a language code"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ParseCommandLine(c.args).error, c.message);
  }
}

TEST(CommandLine, ReadsTheLoadout) {
  auto r = ParseCommandLine(
      {"--map", "TrainingYard", "--gun", "ShotgunData", "--hero", "Mirel", "--difficulty", "15"});
  ASSERT_TRUE(r.error.empty()) << r.error;
  EXPECT_EQ(r.options.map, "TrainingYard");
  EXPECT_EQ(r.options.gun, "ShotgunData");
  EXPECT_EQ(r.options.hero, "Mirel");
  EXPECT_EQ(*r.options.difficulty, 15);
  // Without the option the difficulty stays unset instead of becoming 0, which is itself a level
  // in the accepted range.
  EXPECT_FALSE(ParseCommandLine({}).options.difficulty);
}
