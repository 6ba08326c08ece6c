#include "game/player/joystick.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/input/scripted_input.h"
#include "engine/object/game_object.h"
#include "engine/ui/rect_transform.h"
#include "game/core/angles.h"
#include "game/core/notification_center.h"
#include "game/player/gun.h"
#include "game/player/point_at_mouse.h"
#include "game/player/shooter.h"
#include "tests/game/player/player_fixture.h"

namespace corvel::Player::test {
namespace {

using engine::Vec2;

// Counts a joystick's callbacks and keeps the last value it reported.
struct JoystickLog {
  explicit JoystickLog(Joystick& j) : joystick(j) {
    j.started.AddListener(Event<>::Listener::Of<&JoystickLog::OnStarted>(this));
    j.canceled.AddListener(Event<>::Listener::Of<&JoystickLog::OnCanceled>(this));
    j.OnValueChanged.AddListener(Event<Vec2>::Listener::Of<&JoystickLog::OnValue>(this));
  }
  ~JoystickLog() {
    // Each listener is rebuilt from the same method and object as in the constructor, which is
    // what makes it match. The joystick has to outlive the log.
    joystick.started.RemoveListener(Event<>::Listener::Of<&JoystickLog::OnStarted>(this));
    joystick.canceled.RemoveListener(Event<>::Listener::Of<&JoystickLog::OnCanceled>(this));
    joystick.OnValueChanged.RemoveListener(Event<Vec2>::Listener::Of<&JoystickLog::OnValue>(this));
  }
  void OnStarted() { ++started; }
  void OnCanceled() { ++canceled; }
  void OnValue(Vec2 v) { last = v; }

