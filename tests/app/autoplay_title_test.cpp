#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/autoplay/autoplay_player.h"
#include "app/run_log.h"
#include "engine/time/random.h"
#include "engine/ui/toggle.h"
#include "game/battle/battle_summary.h"
#include "game/player/character_data.h"
#include "game/player/gun_data.h"
#include "game/player/health.h"
#include "game/player/player_controller.h"
#include "game/progression/loadout/loadout.h"
#include "game/progression/loadout/map_data.h"
#include "game/progression/unlock/unlockable.h"
#include "game/title/difficulty_controller.h"
#include "game/ui/menu/loadout_menus.h"
#include "tests/app/game_run.h"
#include "tests/game/title/title_fixture.h"

namespace corvel::app {
namespace {

using TitleScreen::test::TitleWorld;

// What one battle reached through the menus was started with.
struct Played {
  std::string hero;
  std::string gun;
  std::string map;
  int difficulty = 0;
  bool throughMenus = false;  // else a retry
};

// The game from its title with the autoplay player; each battle's hero falls as soon as it
// fights, so a run takes seconds.
struct TitleSession : TitleWorld {
  TitleSession(uint64_t seed, int runs) {
    Loadout::Clear();
    engine::Random::Seed(seed);
    player = world.AddSystem(std::make_unique<AutoplayPlayer>(world, *systems.input, runs));
  }

  // Plays until the program is asked to quit; `onTitle` runs once each time the main menu shows.
  void PlayOut(const std::function<void()>& onTitle = {}) {
    bool onMenu = false;
    bool fighting = false;
    bool throughMenus = false;
    for (int guard = 0; guard < 60 * 60 * 5 && !world.quitRequested(); ++guard) {
      const bool menu = titleState() == "TitleMainMenuState";
      if (menu && !onMenu && onTitle) onTitle();
      onMenu = menu;
      throughMenus = throughMenus || titleState() == "LoadoutSelectState";
      const bool combat = state() == "CombatState";
      if (combat && !fighting) {
        const engine::World& scene = world;
        played.push_back(
            {std::string(Core::PlayedHero()->name()), std::string(Core::PlayedGun(scene)->name()),
             std::string(Core::PlayedMap(scene)->name()), Loadout::difficultyLevel, throughMenus});
        throughMenus = false;
        Player::PlayerController::Instance->playerHealth->HPChange(-100000);
      }
      fighting = combat;
      Frames();
    }
  }

