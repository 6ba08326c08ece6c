#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/log/log.h"
#include "engine/object/game_object.h"
#include "engine/platform/data_folder.h"
#include "engine/ui/canvas_group.h"
#include "game/battle/game_controller.h"
#include "game/battle/points_tracker.h"
#include "game/core/cd_data.h"
#include "game/core/object_pooler.h"
#include "game/localisation/language_setter.h"
#include "game/localisation/localization_system.h"
#include "game/player/health.h"
#include "game/player/player_controller.h"
#include "game/progression/loadout/loadout.h"
#include "game/progression/save/save_system.h"
#include "game/progression/unlock/unlockable.h"
#include "game/progression/unlock/unlockables_manager.h"
#include "game/services/sdk_style.h"
#include "game/title/difficulty_controller.h"
#include "game/title/init_state.h"
#include "game/title/loadout_select_state.h"
#include "game/ui/menu/loadout_menus.h"
#include "game/ui/menu/panel.h"
#include "tests/game/title/title_fixture.h"
#include "tests/support/test_environment.h"

namespace corvel::TitleScreen {
namespace {

using test::TitleWorld;

bool SaveWritten() { return std::filesystem::exists(SaveSystem::FilePath()); }
void ForgetSave() { std::filesystem::remove(SaveSystem::FilePath()); }

// Behind the cover the services start, the start-up step runs once, and the main menu opens
// 0.5 s after it with the cover gone.
TEST(TitleFlow, StartsBehindTheCoverAndOpensTheMainMenuHalfASecondAfterStartUp) {
  corvel::testing::IsolatedDataFolder();
  TitleWorld title;
  title.Frames(2);
  EXPECT_EQ(title.titleState(), "InitState");
  auto* init = title.title()->GetState<InitState>();
  ASSERT_EQ(init->startUps(), 1);
  EXPECT_TRUE(SDKStyle::started());
  EXPECT_TRUE(title.title()->screenCover->gameObject()->activeSelf());
  title.Seconds(InitState::kMainMenuDelay - 0.1);
  EXPECT_EQ(title.titleState(), "InitState");
  title.Seconds(0.15);
  EXPECT_EQ(title.titleState(), "TitleMainMenuState");
  EXPECT_FALSE(title.title()->screenCover->gameObject()->activeSelf());
  EXPECT_EQ(init->startUps(), 1);
  title.Seconds(0.5);
  EXPECT_TRUE(title.title()->mainMenuPanel->shown());
  EXPECT_TRUE(title.title()->titlePanel->shown());
}

// The start-up hands the save to its screens: the points, the heroes unlocked, the Darkness levels
// unlocked; leaving the loadout writes them back, one flag per hero of the list.
TEST(TitleFlow, TheStartUpHandsTheSaveToTheListsAndLeavingTheLoadoutWritesThemBack) {
  corvel::testing::IsolatedDataFolder();
  {
    std::ofstream file(SaveSystem::FilePath());
    file << R"({"points":700,"characterUnlocks":{"unlocks":[true,true]},"difficultyUnlocked":3})";
  }
  TitleWorld title;
  title.OpenMainMenu();
  TitleScreenController* c = title.title();
  EXPECT_EQ(Core::PointsTracker::pts(), 700);
  const std::vector<engine::Ref<Unlockable>>& heroes = c->characterUnlocker->unlockables;
  ASSERT_EQ(heroes.size(), 7u);
  EXPECT_FALSE(heroes[0]->IsLocked());
  EXPECT_FALSE(heroes[1]->IsLocked());
  EXPECT_TRUE(heroes[2]->IsLocked());
  EXPECT_EQ(c->difficultyController->maxDifficulty(), 3);
  title.OpenModeSelect();
  SaveData written;
  std::ifstream file(SaveSystem::FilePath());
  const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  ASSERT_EQ(SaveData::FromJson(text, written), "");
  EXPECT_EQ(written.points, 700);
  EXPECT_EQ(written.characterUnlocks.unlocks,
            (std::vector<bool>{true, true, false, false, false, false, false}));
  EXPECT_EQ(written.difficultyUnlocked, 3);
}

// Play, Back and Runes each leave the loadout screen, and each writes the save.
TEST(TitleFlow, EveryExitFromTheLoadoutScreenWritesTheSave) {
  corvel::testing::IsolatedDataFolder();
  TitleWorld title;
  title.OpenMainMenu();
  ForgetSave();
  title.OpenModeSelect();
  EXPECT_TRUE(SaveWritten()) << "Play";
  ForgetSave();
  title.Press(title.title()->modeSelectBackButton);
  ASSERT_EQ(title.titleState(), "LoadoutSelectState");
  EXPECT_FALSE(SaveWritten()) << "entering writes nothing";
  title.Seconds(0.3);
  title.Press(title.title()->runesButton);
  ASSERT_EQ(title.titleState(), "RuneMenuState");
  EXPECT_TRUE(SaveWritten()) << "Runes";
  ForgetSave();
  title.Press(title.title()->runeConfirmButton);
  title.Seconds(0.3);
  title.Press(title.title()->loadoutBackButton);
  ASSERT_EQ(title.titleState(), "TitleMainMenuState");
  EXPECT_TRUE(SaveWritten()) << "Back";
}

// The rune menu's confirm returns to the loadout, which takes input again only once its 0.2 s
// show delay has passed.
TEST(TitleFlow, TheLoadoutTakesInputAgainOnlyAfterItsShowDelayOnReturningFromTheRunes) {
  corvel::testing::IsolatedDataFolder();
  TitleWorld title;
  title.OpenMainMenu();
  title.Press(title.title()->startButton);
  title.Seconds(0.3);
  title.Press(title.title()->runesButton);
  UI::Panel* loadout = title.title()->selectPanel.Get();
  ASSERT_EQ(title.titleState(), "RuneMenuState");
  EXPECT_FALSE(loadout->interactable());
  EXPECT_TRUE(title.title()->runeMenuPanel->shown());
  title.Press(title.title()->runeConfirmButton);
  ASSERT_EQ(title.titleState(), "LoadoutSelectState");
  EXPECT_FALSE(title.title()->runeMenuPanel->shown());
  title.Seconds(LoadoutSelectState::kShowDelay - 0.1);
  EXPECT_FALSE(loadout->interactable());
  title.Seconds(0.15);
  EXPECT_TRUE(loadout->interactable());
}

// Options open over the title; the language list replaces it, and a language's button sets that
// language and returns to the main menu with the title shown again.
TEST(TitleFlow, OptionsOpenOverTheTitleAndALanguageButtonReturnsToTheMainMenu) {
  corvel::testing::IsolatedDataFolder();
  LanguageSetter::ClearRunChoice();
  TitleWorld title;
  title.OpenMainMenu();
  TitleScreenController* c = title.title();
  title.Press(c->optionsButton);
  ASSERT_EQ(title.titleState(), "OptionsMenuState");
  EXPECT_TRUE(c->optionsMenuPanel->shown());
  EXPECT_TRUE(c->titlePanel->shown());
  EXPECT_FALSE(c->mainMenuPanel->shown());
  title.Seconds(0.3);
  title.Press(c->languageButton);
  ASSERT_EQ(title.titleState(), "LangaugeState");
  EXPECT_FALSE(c->optionsMenuPanel->shown());
  EXPECT_FALSE(c->titlePanel->shown());
  EXPECT_TRUE(c->languageMenuPanel->shown());
  ASSERT_EQ(c->changeLanguageButtons.size(),
            static_cast<size_t>(LocalizationSystem::kLanguageCount));
  title.Seconds(0.3);
  title.Press(c->changeLanguageButtons[static_cast<int>(Language::Japanese)]);
  EXPECT_EQ(LocalizationSystem::language, Language::Japanese);
  ASSERT_EQ(title.titleState(), "TitleMainMenuState");
  EXPECT_FALSE(c->languageMenuPanel->shown());
  title.Seconds(0.5);
  EXPECT_TRUE(c->titlePanel->shown());
  EXPECT_TRUE(c->mainMenuPanel->shown());
  title.Press(c->optionsButton);
  title.Seconds(0.3);
  title.Press(c->optionsBackButton);
  EXPECT_EQ(title.titleState(), "TitleMainMenuState");
}

// When the services cannot start (a folder stands where the telemetry file goes) the bridge
// answers once, with the failure and why, and the title still reaches its main menu.
TEST(TitleFlow, AFailedServicesStartIsReportedOnceAndTheTitleGoesOn) {
  const std::filesystem::path folder = corvel::testing::IsolatedDataFolder() / "blocked";
  std::filesystem::create_directories(folder / SDKStyle::kSinkFileName);
  engine::platform::SetDataFolder(folder);
  SDKStyle::Shutdown();
  std::vector<std::pair<bool, std::string>> answers;
  {
    engine::LogCapture log;
    SDKStyle::Init(
        [&](bool started, std::string_view error) { answers.emplace_back(started, error); });
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "telemetry"));
  }
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_FALSE(answers[0].first);
  EXPECT_NE(answers[0].second.find(SDKStyle::kSinkFileName), std::string::npos);
  EXPECT_FALSE(SDKStyle::started());

