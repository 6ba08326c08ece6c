#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/platform/preferences.h"
#include "game/localisation/language_setter.h"
#include "game/localisation/localization_system.h"
#include "tests/support/test_environment.h"

namespace corvel::app {
namespace {

struct Outcome {
  int status = -1;
  std::string output;
};

// Plays the game binary headless for a few frames of the battle with a data folder of its own.
Outcome Play(const std::filesystem::path& dataDir, const std::string& language) {
  const std::string command = std::string(CORVEL_GAME_BINARY) +
                              " --headless --scene Battle --frames 30 --data-dir '" +
                              dataDir.string() + "' --language '" + language + "' 2>&1";
  Outcome outcome;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return outcome;
  char buffer[512];
  while (size_t read = fread(buffer, 1, sizeof buffer, pipe)) outcome.output.append(buffer, read);
  const int status = pclose(pipe);
  outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return outcome;
}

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
    const std::filesystem::path dataDir = testing::IsolatedDataFolder() / "language-option";
    std::filesystem::remove_all(dataDir);
    std::filesystem::create_directories(dataDir);
    const std::filesystem::path prefsFile = dataDir / engine::Preferences::kFileName;
    {
      engine::Preferences stored(prefsFile);
      stored.SetInt(LanguageSetter::kPrefsKey, static_cast<int>(Language::English));
      ASSERT_TRUE(stored.Save());
    }
    const Outcome outcome = Play(dataDir, c.code);
    EXPECT_EQ(outcome.status, c.status) << outcome.output;
    EXPECT_NE(outcome.output.find(c.output), std::string::npos) << outcome.output;
    EXPECT_EQ(engine::Preferences(prefsFile).GetInt(LanguageSetter::kPrefsKey, -1),
              static_cast<int>(Language::English));
  }
}

}  // namespace
}  // namespace corvel::app