  AutoplayPlayer* player;
  std::vector<Played> played;
};

// From a fresh save only the starter hero and gun are unlocked: the player takes them through
// Play, the loadout and the mode screen, plays, and with its one run done goes back to the title,
// where the program is asked to quit once the main menu shows.
TEST(AutoplayThroughTheTitle, PlaysTheMenusIntoABattleAndEndsOnTheMainMenu) {
  TitleSession session(4, 1);
  const RunLog runs(session.world);
  session.PlayOut();
  ASSERT_TRUE(session.world.quitRequested());
  EXPECT_EQ(session.player->runsFinished(), 1);
  ASSERT_EQ(session.played.size(), 1u);
  EXPECT_EQ(session.played[0].hero, "Mirel");
  EXPECT_EQ(session.played[0].gun, "RevolverData");
  EXPECT_EQ(session.played[0].difficulty, 0);
  EXPECT_EQ(session.world.activeSceneName(), "TitleScreen");
  EXPECT_EQ(session.titleState(), "TitleMainMenuState");
  // The summary on the title: no battle state, the run listed, its score in the points.
  nlohmann::ordered_json summary;
  Core::BattleSummary(summary);
  runs.AddTo(summary);
  EXPECT_TRUE(summary["state"].is_null());
  ASSERT_EQ(summary["runs"].size(), 1u) << summary.dump();
  const nlohmann::ordered_json& run = summary["runs"][0];
  EXPECT_EQ(run["hero"], "Mirel");
  EXPECT_EQ(run["map"], session.played[0].map);
  EXPECT_EQ(run["result"], "died");
  EXPECT_EQ(summary["points"], run["score"]);
}

// With more heroes, guns and Darkness levels unlocked (as after buying and clearing them) the
// runs that come through the menus rotate over the unlocked heroes and guns, never taking a
// locked one, at an unlocked level; a retried run keeps its loadout.
TEST(AutoplayThroughTheTitle, RotatesOverTheUnlockedHeroesAndGuns) {
  constexpr int kUnlockedDarkness = 3;
  TitleSession session(7, 5);
  std::vector<std::string> heroes;
  std::vector<std::string> guns;
  // Every other entry of both lists unlocked, the starters among them.
  session.PlayOut([&] {
    heroes.clear();
    guns.clear();
    auto unlock = [](const auto* menu, std::vector<std::string>& names) {
      ASSERT_NE(menu, nullptr);
      for (size_t i = 0; i < menu->toggles.size(); ++i) {
        auto* lock = menu->toggles[i]->gameObject()->template GetComponent<Unlockable>();
        ASSERT_NE(lock, nullptr);
        if (i % 2 == 1) {
          lock->Lock();
          continue;
        }
        lock->Unlock();
        names.push_back(std::string(menu->entries[i]->data()->name()));
      }
    };
    unlock(session.title()->characterSelectMenu.Get(), heroes);
    unlock(session.title()->gunSelectMenu.Get(), guns);
    // Darkness 0 to 3 cleared before.
    session.title()->difficultyController->Init(kUnlockedDarkness);
  });
  ASSERT_TRUE(session.world.quitRequested());
  ASSERT_EQ(session.played.size(), 5u);
  ASSERT_GE(heroes.size(), 2u);
  ASSERT_GE(guns.size(), 2u);
  auto at = [](const std::vector<std::string>& names, const std::string& name) {
    return static_cast<int>(std::find(names.begin(), names.end(), name) - names.begin());
  };
  const int heroStart = at(heroes, session.played[0].hero);
  const int gunStart = at(guns, session.played[0].gun);
  ASSERT_LT(heroStart, static_cast<int>(heroes.size())) << session.played[0].hero;
  ASSERT_LT(gunStart, static_cast<int>(guns.size())) << session.played[0].gun;
  int throughMenus = 0;
  bool harder = false;
  for (size_t run = 0; run < session.played.size(); ++run) {
    SCOPED_TRACE(run);
    const Played& now = session.played[run];
    if (!now.throughMenus) {
      ASSERT_GT(run, 0u);
      EXPECT_EQ(now.hero, session.played[run - 1].hero);
      EXPECT_EQ(now.gun, session.played[run - 1].gun);
      continue;
    }
    ++throughMenus;
    EXPECT_EQ(now.hero, heroes[(heroStart + run) % heroes.size()]);
    EXPECT_EQ(now.gun, guns[(gunStart + run) % guns.size()]);
    EXPECT_LE(now.difficulty, kUnlockedDarkness);
    harder = harder || now.difficulty > 0;
  }
  // The selector's buttons were pressed to reach a level above 0.
  EXPECT_TRUE(harder);
  // The seed sends some runs back to the menus and retries others.
  EXPECT_GE(throughMenus, 2);
  EXPECT_LT(throughMenus, 5);
}

// The same seed plays the same session from the title: the same summary, byte for byte.
TEST(AutoplayThroughTheTitle, OneSeedGivesOneSummary) {
  std::string first;
  for (int round = 0; round < 2; ++round) {
    const test::GameRun run =
        test::RunGame(test::FreshDataFolder("title-replay"), "--autoplay --seed 4 --seconds 75");
    ASSERT_EQ(run.status, 0) << run.output;
    ASSERT_TRUE(run.summary.is_object()) << run.output;
    EXPECT_EQ(run.summary["errors"], 0) << run.output;
    if (round == 0) {
      first = run.summaryText;
      // Through the menus and into the battle they chose.
      EXPECT_EQ(run.summary["scene"], "Battle") << first;
    } else {
      EXPECT_EQ(run.summaryText, first);
    }
  }
}

}  // namespace
}  // namespace corvel::app
