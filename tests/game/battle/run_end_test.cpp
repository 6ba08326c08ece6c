/*
 * Checks how a battle run ends: what the run scores, which achievements and unlocks a victory
 * gives, and how points reach the save file. The first tests step a small headless world or call
 * the rules directly. The RunEndTest cases play the real scene: start combat, end the fight by
 * time limit or death, wait for the result buttons, then leave. Points, loadout, save data and
 * several managers are static, so state outlives a test unless it is reset. To prove something was
 * written, the tests drop SaveSystem::data and load it again from disk.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <limits>
#include <string>
#include <system_error>
#include <vector>

#include "engine/data/asset_database.h"
#include "engine/log/log.h"
#include "engine/object/game_object.h"
#include "engine/platform/atomic_file.h"
#include "engine/time/time.h"
#include "engine/ui/graphic.h"
#include "game/battle/battle_summary.h"
#include "game/battle/game_timer.h"
#include "game/battle/points_tracker.h"
#include "game/battle/run_end_states.h"
#include "game/battle/score.h"
#include "game/battle/score_calculator.h"
#include "game/core/notification_center.h"
#include "game/core/object_pooler.h"
#include "game/player/health.h"
#include "game/player/player_xp.h"
#include "game/player/shoot_detector.h"
#include "game/progression/achieve/achieve_manager.h"
#include "game/progression/loadout/loadout.h"
#include "game/progression/loadout/map_data.h"
#include "game/progression/loadout/map_initializer.h"
#include "game/progression/save/save_system.h"
#include "game/ui/hud/end_screen_uic.h"
#include "game/upgrades/powerups/powerup.h"
#include "tests/game/battle/battle_fixture.h"
#include "tests/game/battle/menu_driver.h"
#include "tests/game/battle/run_end_fixture.h"
#include "tests/support/test_environment.h"

namespace corvel::Core::test {
namespace {

namespace fs = std::filesystem;

// A headless world holding just the run clock and the score, stepped by hand.
struct ScoreWorld {
  ScoreWorld() {
    engine::GameObject* go = world.CreateObject("Run");
    xp = go->AddComponent<Player::PlayerXP>();
    timer = go->AddComponent<GameTimer>();
    score = go->AddComponent<ScoreCalculator>();
    score->gameTimer = timer;
    score->playerXP = xp;
    Frame();  // Start: the score begins to listen
  }
  // Moves the world's clock by hand, so a test decides exactly how much time passes. The running
  // total goes along with the step because RunFrame takes both.
  void Frame(float seconds = 1.0f / 60.0f) {
    now += seconds;
    world.RunFrame(seconds, now);
  }
  // Posts the death event with no sender, so no monster has to exist. The score counts it through
  // the notification centre, which is why the tests on the full battle scene can use this helper
  // too.
  static void Kill(int count) {
    for (int i = 0; i < count; ++i) PostNotification(nullptr, Player::Health::DeathEvent);
  }

  engine::World world{engine::WorldConfig{.headless = true}};
  Player::PlayerXP* xp = nullptr;
  GameTimer* timer = nullptr;
  ScoreCalculator* score = nullptr;
  double now = 0;
};

// The total is time points plus one per kill plus 100 per level gained after the first. For the
// first row that is 600 + 1234 + 30 * 100 = 4834.
TEST(Score, TheRunTurnsIntoPoints) {
  struct Case {
    float seconds;
    int kills;
    int level;
    // The shown time drops the fraction while the time points round it up: 125.3 seconds reads
    // "02:05" but scores 126, and 59.99 reads "00:59" but scores 60.
    const char* time;
    int timeScore;
    int total;
  };
  const Case cases[] = {
      {600.0f, 1234, 31, "10:00", 600, 4834},
      {125.3f, 0, 1, "02:05", 126, 126},
      {0.0f, 0, 1, "00:00", 0, 0},
      {59.99f, 7, 2, "00:59", 60, 167},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.time);
    // A fresh world for each case, so the kills of the case before are not counted again.
    ScoreWorld run;
    // Set after the constructor's first frame, and no frame follows before GetScore, so the clock
    // holds exactly the case's value.
    run.timer->timer = c.seconds;
    run.xp->level = c.level;
    ScoreWorld::Kill(c.kills);
    // The second argument is false for a plain reading; true also clears the collected powerup
    // keys.
    Score score = run.score->GetScore(0, false);
    EXPECT_EQ(score.timeSurvivedString, c.time);
    EXPECT_EQ(score.timeSurvivedScore, c.timeScore);
    EXPECT_EQ(score.enemiesKilled, c.kills);
    EXPECT_EQ(score.enemiesKilledScore, c.kills);
    EXPECT_EQ(score.levelsEarned, c.level - 1);
    EXPECT_EQ(score.levelsEarnedScore, 100 * c.level - 100);
    EXPECT_EQ(score.totalScore(), c.total);
  }
}

// A total near the limit (a tampered file can hold one) saturates instead of wrapping around.
TEST(Score, PointsSaturateAtTheLargestTotal) {
  // Five below the limit, so adding 100 would overflow a 32-bit integer by 95.
  PointsTracker::SetPts(std::numeric_limits<int32_t>::max() - 5);
  PointsTracker::AddPts(100);
  EXPECT_EQ(PointsTracker::pts(), std::numeric_limits<int32_t>::max());
  // The points are static and would carry over into the next test.
  PointsTracker::SetPts(0);
}

// Walks one clock through pause, approach, limit and stop. The order matters, since each part
// starts from the time the previous one left.
TEST(GameTimer, CountsScaledTimeAndAnnouncesTheLimitUntilStopped) {
  ScoreWorld run;
  run.timer->timeLimit = 1.0f;
  struct Listener {
    int posts = 0;
    void OnLimit() { ++posts; }
  } listener;
  // The handler holds the address of a local object, so it has to be removed again before the test
  // returns.
  AddObserver(Handler::Of<&Listener::OnLimit>(&listener), GameTimer::TimeLimitNotification);

  const float before = run.timer->timer;
  engine::Time::SetTimeScale(0);
  // 120 frames are two seconds of unscaled time, twice the limit, so a clock that ignored the time
  // scale would be caught here.
  for (int i = 0; i < 120; ++i) run.Frame();
  EXPECT_EQ(run.timer->timer, before);  // paused: the clock stands still
  engine::Time::SetTimeScale(1);

  // 57 frames add 0.95 seconds. Even with the constructor's frame on top that makes about 0.967,
  // still short of the limit of 1.
  for (int i = 0; i < 57; ++i) run.Frame();
  EXPECT_EQ(listener.posts, 0);
  // One long step of 0.1 seconds passes the limit, which shows that the clock is clamped to it and
  // not left at the overshoot.
  run.Frame(0.1f);
  EXPECT_EQ(listener.posts, 1);
  EXPECT_EQ(run.timer->timer, 1.0f);  // held at the limit
  run.Frame();
  EXPECT_EQ(listener.posts, 2);  // every frame, until stopped
  run.timer->Stop();
  run.Frame();
  EXPECT_EQ(listener.posts, 2);
  RemoveObserver(Handler::Of<&Listener::OnLimit>(&listener), GameTimer::TimeLimitNotification);
}

// timeLimit keeps its default here. The clock runs for half a second without a post, and the
// countdown reads zero instead of a negative time.
TEST(GameTimer, ABattleWithoutALimitNeverEnds) {
  ScoreWorld run;
  struct Listener {
    int posts = 0;
    void OnLimit() { ++posts; }
  } listener;
  AddObserver(Handler::Of<&Listener::OnLimit>(&listener), GameTimer::TimeLimitNotification);
  for (int i = 0; i < 30; ++i) run.Frame();
  EXPECT_EQ(listener.posts, 0);
  // The countdown comes as five separate strings, one per character with the colon in the middle,
  // so they are joined before comparing.
  EXPECT_EQ(std::string(run.timer->TimeRemainingToString()[0]) +
                run.timer->TimeRemainingToString()[1] + run.timer->TimeRemainingToString()[2] +
                run.timer->TimeRemainingToString()[3] + run.timer->TimeRemainingToString()[4],
            "00:00");
  RemoveObserver(Handler::Of<&Listener::OnLimit>(&listener), GameTimer::TimeLimitNotification);
}

// The remaining seconds are rounded down: 300 - 125.3 leaves 174.7, shown as 02:54, and the last
// half second already shows 00:00. 5999 seconds is 99:59, the most that two minute digits can
// hold.
TEST(GameTimer, TheCountdownDigits) {
  struct Case {
    float limit;
    float elapsed;
    const char* shown;
  };
  const Case cases[] = {
      {600, 0, "10:00"},      {600, 0.5f, "09:59"}, {300, 125.3f, "02:54"},
      {300, 299.5f, "00:00"}, {300, 300, "00:00"},  {5999, 0, "99:59"},
  };
  for (const Case& c : cases) {
    GameTimer timer;
    // The timer is built outside a world, so its five slots are filled by hand; the colon sits in
    // the third.
    timer.TimerStr = {"0", "0", ":", "0", "0"};
    timer.timeLimit = c.limit;
    timer.timer = c.elapsed;
    std::string shown;
    for (const std::string& slot : timer.TimeRemainingToString()) shown += slot;
    EXPECT_EQ(shown, c.shown) << c.limit << " - " << c.elapsed;
  }
}

// Each "_name" in a key becomes a comma, wherever it stands, so "pu_a_name_name" ends in two
// commas. A key without that part is left as it is and gets no separator.
TEST(Score, PowerupKeysTurnTheirNamePartIntoACommaInOrder) {
  const struct {
    const char* key;
    const char* listed;
  } cases[] = {{"pu_split_shot_name", "pu_split_shot,"},
               {"pu_a_name_name", "pu_a,,"},
               {"plain", "plain"},
               {"", ""}};
  for (const auto& c : cases) EXPECT_EQ(PowerupListKey(c.key), c.listed) << c.key;

  ContentScope content;
  BattleWorld battle;
  auto* assassin = engine::Assets().Find<engine::DataAsset>("Assassin");
  auto* haste = engine::Assets().Find<engine::DataAsset>("Haste");
  ASSERT_TRUE(assassin && haste);
  // An unchecked cast: the asset names looked up above must belong to powerups.
  auto* first = static_cast<Powerup*>(assassin);
  auto* second = static_cast<Powerup*>(haste);
  ScoreCalculator* score = ScoreCalculator::SharedInstance;
  ASSERT_NE(score, nullptr);
  // Lets the scene's components start before the powerups are announced, as the score hears only
  // what is posted once it listens.
  battle.Frames();
  PostNotification(first, Powerup::AppliedNotifcation);
  PostNotification(second, Powerup::AppliedNotifcation);
  // The keys are appended in the order applied, with no separator beyond the comma each key brings
  // itself.
  EXPECT_EQ(score->PowerupListKeys,
            PowerupListKey(first->nameStringID.key) + PowerupListKey(second->nameStringID.key));
  ASSERT_EQ(score->appliedPowerups().size(), 2u);
  // Reporting the run starts the keys again; the run's own list stays.
  score->GetScore(0, true);
  EXPECT_EQ(score->PowerupListKeys, "");
  EXPECT_EQ(score->appliedPowerups().size(), 2u);
}

// Feeds hand-made facts to the award rules, without a battle. The lists are compared as vectors,
// so the order counts too: the survival award first, then the style awards, the darkness level,
// the gun and the hero.
TEST(Achievements, ASurvivedRunEarnsThemInOrder) {
  using A = AchieveType;
  struct Case {
    const char* name;
    // Shooting and manual shooting are separate facts. Never having fired earns ACH_PACIFIST,
    // while having fired but never by hand is one of the conditions for ACH_RECKLESS.
    bool usedShooting, usedManualShooting, hitless;
    // The limits tried here are a maximum of one heart, eight summons, and the exact darkness
    // levels 1, 5, 10 and 15. Levels in between, such as 3 or 14, earn no darkness award.
    int maxHP, summonCount, difficultyLevel;
    const char* hero;
    const char* gun;
    std::vector<A> earned;
  };
  const Case cases[] = {
      {"darkness 3, nothing special",
       true,
       true,
       false,
       5,
       0,
       3,
       "Rook",
       "RevolverData",
       {A::ACH_SURVIVE20}},
      {"darkness 1, never fired, hitless, one heart",
       false,
       false,
       true,
       1,
       0,
       1,
       "Rook",
       "RevolverData",
       {A::ACH_SURVIVE20, A::ACH_PACIFIST, A::ACH_NIMBLE, A::ACH_ON_THE_EDGE, A::ACH_DARKNESS1}},
      {"reckless needs Mirel and the grenade launcher",
       true,
       false,
       false,
       3,
       0,
       5,
       "Mirel",
       "GrenadeLauncherData",
       {A::ACH_SURVIVE20, A::ACH_RECKLESS, A::ACH_DARKNESS5}},
      {"reckless with another hero",
       true,
       false,
       false,
       3,
       0,
       0,
       "Rook",
       "GrenadeLauncherData",
       {A::ACH_SURVIVE20}},
      {"eight summons",
       true,
       true,
       false,
       3,
       8,
       10,
       "Rook",
       "RevolverData",
       {A::ACH_SURVIVE20, A::ACH_CATCH_THEM_ALL, A::ACH_DARKNESS10}},
      {"seven summons are not enough",
       true,
       true,
       false,
       3,
       7,
       0,
       "Rook",
       "RevolverData",
       {A::ACH_SURVIVE20}},
      {"darkness 15 with the revolver and Mirel",
       true,
       true,
       false,
       3,
       0,
       15,
       "Mirel",
       "RevolverData",
       {A::ACH_SURVIVE20, A::ACH_DARKNESS15, A::ACH_REVOLVER, A::ACH_MIREL}},
      {"darkness 15 with an unknown gun and hero",
       true,
       true,
       false,
       3,
       0,
       15,
       "Nobody",
       "Stick",
       {A::ACH_SURVIVE20, A::ACH_DARKNESS15}},
      {"the gun and hero count only at 15",
       true,
       true,
       false,
       3,
       0,
       14,
       "Velka",
       "ShotgunData",
       {A::ACH_SURVIVE20}},
  };
  for (const Case& c : cases) {
    VictoryFacts facts;
    facts.usedShooting = c.usedShooting;
    facts.usedManualShooting = c.usedManualShooting;
    facts.hitless = c.hitless;
    facts.maxHP = c.maxHP;
    facts.summonCount = c.summonCount;
    facts.difficultyLevel = c.difficultyLevel;
    facts.heroName = c.hero;
    facts.gunName = c.gun;
    std::vector<A> earned;
    EarnedAchievements(facts, earned);
    EXPECT_EQ(earned, c.earned) << c.name;
  }
}

// The real battle scene, with a clean save in the isolated data folder.
class RunEndTest : public ::testing::Test {
 protected:
  // Runs before and after each test, so neither leftovers from earlier tests nor this test's own
  // state leak through the statics or the save folder.
  void SetUp() override { Reset(); }
  void TearDown() override { Reset(); }
  // Puts back the static state a run touches and deletes the save. It leaves the rest of the
  // loadout alone, so a test that selects by name also calls Loadout::Clear. The cases that loop
  // call it themselves, since SetUp runs once per test and not once per case.
  static void Reset() {
    SaveSystem::data.reset();
    PointsTracker::SetPts(0);
    Loadout::difficultyLevel = 0;
    Loadout::CharacterIndex = 0;
    Loadout::GunIndex = 0;
    // With an error code, a missing folder gives an empty loop instead of an exception.
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(testing::IsolatedDataFolder(), ec)) {
      // Matches by prefix, so files named after the save with something appended go too.
      // remove_all is needed because one test puts a folder in the file's place.
      if (entry.path().filename().string().starts_with(SaveSystem::kFileName)) {
        fs::remove_all(entry.path(), ec);
      }
    }
  }
  static fs::path file() { return testing::IsolatedDataFolder() / SaveSystem::kFileName; }

  // Ends the fight by its time limit and runs the victory to its result screen.
  static void Survive(BattleWorld& battle) {
    GameTimer* timer = GameTimer::SharedInstance;
    ASSERT_NE(timer, nullptr);
    // Moves the limit to the present moment, so the clock reaches it on the next frame and the
    // fight ends the way a full-length one does. The fight has to be running already.
    timer->timeLimit = timer->timer;
    battle.Frames();
    ASSERT_EQ(battle.state(), "PlayerSurvivedState");
    // Waits 2.4 seconds in all, the steps of the victory sequence plus a small margin. The defeat
    // below needs 0.3 seconds less.
    battle.Seconds(0.3 + 1.5 + 0.5 + 0.1);
  }
  static void Die(BattleWorld& battle) {
    // Far more damage than the hero has hearts. The state is checked without running a frame, so
    // the change to PlayerDeadState has to happen inside this call.
    battle.controller()->playerHealth->HPChange(-1000);
    ASSERT_EQ(battle.state(), "PlayerDeadState");
    battle.Seconds(1.5 + 0.5 + 0.1);
  }
  // Waits for the result screen's buttons and presses one.
  static void Press(BattleWorld& battle, const char* button) {
    WaitForResultButtons(battle);
    battle.Click(std::string("Canvas/RunEndPanel/Buttons/") + button);
  }
};

TEST_F(RunEndTest, DyingShowsTheScoreAndRetryAddsThePointsAndSaves) {
  BattleWorld battle;
  battle.StartCombat();
  ASSERT_TRUE(SaveSystem::data.has_value());  // loaded for the battle
  // The saved points and the running total start at the same 40, so whatever is above 40
  // afterwards came from this run.
  SaveSystem::data->points = 40;
  PointsTracker::SetPts(40);
  ScoreWorld::Kill(12);
  Die(battle);
  EXPECT_EQ(RunRecord::result, RunResult::Died);
  EXPECT_EQ(engine::Time::timeScale(), 0);
  EXPECT_FALSE(battle.Shown("Canvas/HUD"));
  // Read before leaving, since the reload brings a new score that starts from zero.
  const int total = ScoreCalculator::SharedInstance->GetScore(0, false).totalScore();
  EXPECT_EQ(battle.Find("Canvas/RunEndPanel/Rows/Total/Points")->GetComponent<engine::Text>()->text,
            std::to_string(total));
  // Only a lower bound: the 12 posted kills are certain, while the time played adds points of its
  // own.
  EXPECT_GE(total, 12);

  Press(battle, "RetryButton");
  EXPECT_EQ(battle.state(), "TransitionToRetryState");
  // The points are added as soon as the button is pressed, before the scene changes.
  EXPECT_EQ(PointsTracker::pts(), 40 + total);
  battle.Seconds(1.6);
  EXPECT_EQ(battle.world.activeSceneName(), "Battle");
  EXPECT_EQ(battle.state(), "InitState");
  EXPECT_EQ(RunRecord::result, RunResult::Running);
  EXPECT_EQ(ScoreCalculator::SharedInstance->enemiesKilled(), 0);  // a new run counts afresh

  // Throws away the copy in memory, so the value checked next can only come from the file.
  SaveSystem::data.reset();
  SaveSystem::Load();
  EXPECT_EQ(SaveSystem::data->points, 40 + total);
}

// A save that cannot be written must not trap the player on the result screen: the error is logged
// and the retry goes on to a fresh battle.
TEST_F(RunEndTest, AFailedSaveIsLoggedAndTheBattleIsStillLeft) {
  BattleWorld battle;
  battle.StartCombat();
  Die(battle);
  // A folder where the file should be: the write cannot replace it.
  fs::create_directories(file());
  // Starts capturing before the press, because leaving is what triggers the save and its error.
  engine::LogCapture capture;
  Press(battle, "RetryButton");
  EXPECT_GT(capture.Count(engine::LogLevel::Error), 0);
  battle.Seconds(1.6);
  EXPECT_EQ(battle.state(), "InitState");
  EXPECT_TRUE(fs::is_directory(file()));
}

TEST_F(RunEndTest, TheVictorySweepsTheMonstersAndCountsThemAsKills) {
  BattleWorld battle;
  battle.StartCombat();
  ObjectPooler* pooler = ObjectPooler::SharedInstance;
  ASSERT_NE(pooler, nullptr);
  // Five monsters taken straight from the pool, side by side at x 30 to 34, so the sweep has known
  // targets.
  for (int i = 0; i < 5; ++i)
    ASSERT_NE(pooler->GetPooledObject("Husk", {30.0f + i, 30, 0}), nullptr);
  const int before = ScoreCalculator::SharedInstance->enemiesKilled();
  Survive(battle);
  EXPECT_EQ(pooler->GetPoolActiveCount("Husk"), 0);
  // At least five more, as the battle may have had monsters of its own to sweep.
  EXPECT_GE(ScoreCalculator::SharedInstance->enemiesKilled(), before + 5);
  EXPECT_EQ(RunRecord::result, RunResult::Survived);
  EXPECT_EQ(engine::Time::timeScale(), 0);
}

// The next level opens only when the level played is the highest one unlocked, and stops at 15. So
// 3 played with 3 unlocked gives 4, while 3 played with 5 unlocked stays 5.
TEST_F(RunEndTest, ClearingADifficultyUnlocksTheNextOneUpToFifteen) {
  struct Case {
    int unlocked;
    int played;
    int unlockedAfter;
    bool darknessAchievement;
  };
  const Case cases[] = {
      {3, 3, 4, false},    // clearing the top level unlocked opens the next
      {5, 3, 5, false},    // replaying an easier level unlocks nothing
      {1, 1, 2, true},     // ACH_DARKNESS1
      {15, 15, 15, true},  // never beyond 15
      {14, 14, 15, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.played);
    Reset();
    // Loads the clean save before the battle exists, so the unlocked level can be set ahead of it.
    SaveSystem::Load();
    SaveSystem::data->difficultyUnlocked = c.unlocked;
    Loadout::difficultyLevel = c.played;
    // Two different indexes, so the best-clear records below show that hero and gun each use their
    // own: slot 1 for the hero and slot 0 for the gun.
    Loadout::CharacterIndex = 1;
    Loadout::GunIndex = 0;
    BattleWorld battle;
    battle.StartCombat();
    Survive(battle);
    EXPECT_EQ(SaveSystem::data->difficultyUnlocked, c.unlockedAfter);
    // Stops before indexing if the list did not grow to hold the hero's slot.
    ASSERT_GE(SaveSystem::data->characterHighestClear.size(), 2u);
    EXPECT_EQ(SaveSystem::data->characterHighestClear[1], c.played);
    ASSERT_GE(SaveSystem::data->gunHighestClear.size(), 1u);
    EXPECT_EQ(SaveSystem::data->gunHighestClear[0], c.played);
    ASSERT_NE(AchieveManager::Instance, nullptr);
    // A copy taken before leaving, to compare with what the file holds afterwards.
    const std::vector<int32_t> finished = AchieveManager::Instance->GetFinish();
    ASSERT_FALSE(finished.empty());
    EXPECT_EQ(finished.front(), static_cast<int32_t>(AchieveType::ACH_SURVIVE20));
    bool darkness = false;
    for (int32_t a : finished) {
      // Takes the enum values from ACH_DARKNESS1 to ACH_DARKNESS15 as one range, so an unrelated
      // achievement placed between them would count as darkness here.
      darkness |= a >= static_cast<int32_t>(AchieveType::ACH_DARKNESS1) &&
                  a <= static_cast<int32_t>(AchieveType::ACH_DARKNESS15);
    }
    EXPECT_EQ(darkness, c.darknessAchievement);

    // The unlock and the achievements reach the file with the leaving save.
    Press(battle, "RetryButton");
    SaveSystem::data.reset();
    SaveSystem::Load();
    EXPECT_EQ(SaveSystem::data->difficultyUnlocked, c.unlockedAfter);
    EXPECT_EQ(SaveSystem::data->achieveFinish, finished);
  }
}

// Each award rule at the end of a real survived run: the manager finishes what the run earned,
// and the leaving save writes it to the file.
TEST_F(RunEndTest, ASurvivedRunFinishesItsAchievementsAndTheLeavingSaveKeepsThem) {
  using A = AchieveType;
  // Manual sets both shooting flags, AutoOnly just the general one, and Never neither.
  enum Fire { Manual, AutoOnly, Never };
  struct Case {
    const char* name;
    int difficulty;
    const char* hero;
    // Passed to SelectByNames as it stands. FlameCannon has no Data ending, unlike the other guns
    // in the table.
    const char* gun;
    Fire fire;
    // A hit rules out ACH_NIMBLE, so the rows that test another rule take one.
    bool hit;
    bool oneMaxHP;
    std::vector<A> earned;
  };
  // The first row is the baseline: fired by hand, hit once, more than one heart, darkness 0. The
  // rows after it change what their rule needs. At darkness 15 Mirel's launcher fired by hand
  // earns the gun and hero awards but not ACH_RECKLESS.
  const Case cases[] = {
      {"every survived run", 0, "Rook", "RevolverData", Manual, true, false, {A::ACH_SURVIVE20}},
      {"never fired",
       0,
       "Rook",
       "RevolverData",
       Never,
       true,
       false,
       {A::ACH_SURVIVE20, A::ACH_PACIFIST}},
      {"Mirel's grenades, never by hand",
       0,
       "Mirel",
       "GrenadeLauncherData",
       AutoOnly,
       true,
       false,
       {A::ACH_SURVIVE20, A::ACH_RECKLESS}},
      {"never hit",
       0,
       "Rook",
       "RevolverData",
       Manual,
       false,
       false,
       {A::ACH_SURVIVE20, A::ACH_NIMBLE}},
      {"one heart at most",
       0,
       "Rook",
       "RevolverData",
       Manual,
       true,
       true,
       {A::ACH_SURVIVE20, A::ACH_ON_THE_EDGE}},
      {"darkness 1",
       1,
       "Rook",
       "RevolverData",
       Manual,
       true,
       false,
       {A::ACH_SURVIVE20, A::ACH_DARKNESS1}},
      {"darkness 3 earns no darkness",
       3,
       "Rook",
       "RevolverData",
       Manual,
       true,
       false,
       {A::ACH_SURVIVE20}},
      {"darkness 5",
       5,
       "Rook",
       "RevolverData",
       Manual,
       true,
       false,
       {A::ACH_SURVIVE20, A::ACH_DARKNESS5}},
      {"darkness 10",
       10,
       "Rook",
       "RevolverData",
       Manual,
       true,
       false,
       {A::ACH_SURVIVE20, A::ACH_DARKNESS10}},
      {"darkness 14: no gun or hero yet",
       14,
       "Velka",
       "ShotgunData",
       Manual,
       true,
       false,
       {A::ACH_SURVIVE20}},
      {"darkness 15, revolver, Velka",
       15,
       "Velka",
       "RevolverData",
       Manual,
       true,
       false,
       {A::ACH_SURVIVE20, A::ACH_DARKNESS15, A::ACH_REVOLVER, A::ACH_VELKA}},
      {"darkness 15, shotgun, Kestra",
       15,
       "Kestra",
       "ShotgunData",
       Manual,
       true,
       false,
       {A::ACH_SURVIVE20, A::ACH_DARKNESS15, A::ACH_SHOTGUN, A::ACH_KESTRA}},
      {"darkness 15, crossbow, Oriel",
       15,
       "Oriel",
       "CrossbowData",
       Manual,
       true,
       false,
       {A::ACH_SURVIVE20, A::ACH_DARKNESS15, A::ACH_CROSSBOW, A::ACH_ORIEL}},
      {"darkness 15, flame cannon, Juniper",
       15,
       "Juniper",
       "FlameCannon",
       Manual,
       true,
       false,
       {A::ACH_SURVIVE20, A::ACH_DARKNESS15, A::ACH_FLAME_CANNON, A::ACH_JUNIPER}},
      {"darkness 15, SMGs, Rook",
       15,
       "Rook",
       "DualSMGsData",
       Manual,
       true,
       false,
       {A::ACH_SURVIVE20, A::ACH_DARKNESS15, A::ACH_SMGS, A::ACH_ROOK}},
      {"darkness 15, bat gun, Brenna",
       15,
       "Brenna",
       "BatGunData",
       Manual,
       true,
       false,
       {A::ACH_SURVIVE20, A::ACH_DARKNESS15, A::ACH_BATGUN, A::ACH_BRENNA}},
      {"darkness 15, grenades by hand, Mirel",
       15,
       "Mirel",
       "GrenadeLauncherData",
       Manual,
       true,
       false,
       {A::ACH_SURVIVE20, A::ACH_DARKNESS15, A::ACH_GRENADE_LAUNCHER, A::ACH_MIREL}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Reset();
    // Drops the selection of the case before, which Reset does not cover completely.
    Loadout::Clear();
    SaveSystem::Load();
    SaveSystem::data->difficultyUnlocked = c.difficulty;
    BattleWorld battle;
    // SelectByNames answers with an error text, and an empty one means the map, gun and hero were
    // all found. The choice has to be made before combat starts.
    ASSERT_EQ(SelectByNames({.map = "AshenMoor", .gun = c.gun, .hero = c.hero}), "");
    Loadout::difficultyLevel = c.difficulty;
    battle.StartCombat();
    auto* shots = battle.world.FindFirstOfType<Player::ShootDetector>();
    ASSERT_NE(shots, nullptr);
    // Written directly instead of firing shots, so the result does not depend on what the gun does
    // during the short fight.
    shots->usedShooting = c.fire != Never;
    shots->usedManualShooting = c.fire == Manual;
    Health* hero = battle.controller()->playerHealth.Get();
    ASSERT_NE(hero, nullptr);
    if (c.hit) {
      // At least three hearts, so losing one neither kills the hero nor brings the maximum down to
      // the single heart that earns ACH_ON_THE_EDGE.
      hero->SetMaxHP(std::max(hero->maxHP(), 3));
      battle.Seconds(0.1);  // the hitless watch starts just after the battle's set-up
      // Damage has no effect while the hero is invincible, so wait for that to pass. The guard
      // ends the loop after 600 frames, and the assertion below then reports the missed hit.
      for (int guard = 0; guard < 600 && hero->invincible(); ++guard) battle.Frames();
      const int before = hero->HP;
      hero->HPChange(-1);
      ASSERT_EQ(hero->HP, before - 1);
    }
    // Comes after the hit on purpose: the hit raises the maximum to three or more, which would
    // undo this.
    if (c.oneMaxHP) hero->SetMaxHP(1);
    Survive(battle);

    AchieveManager* manager = AchieveManager::Instance;
    ASSERT_NE(manager, nullptr);
    std::vector<int32_t> expected;
    for (A type : c.earned) expected.push_back(static_cast<int32_t>(type));
    EXPECT_EQ(manager->GetFinish(), expected);
    // The finished list differs from the saved one, and the flag records that.
    EXPECT_TRUE(manager->isChange);
    nlohmann::ordered_json summary;
    AchieveSummary(summary);
    // The summary has to list the same numbers in the same order as the manager.
    EXPECT_EQ(summary["achievements"], nlohmann::ordered_json(expected));

    Press(battle, "RetryButton");
    battle.Seconds(1.6);
    // The manager outlives the battle's reload; the reloaded scene's own one gave way.
    EXPECT_EQ(AchieveManager::Instance, manager);
    // Read after the scene has reloaded, so this also shows that the new battle did not overwrite
    // the file with an empty list.
    SaveSystem::data.reset();
    SaveSystem::Load();
    EXPECT_EQ(SaveSystem::data->achieveFinish, expected);
  }
  // The last case's selection is static and would otherwise reach later tests.
  Loadout::Clear();
}

// Difficulty 2 is both unlocked and played, which would normally open 3. With the map's flag set,
// the unlock and the achievements stay as they were, and the points are still paid.
TEST_F(RunEndTest, AMapWithoutAchievementsStillScoresPoints) {
  SaveSystem::Load();
  SaveSystem::data->difficultyUnlocked = 2;
  Loadout::difficultyLevel = 2;
  BattleWorld battle;
  auto* initializer = battle.world.FindFirstOfType<MapInitializer>();
  ASSERT_NE(initializer, nullptr);
  // map() gives a const asset, but the test has to switch its flag. The old value is kept and put
  // back at the end, because the asset may be shared with later battles.
  auto* played = const_cast<MapData*>(initializer->map());
  ASSERT_NE(played, nullptr);
  const bool was = played->achievementsDisabled;
  played->achievementsDisabled = true;
  battle.StartCombat();
  ScoreWorld::Kill(3);
  Survive(battle);
  EXPECT_EQ(SaveSystem::data->difficultyUnlocked, 2);
  ASSERT_NE(AchieveManager::Instance, nullptr);
  EXPECT_TRUE(AchieveManager::Instance->finish().empty());
  EXPECT_FALSE(AchieveManager::Instance->isChange);
  // Leaves by Quit where the other tests mostly retry, so this way out is shown to pay the points
  // too.
  Press(battle, "QuitButton");
  EXPECT_GE(PointsTracker::pts(), 3);
  played->achievementsDisabled = was;
}

// Closing the game, or sending it to the background, on the result screen awards the run's
// points and saves them, once: coming back and leaving by a button adds nothing more.
TEST_F(RunEndTest, ClosingOrLeavingTheGameOnTheResultScreenAwardsThePointsOnce) {
  enum class Way { Quit, Background };
  // Both ways of losing the game are crossed with both endings, since each pair has to pay the run
  // exactly once.
  struct Case {
    const char* name;
    Way way;
    bool survive;
  };
  const Case cases[] = {{"closed after a defeat", Way::Quit, false},
                        {"to the background after a defeat", Way::Background, false},
                        {"closed after a victory", Way::Quit, true},
                        {"to the background after a victory", Way::Background, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Reset();
    BattleWorld battle;
    battle.StartCombat();
    ASSERT_TRUE(SaveSystem::data.has_value());
    SaveSystem::data->points = 40;
    PointsTracker::SetPts(40);
    ScoreWorld::Kill(9);
    if (c.survive) {
      Survive(battle);
    } else {
      Die(battle);
    }
    WaitForResultButtons(battle);
    const int total = ScoreCalculator::SharedInstance->GetScore(0, false).totalScore();
    EXPECT_GE(total, 9);
    // The same event twice: a second award would give 40 + 2 * total instead of 40 + total.
    for (int twice = 0; twice < 2; ++twice) {
      if (c.way == Way::Quit) {
        battle.world.NotifyApplicationQuit();
      } else {
        // Going to the background and coming back are one pair, so the second round starts from a
        // game in the foreground.
        battle.world.NotifyApplicationPause(true);
        battle.world.NotifyApplicationPause(false);
      }
    }
    EXPECT_EQ(PointsTracker::pts(), 40 + total);
    SaveSystem::data.reset();
    SaveSystem::Load();
    ASSERT_TRUE(SaveSystem::data.has_value());
    EXPECT_EQ(SaveSystem::data->points, 40 + total);
    // Only a game that came back can still be left by a button, and that press must not pay again.
    if (c.way == Way::Background) {
      Press(battle, "RetryButton");
      EXPECT_EQ(PointsTracker::pts(), 40 + total);
    }
  }
}

// Before the run has ended nothing is awarded.
TEST_F(RunEndTest, ClosingTheGameDuringTheFightAwardsNothing) {
  BattleWorld battle;
  battle.StartCombat();
  ScoreWorld::Kill(9);
  battle.world.NotifyApplicationPause(true);
  battle.world.NotifyApplicationQuit();
  EXPECT_EQ(PointsTracker::pts(), 0);
}

TEST_F(RunEndTest, TheSummaryTellsHowTheRunEnded) {
  BattleWorld battle;
  battle.StartCombat();
  nlohmann::ordered_json running;
  BattleSummary(running);
  EXPECT_EQ(running["result"], "running");
  // Tested with contains, because reading a missing key with [] would add it to the object.
  EXPECT_FALSE(running.contains("score"));
  ScoreWorld::Kill(4);
  // Taken by asset name, the id the command line takes, not by localisation key.
  for (const char* name : {"Haste", "Assassin"}) {
    auto* powerup = engine::Assets().Find<engine::DataAsset>(name);
    ASSERT_NE(powerup, nullptr) << name;
    PostNotification(static_cast<Powerup*>(powerup), Powerup::AppliedNotifcation);
  }
  Die(battle);
  nlohmann::ordered_json ended;
  BattleSummary(ended);
  EXPECT_EQ(ended["state"], "PlayerDeadState");
  EXPECT_EQ(ended["result"], "died");
  EXPECT_EQ(ended["kills"], 4);
  EXPECT_EQ(ended["level"], 1);
  EXPECT_EQ(ended["score"], ScoreCalculator::SharedInstance->GetScore(0, false).totalScore());
  // The score is known on the result screen, but the points are paid only on leaving it, so the
  // total is still zero.
  EXPECT_EQ(ended["points"], 0);
  EXPECT_EQ(ended["powerups"], nlohmann::ordered_json::array({"Haste", "Assassin"}));
  // ordered_json keeps the order in which keys were added, so this fixes the layout of the summary
  // as well as its contents. A new field has to be added here at its place.
  std::vector<std::string> keys;
  for (const auto& [key, value] : ended.items()) keys.push_back(key);
  const std::vector<std::string> expected{"state",       "result",  "timeSurvived", "kills",
                                          "level",       "score",   "points",       "peakMonsters",
                                          "peakBullets", "powerups"};
  EXPECT_EQ(keys, expected);
}

// Keys only or a pad only: a defeat reached through the pause menu's Give up, or a victory, and
// the result screen left by its buttons or by Back.
TEST_F(RunEndTest, TheResultScreenIsLeftByKeysOrPadAlone) {
  enum class Way { Retry, Quit, Back };
  struct Case {
    // A reference to the shared device table, so the entries of kMenuDevices are not copied.
    const MenuDevice& device;
    bool survive;
    Way way;
    const char* next;
  };
  // Each row uses another device, and together they cover both endings and all three ways out.
  // Back leads to the title, just as Quit does.
  const Case cases[] = {
      {kMenuDevices[0], false, Way::Retry, "TransitionToRetryState"},
      {kMenuDevices[1], true, Way::Quit, "TransitionToTitleState"},
      {kMenuDevices[2], false, Way::Back, "TransitionToTitleState"},
      {kMenuDevices[3], true, Way::Retry, "TransitionToRetryState"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.device.name) + (c.survive ? ", victory" : ", defeat"));
    Reset();
    BattleWorld battle;
    MenuDriver menu(battle, c.device);
    battle.StartCombat();
    if (c.survive) {
      Survive(battle);
    } else {
      menu.Pause();
      // Three steps down from the entry selected when the pause menu opens lead to Give up. A new
      // entry above it changes this count.
      menu.Down();
      menu.Down();
      menu.Down();
      ASSERT_EQ(menu.Selected(), "PauseMenu/GiveUpButton");
      menu.Confirm();
      ASSERT_EQ(battle.state(), "PlayerDeadState");
    }
    WaitForResultButtons(battle);
    // Gives the selection two more frames before it is read.
    battle.Frames(2);
    // Retry is selected without any input, so a player with no pointer can confirm at once.
    EXPECT_EQ(menu.Selected(), "RunEndPanel/Buttons/RetryButton");
    EXPECT_TRUE(menu.SelectionShows());
    switch (c.way) {
      case Way::Retry: menu.Confirm(); break;
      case Way::Quit:
        // Quit sits to the right of Retry, one step away.
        menu.Right();
        EXPECT_EQ(menu.Selected(), "RunEndPanel/Buttons/QuitButton");
        menu.Confirm();
        break;
      case Way::Back: menu.Back(); break;
    }
    EXPECT_EQ(battle.state(), c.next);
  }
}

}  // namespace
}  // namespace corvel::Core::test
