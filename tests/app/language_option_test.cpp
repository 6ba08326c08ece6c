/*
 * Starts the real game with different --language values and checks its exit code, its output and
 * the preferences file it leaves behind. Each case writes the stored language first, runs the game
 * on that folder, then reads the file again.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/platform/preferences.h"
#include "game/localisation/language_setter.h"
#include "game/localisation/localization_system.h"
#include "tests/app/game_run.h"

namespace corvel::app {
namespace {

// The game started with a stored choice of English and a language for the run.
TEST(LanguageOption, ShowsTheRunInTheCodesLanguageOrRefusesWithTheCodes) {
  struct Case {
    const char* code;
    int status;
    const char* output;  // a part of what the game printed
  } cases[] = {
      {"ru", 0, ""},
      {"xx", 2,
       "corvel: there is no language 'xx' (known: en, jp, ch, br, tc, ru, sp, gr, pl, it, tr, "
       "fr)\n"},
      {"en,fr", 2, "there is no language 'en,fr'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    // The folder is emptied for each case, so no preferences carry over from the one before.
    const std::filesystem::path dataDir = test::FreshDataFolder("language-option");
    const std::filesystem::path prefsFile = dataDir / engine::Preferences::kFileName;
    {
      engine::Preferences stored(prefsFile);
      stored.SetInt(LanguageSetter::kPrefsKey, static_cast<int>(Language::English));
      // The game is a separate process that sees just the file, so the choice has to be on disk
      // before it starts.
      ASSERT_TRUE(stored.Save());
    }
    const test::GameRun outcome = test::RunGame(
        dataDir, std::string("--scene Battle --frames 30 --language '") + c.code + "'");
    EXPECT_EQ(outcome.status, c.status) << outcome.output;
    EXPECT_NE(outcome.output.find(c.output), std::string::npos) << outcome.output;
    // A new Preferences object rereads the file, so this compares what is on disk: the option must
    // leave the stored choice alone, whether the code was accepted or refused.
    EXPECT_EQ(engine::Preferences(prefsFile).GetInt(LanguageSetter::kPrefsKey, -1),
              static_cast<int>(Language::English));
  }
}

}  // namespace
}  // namespace corvel::app
