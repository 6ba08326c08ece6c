/*
 * Plays the real battle scene from its opening through combat, pause, menus, defeat, retry and
 * quit, and checks the state machine together with what each state switches: time scale, music
 * filter, visible panels and observers. Most tests build a BattleWorld, step it to combat with
 * StartCombat, then act through scripted clicks and keys, posted notifications or direct calls on
 * the hero. Click and Play run frames until the input is used up, so state can be read straight
 * after them. Several values, such as the notification bus and GameController's statics, are
 * shared by the whole process and outlive a world. The last tests cover the drawn picture, the
 * version settings and the summary.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <set>
#include <string>

#include "engine/audio/audio_system.h"
#include "engine/input/key.h"
#include "engine/log/log.h"
#include "engine/object/transform.h"
#include "engine/platform/video_image.h"
#include "engine/render/camera.h"
#include "engine/render/sprite.h"
#include "engine/time/time.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "game/audio/audio_manager.h"
#include "game/battle/battle_summary.h"
#include "game/battle/camera_rig.h"
#include "game/battle/combat_state.h"
#include "game/battle/game_controller.h"
#include "game/battle/gm_event.h"
#include "game/battle/pause_controller.h"
#include "game/battle/points_tracker.h"
#include "game/battle/version_style.h"
#include "game/core/notification_center.h"
#include "game/player/health.h"
#include "game/player/player_xp.h"
#include "game/upgrades/pickups/chest_pickup.h"
#include "game/upgrades/pickups/touch_pickups.h"
#include "tests/game/battle/battle_fixture.h"
#include "tests/game/battle/run_end_fixture.h"

namespace corvel::Core::test {
namespace {

// A missing manager or music source reads as off, so only a true result shows that the filter was
// really reached.
bool LowPassOn() {
  AudioManager* audio = AudioManager::Instance;
  return audio && audio->musicSource() && audio->musicSource()->lowPassEnabled();
}

// Looks the controller up afresh on each call, so it stays right after a scene reload. It gives
// null when the loaded scene has no controller, as on the title screen.
Player::Health* HeroHealth(BattleWorld& battle) {
  return battle.controller() ? battle.controller()->playerHealth.Get() : nullptr;
}

// The width is the reference height times the screen's aspect, floored and then lowered to an even
// number: 450 * 2340 / 1080 = 975 becomes 974. The height is passed through unchanged.
TEST(CameraReference, KeepsTheMapHeightAndAnEvenWidthForTheScreensShape) {
  struct Case {
    int width, height, referenceHeight;
    ReferenceResolution expected;
  };
  const Case cases[] = {
      {1920, 1080, 450, {800, 450}},  // 16:9
      {2340, 1080, 450, {974, 450}},  // 975 is odd
      {1280, 720, 450, {800, 450}},  {2400, 1080, 360, {800, 360}},
      {1000, 1000, 450, {450, 450}}, {1001, 1000, 450, {450, 450}},  // 450.45 floors to 450
      {1024, 0, 450, {0, 450}},  // no height: the viewport's own width
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    EXPECT_EQ(GameController::CameraReference(c.width, c.height, c.referenceHeight), c.expected);
  }
}

// No frame is run here: loading the scene alone must set the cameras, the view extent and the
// layer numbers. The screen is 2340 x 1080 so that the even-width rounding shows.
TEST(BattleScene, SetsTheCamerasAndTheViewExtentFromTheScreen) {
  BattleWorld battle({.width = 2340, .height = 1080});
  GameController* controller = battle.controller();
  ASSERT_NE(controller, nullptr);
  ASSERT_FALSE(controller->PixelPerfectCameras.empty());
  engine::Camera* camera = controller->PixelPerfectCameras.front().Get();
  ASSERT_NE(camera, nullptr);
  EXPECT_EQ(camera->referenceWidth, 974);
  EXPECT_EQ(camera->referenceHeight, 450);
  // Half the view in world units: reference pixels over pixels per unit, then halved. These are
  // statics, so they hold the values of the scene loaded last.
  EXPECT_EQ(GameController::ScreenToWorldWidth, 974 / camera->assetsPPU / 2);
  EXPECT_EQ(GameController::ScreenToWorldHeight, 450 / camera->assetsPPU / 2);
  // The layer numbers are looked up by name in this world's own table, so they must agree with it
  // rather than with fixed constants.
  EXPECT_EQ(GameController::MonsterLayer, battle.world.layers().NameToLayer("Monster"));
  EXPECT_EQ(GameController::VisibleInFogMonsterLayer,
            battle.world.layers().NameToLayer("VisibleInFogMonster"));
  EXPECT_FALSE(battle.Shown("EventSystem"));
  EXPECT_TRUE(battle.Shown("EventSystem_Mobile"));
}

TEST(BattleScene, TheOpeningRevealsTheHeroInRealTimeThenStartsCombat) {
  BattleWorld battle;
  // The first state is entered during the first frame; before that the controller has no current
  // state.
  battle.Frames(1);
  EXPECT_EQ(battle.state(), "InitState");
  // With scaled time stopped, the opening can only advance on real time. An opening step moved to
  // scaled time would never finish.
  EXPECT_EQ(engine::Time::timeScale(), 0);
  EXPECT_TRUE(PauseController::isPaused);
  EXPECT_TRUE(LowPassOn());
  EXPECT_FALSE(battle.Shown("Canvas/HUD"));
  EXPECT_FALSE(battle.Shown("Canvas/JoystickPanel"));
  engine::GameObject* revealer = battle.controller()->playerFogRevealer.Get();
  ASSERT_NE(revealer, nullptr);
  float startScale = revealer->transform().localScale().x;

  // 0.5 s wait, then two 0.5 s tweens: nothing of it needs scaled time.
  battle.Seconds(0.75);
  EXPECT_EQ(battle.state(), "InitState");
  // About 0.77 s in, the wait is over and the first tween is halfway, so the scale has left its
  // start value.
  EXPECT_NE(revealer->transform().localScale().x, startScale);
  // That makes 100 frames in all, about 1.67 s, just past the 1.5 s the opening lasts.
  battle.Seconds(0.9);
  EXPECT_EQ(battle.state(), "CombatState");
  EXPECT_EQ(engine::Time::timeScale(), 1);
  EXPECT_FALSE(PauseController::isPaused);
  EXPECT_FALSE(LowPassOn());
  EXPECT_FLOAT_EQ(revealer->transform().localScale().x, 1);
  EXPECT_TRUE(battle.Shown("Canvas/HUD"));
  EXPECT_TRUE(battle.Shown("Canvas/JoystickPanel"));
  EXPECT_TRUE(battle.Shown("Canvas/MouseAmmoUI"));
  // The two joystick areas are the halves of the canvas (800 x 450 at this screen).
  for (const char* path :
       {"Canvas/JoystickPanel/MoveJoystick", "Canvas/JoystickPanel/ShootJoystick"}) {
    SCOPED_TRACE(path);
    auto* rect = battle.Find(path)->GetComponent<engine::RectTransform>();
    EXPECT_FLOAT_EQ(rect->sizeDelta().x, 400);
    EXPECT_FLOAT_EQ(rect->sizeDelta().y, 450);
  }
  auto* left =
      battle.Find("Canvas/JoystickPanel/MoveJoystick")->GetComponent<engine::RectTransform>();
  auto* right =
      battle.Find("Canvas/JoystickPanel/ShootJoystick")->GetComponent<engine::RectTransform>();
  // The left half covers 0 to 640 pixels and the right one 640 to 1280, meeting without a gap or
  // an overlap.
  EXPECT_FLOAT_EQ(left->screenRect().x, 0);
  EXPECT_FLOAT_EQ(right->screenRect().xMax(), 1280);
  EXPECT_FLOAT_EQ(left->screenRect().xMax(), right->screenRect().x);
}

// The scene's wiring of the hero: the keys in editor mode, and a drag on the left half of the
// screen; nothing moves during the opening or the pause.
TEST(BattleScene, TheHeroMovesWithTheKeysAndTheLeftJoystickOnlyInCombat) {
  BattleWorld battle;
  engine::GameObject* hero = battle.controller()->player.Get();
  ASSERT_NE(hero, nullptr);
  battle.Frames(1);
  // Thirty frames are half a second, which ends well inside the 1.5 s opening.
  battle.script().Hold(engine::Key::D, 30);
  battle.Play();
  EXPECT_FLOAT_EQ(hero->transform().position().x, 0);  // the opening keeps time still

  battle.StartCombat();
  battle.script().Hold(engine::Key::D, 30);
  battle.Play();
  float afterKeys = hero->transform().position().x;
  EXPECT_GT(afterKeys, 0.5f);

  // Both points lie in the left half of the 1280-pixel screen, and the finger goes 100 pixels to
  // the left, so x must fall.
  battle.script().DragTouch(0, {300, 300}, {200, 300}, 30);
  battle.Play();
  EXPECT_LT(hero->transform().position().x, afterKeys - 0.3f);

  battle.Click("Canvas/HUD/PauseButton");
  // Taken after Click has played out, when the pause already holds; an earlier reading could
  // include movement from the frames before it.
  engine::Vec3 paused = hero->transform().position();
  battle.script().Hold(engine::Key::D, 30);
  battle.Play();
  EXPECT_FLOAT_EQ(hero->transform().position().x, paused.x);
}

// Follows one round trip from combat to pause, options, pause and combat. Time scale, isPaused,
// the low-pass filter and the panels must change together on entering the pause and all be undone
// on leaving it.
TEST(BattleScene, ThePauseButtonOpensThePauseMenuAndResumeClosesIt) {
  BattleWorld battle;
  battle.StartCombat();
  battle.Click("Canvas/HUD/PauseButton");
  EXPECT_EQ(battle.state(), "PauseState");
  EXPECT_EQ(engine::Time::timeScale(), 0);
  EXPECT_TRUE(PauseController::isPaused);
  EXPECT_TRUE(LowPassOn());
  EXPECT_TRUE(battle.Shown("Canvas/PauseMenu"));
  EXPECT_TRUE(battle.Shown("Canvas/PowerupListUI"));
  EXPECT_FALSE(battle.Shown("Canvas/JoystickPanel"));

  // Options and back: paused throughout, the powerup list still shown.
  battle.Click("Canvas/PauseMenu/OptionsButton");
  EXPECT_EQ(battle.state(), "OptionsState");
  EXPECT_TRUE(battle.Shown("Canvas/OptionsMenu"));
  EXPECT_FALSE(battle.Shown("Canvas/PauseMenu"));
  // Going from one menu to another must not let time run in between, or the fight would go on
  // behind the options.
  EXPECT_EQ(engine::Time::timeScale(), 0);
  EXPECT_TRUE(battle.Shown("Canvas/PowerupListUI"));
  battle.Click("Canvas/OptionsMenu/BackButton");
  EXPECT_EQ(battle.state(), "PauseState");
  EXPECT_FALSE(battle.Shown("Canvas/OptionsMenu"));
  EXPECT_TRUE(battle.Shown("Canvas/PauseMenu"));
  EXPECT_EQ(engine::Time::timeScale(), 0);

  battle.Click("Canvas/PauseMenu/ResumeButton");
  EXPECT_EQ(battle.state(), "CombatState");
  EXPECT_EQ(engine::Time::timeScale(), 1);
  EXPECT_FALSE(PauseController::isPaused);
  EXPECT_FALSE(LowPassOn());
  EXPECT_FALSE(battle.Shown("Canvas/PauseMenu"));
  EXPECT_FALSE(battle.Shown("Canvas/PowerupListUI"));
  EXPECT_TRUE(battle.Shown("Canvas/JoystickPanel"));
}

// Leaving the page leads back to the menu it was opened from and not to combat, so time must still
// be stopped.
TEST(BattleScene, TheSynergiesPageReturnsToThePauseMenu) {
  BattleWorld battle;
  battle.StartCombat();
  battle.Click("Canvas/HUD/PauseButton");
  battle.Click("Canvas/PauseMenu/SynergiesButton");
  battle.Frames(2);
  EXPECT_EQ(battle.state(), "SynergyUIState");
  battle.Seconds(0.2);
  battle.Click("Canvas/LevelUpMenu/SynergiesPanel/BackButton");
  EXPECT_EQ(battle.state(), "PauseState");
  EXPECT_EQ(engine::Time::timeScale(), 0);
}

TEST(BattleScene, ThePauseKeyWorksOnlyInEditorMode) {
  for (bool touchMode : {false, true}) {
    SCOPED_TRACE(touchMode ? "touch" : "editor");
    // A new world for each mode, because touch mode is fixed when the engine is installed. The
    // same Escape tap pauses in one and is ignored in the other.
    BattleWorld battle({.touchMode = touchMode});
    battle.StartCombat();
    battle.script().Tap(engine::Key::Escape);
    battle.Play();
    EXPECT_EQ(battle.state(), touchMode ? "CombatState" : "PauseState");
  }
}

// Two things must hold at once: the hero is dead and the defeat runs, yet DeathEvent, which
// observers use to count deaths, is never posted.
TEST(BattleScene, GivingUpKillsTheHeroWithoutCountingAKill) {
  BattleWorld battle;
  battle.StartCombat();
  struct DeathCounter {
    int deaths = 0;
    void OnDeath() { ++deaths; }
  } counter;
  // The bus keeps a handler that points at this local counter, so it has to be removed before the
  // counter goes out of scope.
  AddObserver(Handler::Of<&DeathCounter::OnDeath>(&counter), Player::Health::DeathEvent);

  battle.Click("Canvas/HUD/PauseButton");
  battle.Click("Canvas/PauseMenu/GiveUpButton");
  // Removed with the same handler and event name as it was added, and ahead of the ASSERT below,
  // which would leave the test early and keep a dangling handler on the bus.
  RemoveObserver(Handler::Of<&DeathCounter::OnDeath>(&counter), Player::Health::DeathEvent);

  EXPECT_EQ(counter.deaths, 0);
  ASSERT_NE(HeroHealth(battle), nullptr);
  EXPECT_TRUE(HeroHealth(battle)->isDead());
  EXPECT_EQ(battle.state(), "PlayerDeadState");
  // The defeat runs unpaused and without the low-pass filter until its result shows.
  EXPECT_EQ(engine::Time::timeScale(), 1);
  EXPECT_FALSE(LowPassOn());
  EXPECT_FALSE(battle.Shown("Canvas/PauseMenu"));
  EXPECT_FALSE(battle.Shown("Canvas/PowerupListUI"));
  EXPECT_FALSE(battle.controller()->playerCameraRig->enabled());

  // The vision closes (1.5 s), the music fades (0.5 s), then the result shows.
  battle.Seconds(2.1);
  UI::EndScreenUIC* screen = EndScreen(battle);
  ASSERT_NE(screen, nullptr);
  EXPECT_TRUE(screen->youDiedPanel->shown());
  EXPECT_FALSE(screen->youSurvivedPanel->shown());
  EXPECT_FALSE(battle.Shown("Canvas/HUD"));
  // The result stops time again, after the defeat itself ran at scale 1.
  EXPECT_EQ(engine::Time::timeScale(), 0);
}

TEST(BattleScene, RetryReloadsTheBattle) {
  BattleWorld battle;
  battle.StartCombat();
  // Changes the state at once, with no frame needed before the next check.
  HeroHealth(battle)->AutoKill(false);
  EXPECT_EQ(battle.state(), "PlayerDeadState");
  WaitForResultButtons(battle);
  // A Ref reads as false once its object is destroyed. A plain pointer to the old controller would
  // dangle after the reload and could not be tested.
  engine::Ref<GameController> before = battle.controller();
  battle.Click("Canvas/RunEndPanel/Buttons/RetryButton");
  EXPECT_EQ(battle.state(), "TransitionToRetryState");
  EXPECT_FALSE(EndScreen(battle)->youDiedPanel->shown());
  // Long enough for the transition to load the scene, yet short enough that the new opening is
  // still running, hence InitState below.
  battle.Seconds(1.6);
  ASSERT_NE(battle.controller(), nullptr);
  EXPECT_FALSE(before);  // the old scene is gone
  EXPECT_EQ(battle.world.activeSceneName(), "Battle");
  EXPECT_EQ(battle.state(), "InitState");
  // HeroHealth finds the new scene's hero here, which must start alive and not carry the death
  // over.
  EXPECT_FALSE(HeroHealth(battle)->isDead());
  // The reloaded scene must also play its opening to the end; StartCombat fails the test if combat
  // is not reached within 600 frames.
  battle.StartCombat();
}

TEST(BattleScene, QuitReturnsToTheTitle) {
  BattleWorld battle;
  battle.StartCombat();
  HeroHealth(battle)->AutoKill(false);
  WaitForResultButtons(battle);
  battle.Click("Canvas/RunEndPanel/Buttons/QuitButton");
  EXPECT_EQ(battle.state(), "TransitionToTitleState");
  battle.Seconds(1.6);
  // Quitting a run leaves the battle only; the program itself must not be asked to close.
  EXPECT_FALSE(battle.world.quitRequested());
  EXPECT_EQ(battle.world.activeSceneName(), "TitleScreen");
}

// Every state of the graph that the fight can reach, and the states that have no screen yet
// coming straight back.
TEST(BattleScene, CombatLeadsToEveryStateItOwnsAndTheMenusComeBack) {
  // The trigger is either one of the words "level" and "death", handled in the loop, or the name
  // of a notification to post. It is kept as a C string, so the names taken with data() must end
  // in a null character.
  struct Case {
    const char* trigger;
    const char* state;
    const char* after;  // state a frame later
  };
  const Case cases[] = {
      {"level", "PowerupMenuState", "PowerupMenuState"},  // its screen waits for a pick
      {Pickups::ChestPickup::ChestPickupEvent.data(), "ChestState", "CombatState"},
      {Pickups::DevilDealPickup::DevilDealPickupEvent.data(), "DevilDealState", "CombatState"},
      {Pickups::HaloPickup::HaloPickupEvent.data(), "VelkaHaloState", "CombatState"},
      {CombatState::TimeLimitNotification.data(), "PlayerSurvivedState", "PlayerSurvivedState"},
      {"death", "PlayerDeadState", "PlayerDeadState"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.trigger);
    // Each case gets its own battle, since some of these states do not return to combat and would
    // spoil the next case.
    BattleWorld battle;
    battle.StartCombat();
    std::string trigger = c.trigger;
    if (trigger == "level") {
      Player::PlayerXP* xp = battle.controller()->playerXP.Get();
      ASSERT_NE(xp, nullptr);
      // One point more than the hero needs, so the level is passed whatever the threshold is.
      xp->GainXP(xp->xpToLevel() + 1);
    } else if (trigger == "death") {
      // Ordinary damage, far beyond the hero's health, as opposed to AutoKill in the tests above.
      HeroHealth(battle)->HPChange(-1000);
    } else {
      PostNotification(nullptr, trigger);
    }
    // Read before any frame runs: the change must happen inside the call that triggered it.
    EXPECT_EQ(battle.state(), c.state);
    // Gives the states without a screen time to hand control back; those that wait for the player
    // must still be current.
    battle.Frames(2);
    EXPECT_EQ(battle.state(), c.after);
  }
}

// The bus outlives every scene: combat's observers must go with it even when the scene is torn
// down while combat is current.
TEST(BattleScene, LeavesNoObserverBehindWhenTheSceneGoesDuringCombat) {
  {
    // The inner block destroys the world while combat is still the current state, so its observers
    // must be removed by the teardown and not by a normal change of state.
    BattleWorld battle;
    battle.StartCombat();
    // Shows that combat did register, exactly once; without this the zero counts afterwards would
    // prove nothing.
    EXPECT_EQ(NotificationCenter::instance().ObserverCount(Pickups::ChestPickup::ChestPickupEvent),
              1u);
  }
  for (std::string_view name :
       {Pickups::ChestPickup::ChestPickupEvent, Pickups::DevilDealPickup::DevilDealPickupEvent,
        Pickups::HaloPickup::HaloPickupEvent, CombatState::TimeLimitNotification}) {
    EXPECT_EQ(NotificationCenter::instance().ObserverCount(name), 0u) << name;
  }
}

// The same triggers that change the state in combat must do nothing during the pause. A pickup or
// timer event that got through would replace the pause menu with another state.
TEST(BattleScene, OnlyCombatReactsToPickupsAndTheTimer) {
  BattleWorld battle;
  battle.StartCombat();
  battle.Click("Canvas/HUD/PauseButton");
  for (std::string_view name :
       {Pickups::ChestPickup::ChestPickupEvent, Pickups::DevilDealPickup::DevilDealPickupEvent,
        Pickups::HaloPickup::HaloPickupEvent, CombatState::TimeLimitNotification}) {
    PostNotification(nullptr, name);
    EXPECT_EQ(battle.state(), "PauseState") << name;
  }
  Player::PlayerXP* xp = battle.controller()->playerXP.Get();
  // The level is gained for certain, since the amount passes the threshold, but the menu for it
  // must not open over the pause.
  xp->GainXP(xp->xpToLevel() + 1);
  EXPECT_EQ(battle.state(), "PauseState");
}

TEST(BattleScene, StayLvTimeCountsScaledCombatTimeAndRestartsOnReentry) {
  BattleWorld battle;
  battle.StartCombat();
  auto* combat = battle.controller()->GetState<CombatState>();
  battle.Seconds(1);
  // Sixty frames of 1/60 s; the tolerance is a little over one frame.
  EXPECT_NEAR(combat->StayLvTime, 1.0f, 0.02f);
  battle.Click("Canvas/HUD/PauseButton");
  float atPause = combat->StayLvTime;
  battle.Seconds(1);
  EXPECT_FLOAT_EQ(combat->StayLvTime, atPause);  // not current, and no scaled time passes
  battle.Click("Canvas/PauseMenu/ResumeButton");
  // Entering combat again starts the count from zero, so only the frames Click ran after the
  // resume are in it: fewer than three, at 0.05 s.
  EXPECT_LT(combat->StayLvTime, 0.05f);
  battle.Seconds(0.5);
  // The wider tolerance leaves room for those leftover frames on top of the half second.
  EXPECT_NEAR(combat->StayLvTime, 0.5f, 0.04f);
}

TEST(BattleScene, TheDebugPanelAndTheFrameRateShowOnlyInADebugBuild) {
  {
    // The settings callback runs before the scene is loaded, so the scene is built with the flag
    // already in place.
    BattleWorld battle({.settings = [](VersionStyle& s) { s.IsGM = false; }});
    battle.StartCombat();
    EXPECT_FALSE(battle.Shown("Canvas/GMPanel"));
    EXPECT_FALSE(battle.Shown("Canvas/FpsText"));
  }
  {
    BattleWorld battle({.settings = [](VersionStyle& s) { s.IsGM = true; }});
    // The meter's clock is the process's; a new world starts its own from 0.
    GameController::lastInterval = 0;
    // Cleared together with lastInterval, so that frames from an earlier battle are not counted
    // into this one's rate.
    GameController::frames = 0;
    battle.StartCombat();
    EXPECT_TRUE(battle.Shown("Canvas/GMPanel"));
    EXPECT_FALSE(battle.Shown("Canvas/GMPanel/Content"));
    battle.Click("Canvas/GMPanel/GMButton");
    EXPECT_TRUE(battle.Shown("Canvas/GMPanel/Content"));
    battle.Seconds(2);
    // The rate follows the simulated clock, which advances 1/60 s per frame, so it does not depend
    // on how fast the test machine is.
    EXPECT_NEAR(GameController::fps, 60, 1);
    std::string label = battle.Find("Canvas/FpsText")->GetComponent<engine::Text>()->text;
    // rfind with position 0 matches only at the very start, so this tests for a prefix. The escape
    // is a full-width colon, not the ASCII one.
    EXPECT_EQ(label.rfind("FPS\uFF1A", 0), 0u) << label;
    EXPECT_NE(label.find(" MeanFps:"), std::string::npos) << label;

    // The invincibility toggle reaches the hero; the points button adds to the total.
    battle.Click("Canvas/GMPanel/Content/InvincibleToggle");
    Player::Health* health = HeroHealth(battle);
    int hp = health->HP;
    // With the toggle on, damage must leave HP as it was.
    health->HPChange(-1);
    EXPECT_EQ(health->HP, hp);
    int points = PointsTracker::pts();
    battle.Click("Canvas/GMPanel/Content/PointsButton");
    EXPECT_EQ(PointsTracker::pts(), points + GMEvent::kPointsPerClick);
    EXPECT_FALSE(GMEvent::MonstersFrozen());
    battle.Click("Canvas/GMPanel/Content/FreezeToggle");
    EXPECT_TRUE(GMEvent::MonstersFrozen());

    // The level-up button goes through the hero's experience to the level-up state.
    battle.Click("Canvas/GMPanel/Content/LvUpButton");
    // One click raises the hero from level 1 to 2. The state follows at the same time, as it does
    // for experience earned in the fight.
    EXPECT_EQ(battle.controller()->playerXP->level, 2);
    EXPECT_EQ(battle.state(), "PowerupMenuState");
  }
}

// Once the opening is over: the hero stands lit on the ground, the fog darkens the edges but lets
// the ground through, and the HUD's pause button sits in the top-right corner.
TEST(BattleScene, DrawsTheHeroInItsLightWithTheFogAroundAndTheHud) {
  // Needs a window because the picture is read back from it; the fixture turns reading back on
  // only for windowed battles.
  BattleWorld battle({.window = true});
  ASSERT_TRUE(battle.render->hasWindow());
  battle.StartCombat();
  battle.Frames(10);
  engine::platform::Image image;
  ASSERT_TRUE(battle.render->ReadFrame(image));
  std::string shot = (std::filesystem::temp_directory_path() / "battle_scene.png").string();
  std::string error;
  // Saved only so that a person can look at it when a check fails. A failed save does not fail the
  // test, and the trace prints the path beside each failure.
  engine::platform::SavePng(shot, image, error);
  SCOPED_TRACE("picture: " + shot);

  // The sum of red, green and blue, from 0 for black to 765 for white.
  auto brightness = [&](int x, int y) {
    const uint8_t* p = image.At(x, y);
    return p[0] + p[1] + p[2];
  };
  // Mean brightness of a 20 x 20 patch (image rows from the top).
  auto patch = [&](int x0, int y0) {
    int sum = 0;
    for (int y = y0; y < y0 + 20; ++y) {
      for (int x = x0; x < x0 + 20; ++x) sum += brightness(x, y);
    }
    // 400 is the 20 x 20 pixels of the patch; a change of patch size must change both.
    return sum / 400;
  };
  // The ground's own colours, and their mean brightness.
  const engine::Sprite* ground = engine::Assets().Find<engine::Sprite>("Grass");
  ASSERT_NE(ground, nullptr);
  // at() throws if the sprite has no frames, where plain indexing would read past the end.
  const engine::platform::Image& tile = ground->frames.at(0).pixels;
  std::set<uint32_t> groundColours;
  int64_t groundSum = 0;
  for (int y = 0; y < tile.height; ++y) {
    for (int x = 0; x < tile.width; ++x) {
      const uint8_t* p = tile.At(x, y);
      // Packs a colour into one number as 0xRRGGBB, leaving alpha out. The picture's pixels are
      // packed the same way below, so the two can be compared exactly.
      groundColours.insert(p[0] << 16 | p[1] << 8 | p[2]);
      groundSum += p[0] + p[1] + p[2];
    }
  }
  int groundMean = static_cast<int>(groundSum / (tile.width * tile.height));
  // Starts 40 pixels right of the screen's centre, where the hero stands, so the patch holds lit
  // ground. A quarter of the mean is allowed because a small patch need not average the same as
  // the whole tile.
  int lit = patch(640 + 40, 360);  // beside the hero
  EXPECT_NEAR(lit, groundMean, groundMean / 4);
  int fogged = patch(40, 660);  // a corner
  // The bounds are relative to the lit patch and not fixed: with lit at 300, the corner must lie
  // between 60 and 150.
  EXPECT_LT(fogged, lit / 2);
  EXPECT_GT(fogged, lit / 5);  // dark, yet the ground shows
  // The hero: colours that are not the ground's just above the screen's centre.
  int heroPixels = 0;
  for (int y = 335; y < 360; ++y) {
    for (int x = 628; x < 652; ++x) {
      const uint8_t* p = image.At(x, y);
      if (!groundColours.count(p[0] << 16 | p[1] << 8 | p[2])) ++heroPixels;
    }
  }
  // The box is 24 x 25 = 600 pixels. More than 20 foreign colours mean something is drawn there;
  // fewer than 600 mean the ground's exact colours still show around it.
  EXPECT_GT(heroPixels, 20);
  EXPECT_LT(heroPixels, 24 * 25);
  // The pause button's white bars, top right (36 canvas units).
  auto* button = battle.Find("Canvas/HUD/PauseButton")->GetComponent<engine::RectTransform>();
  engine::Rect r = button->screenRect();
  int white = 0;
  // The rectangle's y runs up from the bottom, so it is flipped for the image: on 720 rows, y 700
  // is row 19. Without the flip the search would look in the bottom corner.
  for (int y = static_cast<int>(r.y); y < static_cast<int>(r.yMax()); ++y) {
    for (int x = static_cast<int>(r.x); x < static_cast<int>(r.xMax()); ++x) {
      // Image rows run from the top.
      if (brightness(x, image.height - 1 - y) > 600) ++white;
    }
  }
  EXPECT_GT(white, 20);
}

TEST(VersionStyle, TheVersionTextIsZeroPointOneAndTheBuild) {
  BattleWorld battle;
  const VersionStyle* settings = VersionStyle::Get();
  ASSERT_NE(settings, nullptr);
  // Build 7, for example, reads "0.1.7". The HUD label must show the same string as the settings.
  EXPECT_EQ(settings->VersionText(), "0.1." + std::to_string(settings->build));
  battle.StartCombat();  // the HUD shows after the opening
  EXPECT_EQ(battle.Find("Canvas/HUD/Version")->GetComponent<engine::Text>()->text,
            settings->VersionText());
}

TEST(VersionStyle, WithoutTheAssetItIsAnErrorAndNotADebugBuild) {
  // A content scope with nothing loaded into it, so the lookup finds no asset.
  ContentScope empty;
  // Must exist before Get is called, or the error would be logged before anything captures it.
  engine::LogCapture capture;
  EXPECT_EQ(VersionStyle::Get(), nullptr);
  // Missing settings fall back to the release behaviour, so the debug panel cannot appear by
  // accident.
  EXPECT_FALSE(VersionStyle::DebugBuild());
  EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "no VersionStyle asset"));
}

TEST(BattleSummary, NamesTheCurrentBattleState) {
  BattleWorld battle;
  nlohmann::ordered_json summary;
  // Takes no world, so it finds the running battle by itself. Each call writes the state into the
  // same object, replacing the value from the call before.
  BattleSummary(summary);
  EXPECT_TRUE(summary["state"].is_null());  // before the first frame no state has been entered
  battle.Frames(1);
  BattleSummary(summary);
  EXPECT_EQ(summary["state"], "InitState");
  battle.StartCombat();
  BattleSummary(summary);
  EXPECT_EQ(summary["state"], "CombatState");
}

}  // namespace
}  // namespace corvel::Core::test