  TitleWorld title;
  EXPECT_TRUE(title.RunUntil("TitleMainMenuState"));
  EXPECT_EQ(title.title()->GetState<InitState>()->startUps(), 1);
  EXPECT_FALSE(SDKStyle::started());
  engine::platform::SetDataFolder(corvel::testing::IsolatedDataFolder());
}

// Started once since launch, the bridge answers every later start at once, with success.
TEST(TitleFlow, TheServicesStartOnceAndAnswerAtOnceAfterwards) {
  corvel::testing::IsolatedDataFolder();
  SDKStyle::Shutdown();
  int calls = 0;
  SDKStyle::Init([&](bool started, std::string_view error) {
    ++calls;
    EXPECT_TRUE(started);
    EXPECT_TRUE(error.empty());
  });
  SDKStyle::Init([&](bool started, std::string_view) { calls += started ? 10 : 100; });
  EXPECT_EQ(calls, 11);
  EXPECT_TRUE(std::filesystem::exists(SDKStyle::SinkPath()));
  SDKStyle::Shutdown();
}

// Title, loadout, mode, battle, giving up, quitting, and the title again: the battle plays the
// map chosen, the start-up step runs once on the way back, and the pooler made at launch serves
// both battles without the shared clock running fast.
TEST(TitleFlow, ARoundFromTheTitleThroughABattleBackToTheTitleAndIntoBattleAgain) {
  corvel::testing::IsolatedDataFolder();
  TitleWorld title;
  title.OpenMainMenu();
  ObjectPooler* pooler = ObjectPooler::SharedInstance;
  ASSERT_NE(pooler, nullptr);
  for (int visit = 0; visit < 2; ++visit) {
    SCOPED_TRACE(visit);
    title.OpenModeSelect();
    const MapData* chosen = title.title()->modeSelectMenu->toggledData();
    ASSERT_NE(chosen, nullptr);
    title.Press(title.title()->modeSelectStartButton);
    EXPECT_EQ(title.titleState(), "WaitToLoadIntoBattleState");
    EXPECT_EQ(SelectedMap::MapData, chosen);
    ASSERT_TRUE(title.RunUntil("CombatState", 10, true));
    EXPECT_EQ(ObjectPooler::SharedInstance, pooler);
    std::vector<ObjectPooler*> poolers;
    title.world.FindAllOfType(poolers, true);
    EXPECT_EQ(poolers.size(), 1u);

    const int32_t before = CDData::time;
    title.Seconds(1);
    EXPECT_NEAR(CDData::time - before, 1000, 20);

    Player::PlayerController::Instance->playerHealth->HPChange(-1000);
    for (int guard = 0; guard < 60 * 10; ++guard) {
      engine::Button* quit = title.controller()->quitToTitleButton.Get();
      if (quit && quit->IsInteractable() && quit->gameObject()->activeInHierarchy()) break;
      title.Frames();
    }
    title.Seconds(0.5);
    title.Press(title.controller()->quitToTitleButton);
    ASSERT_TRUE(title.RunUntil("TitleMainMenuState", 10));
    EXPECT_EQ(title.world.activeSceneName(), "TitleScreen");
    EXPECT_EQ(title.title()->GetState<InitState>()->startUps(), 1);
    EXPECT_EQ(ObjectPooler::SharedInstance, pooler);
    title.Seconds(0.5);
  }
  EXPECT_EQ(engine::Log::ErrorCount(), 0);
}

}  // namespace
}  // namespace corvel::TitleScreen
