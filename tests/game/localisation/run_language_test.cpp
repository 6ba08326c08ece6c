/*
 * Checks a language chosen for one run against the one stored in the preferences. Each fixture
 * test starts with English saved on disk, plays a battle through a death and a retry, and reads
 * the pause menu's title before and after. Only when the battle is gone does it read the
 * preferences file again, to see which choice was kept. The run choice is static, so it survives
 * the retry and has to be cleared after each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "engine/platform/preferences.h"
#include "engine/ui/graphic.h"
#include "game/localisation/language_setter.h"
#include "game/localisation/localization_system.h"
#include "game/player/health.h"
#include "game/player/player_controller.h"
#include "tests/game/battle/run_end_fixture.h"

namespace corvel {
namespace {

using Core::test::BattleWorld;

// English is the stored choice, written to disk; the run may choose another language.
class RunLanguage : public ::testing::Test {
 protected:
  void SetUp() override {
    prefs().SetInt(LanguageSetter::kPrefsKey, static_cast<int>(Language::English));
    // Saved at once, so the file itself holds English and a later read of the disk has something
    // to compare with.
    ASSERT_TRUE(prefs().Save());
  }
  void TearDown() override {
    LanguageSetter::ClearRunChoice();
    prefs().DeleteKey(LanguageSetter::kPrefsKey);
    // Deleting changes only the values in memory, so a second save is needed to take the key out
    // of the file.
    prefs().Save();
    LocalizationSystem::language = Language::Chinese;
  }
  static engine::Preferences& prefs() { return engine::Preferences::Shared(); }
  // The choice as the preferences file on disk holds it.
  static int StoredOnDisk() {
    // Opens a second Preferences on the same file, so a choice that was set but not saved does not
    // show up here.
    return engine::Preferences(prefs().file()).GetInt(LanguageSetter::kPrefsKey, -1);
  }
  // The pause menu's title, as drawn in combat.
  static std::string PauseTitle(BattleWorld& battle) {
    // Leaves the game paused with the menu open, which is the state DieAndRetry starts from.
    battle.StartCombat();
    battle.Click("Canvas/HUD/PauseButton");
    engine::GameObject* title = battle.Find("Canvas/PauseMenu/Title");
    return title ? title->GetComponent<engine::Text>()->text : std::string();
  }
  static void DieAndRetry(BattleWorld& battle) {
    // The hero can only die and the run end once the game is no longer paused.
    battle.Click("Canvas/PauseMenu/ResumeButton");
    Player::PlayerController::Instance->playerHealth->HPChange(-1000);
    Core::test::WaitForResultButtons(battle);
    battle.Click("Canvas/RunEndPanel/Buttons/RetryButton");
    // Gives the retry time to lead back to the start of a battle.
    battle.Seconds(1.6);
    // A failure here leaves only this helper. The calling test goes on.
    ASSERT_EQ(battle.state(), "InitState");
  }
};

TEST_F(RunLanguage, WinsOverTheStoredChoiceThroughARetryAndIsNeverStored) {
  std::optional<Language> russian = LocalizationSystem::LanguageOfCode("ru");
  ASSERT_EQ(russian, Language::Russian);
  LanguageSetter::ChooseForRun(*russian);
  {
    BattleWorld battle;
    EXPECT_EQ(PauseTitle(battle), "Пауза");
    DieAndRetry(battle);
    EXPECT_EQ(PauseTitle(battle), "Пауза");
  }
  // Still English, so neither the run choice nor the retry wrote to the file.
  EXPECT_EQ(StoredOnDisk(), static_cast<int>(Language::English));
}

TEST_F(RunLanguage, AChoiceInTheGameReplacesItAndIsStored) {
  LanguageSetter::ChooseForRun(Language::Russian);
  {
    BattleWorld battle;
    auto* setter = battle.world.FindFirstOfType<LanguageSetter>();
    ASSERT_NE(setter, nullptr);
    // A choice made in the game drops the run choice. If it did not, the retry would bring Russian
    // back.
    setter->SetFR();
    EXPECT_EQ(PauseTitle(battle), "En pause");
    DieAndRetry(battle);
    EXPECT_EQ(PauseTitle(battle), "En pause");
  }
  EXPECT_EQ(StoredOnDisk(), static_cast<int>(Language::French));
}

// Codes are the table's column headers exactly; anything else names no language.
TEST(LanguageCodes, AreTheTablesColumnHeaders) {
  EXPECT_EQ(LocalizationSystem::KnownCodes(), "en, jp, ch, br, tc, ru, sp, gr, pl, it, tr, fr");
  // Covers the empty code, the header of the key column, a part of a code, a code in capitals and
  // a full name, so the match is exact and case matters.
  for (std::string_view code : {"", "key", "e", "EN", "english", "xx"}) {
    EXPECT_FALSE(LocalizationSystem::LanguageOfCode(code)) << code;
  }
  EXPECT_EQ(LocalizationSystem::LanguageOfCode("fr"), Language::French);
}

}  // namespace
}  // namespace corvel