  Joystick& joystick;
  int started = 0;
  int canceled = 0;
  // Starts at a value no test expects, so a reported zero can be told from no report at all.
  Vec2 last{-1, -1};
};

void ExpectNear(Vec2 actual, Vec2 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f);
  EXPECT_NEAR(actual.y, expected.y, 1e-4f);
}

// How far from target the hero's rounds pass, fired along aim from the revolver's barrel (its
// model turned along aim, as the gun's pointer does every frame).
float RoundsMissBy(const HeroWorld& w, Vec2 aim, Vec2 target) {
  const Shooter* barrel = w.hero->gun->shooters.front().Get();
  const Vec2 from = barrel->transform().position().xy();
  return std::fabs(Vec2::Cross(aim.Normalized(), target - from));
}

TEST(Joystick, TheLowerTouchOnItsHalfSteersAndHandsOverFromTheSameCentre) {
  HeroWorld w;
  JoystickLog log(*w.moveJoystick);
  // A finger on the right half never reaches the left joystick.
  w.script().TouchDown(7, {1000, 300}).TouchDown(1, {200, 300}).TouchDown(2, {300, 400});
  w.Frames();
  EXPECT_TRUE(w.moveJoystick->OnTouch());
  // Fingers 1 and 2 both land on the left half in the same frame, and the lower id wins.
  EXPECT_EQ(w.moveJoystick->TouchIndex(), 1);
  EXPECT_EQ(w.moveJoystick->touchcenter(), Vec2(200, 300));
  EXPECT_EQ(log.started, 1);

  w.script().TouchMove(1, {260, 330});
  w.Frames();
  // Finger position minus centre: (260 - 200, 330 - 300) = (60, 30).
  ExpectNear(w.moveJoystick->Dir(), {60, 30});
  ExpectNear(log.last, {60, 30});

  // Lifting the steering finger hands over at once, measured from the first finger's centre.
  w.script().TouchUp(1);
  w.Frames();
  EXPECT_TRUE(w.moveJoystick->OnTouch());
  // Finger 2 never moved. It is at (300, 400), and measured from the old centre (200, 300) that
  // gives (100, 100). The steering goes on without a new start or a cancel.
  ExpectNear(w.moveJoystick->Dir(), {100, 100});
  EXPECT_EQ(log.started, 1);
  EXPECT_EQ(log.canceled, 0);

  w.script().TouchUp(2);
  w.Frames();
  EXPECT_FALSE(w.moveJoystick->OnTouch());
  // -1 means that no finger steers.
  EXPECT_EQ(w.moveJoystick->TouchIndex(), -1);
  EXPECT_EQ(log.canceled, 1);
  ExpectNear(log.last, {0, 0});
  ExpectNear(w.moveJoystick->Dir(), {0, 0});
}

TEST(Joystick, StraightDragsSteerAndOnlyTheExactCentreKeepsTheLastDirection) {
  struct Case {
    Vec2 to;
    Vec2 dir;
  };
  // All cases belong to one drag with the centre at (200, 300), so their order matters: the fourth
  // expects the direction left by the third.
  const Case cases[] = {
      {{260, 300}, {60, 0}},   // horizontal
      {{200, 255}, {0, -45}},  // vertical
      {{230, 340}, {30, 40}},  // diagonal
      {{200, 300}, {30, 40}},  // back on the centre: the last direction stays
      {{500, 300}, {300, 0}},  // past the rim: the direction is not clipped
  };
  HeroWorld w;
  w.script().TouchDown(1, {200, 300});
  w.Frames();
  for (const Case& c : cases) {
    w.script().TouchMove(1, c.to);
    w.Frames();
    SCOPED_TRACE(testing::Message() << c.to.x << ", " << c.to.y);
    ExpectNear(w.moveJoystick->Dir(), c.dir);
  }
  // The length of the last drag, 500 - 200 = 300, also not clipped at the rim.
  EXPECT_FLOAT_EQ(w.moveJoystick->moveRadius(), 300);
}

TEST(Joystick, TheShootJoystickAimsAtTheNearestMonsterUntilDraggedPastItsRim) {
  HeroWorld w;
  w.SpawnMonster({30, 40});  // farther than the next one
  w.SpawnMonster({3, 4});
  w.script().TouchDown(1, {900, 300});
  w.Frames();
  w.script().TouchMove(1, {950, 300});  // 50 pixels: near the centre
  w.Frames();
  EXPECT_LT(RoundsMissBy(w, w.shootJoystick->Dir(), {3, 4}), 1e-3f);
  w.script().TouchMove(1, {995, 300});  // 95 pixels: beyond maxRadius - 10
  w.Frames();
  ExpectNear(w.shootJoystick->Dir(), {95, 0});
  w.script().TouchUp(1);
  w.Frames();
  // Released, it keeps aiming at the monster.
  EXPECT_LT(RoundsMissBy(w, w.shootJoystick->Dir(), {3, 4}), 1e-3f);
}

TEST(Joystick, WithoutMonstersTheReleasedShootJoystickPointsNowhereAndTheGunKeepsItsTurn) {
  HeroWorld w;
  engine::GameObject* gun = w.world.CreateObject("Gun", &w.hero->transform());
  gun->AddComponent<PointAtMouse>();
  engine::Transform* monster = w.SpawnMonster({-3, -3});
  w.Frames(2);
  const Vec2 aim = w.shootJoystick->Dir();
  const float aimed = std::atan2(aim.y, aim.x) * kRadiansToDegrees;
  EXPECT_LT(aimed, -90);  // down and to the left, at the monster
  EXPECT_GT(aimed, -180);
  EXPECT_NEAR(gun->transform().rotation(), aimed, 1e-3f);
  EXPECT_EQ(gun->transform().localScale().y, -1);  // mirrored on the left, never upside down

  w.pooler->Release(monster);
  w.Frames(2);
  ExpectNear(w.shootJoystick->Dir(), {0, 0});
  EXPECT_NEAR(gun->transform().rotation(), aimed, 1e-3f);
}

TEST(Joystick, TheFixedOptionCentresTouchesOnTheRestingBackground) {
  HeroWorld w;
  engine::Preferences::Shared().SetInt(Joystick::FixedJoystickKey, 1);
  // The notification carries no value, so the preference has to be stored before it is posted.
  PostNotification(nullptr, Joystick::JoystickFixed);
  engine::GameObject* background = w.moveJoystick->backGround->gameObject();
  EXPECT_TRUE(background->activeSelf());
  // Read before any touch, because a floating joystick moves its background to the finger.
  const Vec2 rest = background->transform().position().xy();

  w.script().TouchDown(1, {100, 100});
  w.Frames();
  // The finger is at (100, 100), but a fixed joystick measures from its resting place.
  EXPECT_EQ(w.moveJoystick->touchcenter(), rest);
  EXPECT_EQ(background->transform().position().xy(), rest);

  // The preferences are shared and not part of this world, so this also puts the option back for
  // other tests.
  engine::Preferences::Shared().SetInt(Joystick::FixedJoystickKey, 0);
  PostNotification(nullptr, Joystick::JoystickFixed);
  // The finger from the fixed part is still down. It has to lift and, after a wait, come down
  // again to get a new centre.
  w.script().TouchUp(1).Wait(1).TouchDown(1, {100, 100});
  w.Play();
  w.Frames();
  // A floating joystick's background comes to the finger, and hides again when it lifts.
  EXPECT_EQ(w.moveJoystick->touchcenter(), Vec2(100, 100));
  EXPECT_EQ(background->transform().position().xy(), Vec2(100, 100));
  w.script().TouchUp(1);
  w.Frames();
  EXPECT_FALSE(background->activeSelf());
  // The background also goes back to its resting place, where the fixed option would need it.
  EXPECT_EQ(background->transform().position().xy(), rest);
}

}  // namespace
}  // namespace corvel::Player::test
