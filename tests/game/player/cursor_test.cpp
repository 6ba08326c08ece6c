/*
 * Drives the aiming cursor, the menu cursor and the input detector with scripted devices inside a
 * small hero world. A test queues stick, button, mouse or key input on the script, Play feeds it
 * in, and Seconds or Frames give the components time to react. Results are read from the
 * components, from the cursor image on the canvas and from the list of input devices.
 */
#include <gtest/gtest.h>

#include "engine/input/input_action.h"
#include "engine/input/input_devices.h"
#include "engine/input/player_input.h"
#include "engine/input/scripted_input.h"
#include "engine/object/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "game/player/gamepad_cursor.h"
#include "game/player/input_detector.h"
#include "game/player/shooting_cursor.h"
#include "tests/game/player/player_fixture.h"

namespace corvel::Player::test {
namespace {

using engine::Vec2;

// The middle of the screen: the start of both cursors and the point from which the aiming distance
// is measured.
const Vec2 kCenter{HeroWorld::kWidth / 2, HeroWorld::kHeight / 2};

// Hangs the image under the canvas the hero world already has. Each cursor test passes the result
// to the component it drives, which then moves the image.
engine::RectTransform* MakeCursor(HeroWorld& w) {
  engine::GameObject* canvas = w.world.Find("Canvas");
  engine::GameObject* cursor = w.world.CreateObject("Cursor", &canvas->transform());
  auto* rect = cursor->AddComponent<engine::RectTransform>();
  rect->SetSizeDelta({16, 16});
  cursor->AddComponent<engine::Image>();
  return rect;
}

engine::InputActionAsset* Actions() {
  return engine::Assets().Find<engine::InputActionAsset>("PlayerInputActions");
}

TEST(ShootingCursor, TheAimStickPushesTheCursorOutToItsFixedDistanceAndItDriftsBack) {
  HeroWorld w;
  engine::RectTransform* image = MakeCursor(w);
  engine::GameObject* go = w.world.CreateObject("ShootingCursor");
  // Kept inactive while the fields are filled in, so that the component does not start up with
  // empty references.
  go->SetActive(false);
  auto* cursor = go->AddComponent<ShootingCursor>();
  cursor->cursorTransform = image;
  cursor->canvas = w.world.Find("Canvas")->GetComponent<engine::Canvas>();
  cursor->inputs.Set(Actions(), "PlayerInputActions");
  cursor->playerInput = w.hero->playerInput;
  cursor->cursorPosition = kCenter;
  go->SetActive(true);
  ASSERT_EQ(ShootingCursor::Instance, cursor);

  int pad = w.script().ConnectGamepad();
  w.script().MoveStick(pad, engine::GamepadStick::Right, {1, 0});
  w.Play();
  // Long enough to reach the fixed distance. The stick is still held over, so the next checks show
  // that the cursor stops there instead of running on.
  w.Seconds(1);
  EXPECT_TRUE(cursor->usingGamepad());
  EXPECT_NEAR(Vec2::Distance(cursor->cursorPosition, kCenter), cursor->fixedDistance, 1e-2f);
  // The stick points straight right, so only x may change.
  EXPECT_NEAR(cursor->cursorPosition.y, kCenter.y, 1e-2f);
  EXPECT_GT(cursor->cursorPosition.x, kCenter.x);
  // The image has to follow the computed position, not just the field.
  EXPECT_NEAR(image->gameObject()->transform().position().x, cursor->cursorPosition.x, 1e-2f);

  // At rest the cursor drifts back toward the centre at a twentieth of its speed.
  w.script().MoveStick(pad, engine::GamepadStick::Right, {0, 0});
  w.Play();
  // Taken after the stick was let go, so the difference one second later is the drift alone.
  const float out = Vec2::Distance(cursor->cursorPosition, kCenter);
  w.Seconds(1);
  EXPECT_NEAR(out - Vec2::Distance(cursor->cursorPosition, kCenter), cursor->cursorSpeed / 20,
              2.0f);

  // Outside combat the gamepad cursor is hidden and stays put.
  cursor->DisableGamepadCursor();
  EXPECT_FALSE(image->gameObject()->activeSelf());
  const Vec2 parked = cursor->cursorPosition;
  w.Seconds(0.5);
  // Compared exactly, since a hidden cursor must not even drift.
  EXPECT_EQ(cursor->cursorPosition, parked);
  cursor->EnableGamepadCusor();
  EXPECT_TRUE(image->gameObject()->activeSelf());

  // A second cursor gives way to the first.
  engine::GameObject* second = w.world.CreateObject("SecondCursor");
  second->AddComponent<ShootingCursor>();
  w.Frames();
  EXPECT_EQ(ShootingCursor::Instance, cursor);
  // The whole object is gone after a frame, not just its component, and Instance still points to
  // the first cursor.
  EXPECT_EQ(w.world.Find("SecondCursor"), nullptr);
}

TEST(GamepadCursor, TheLeftStickMovesAVirtualMouseAndTheSouthButtonClicksIt) {
  HeroWorld w;
  engine::RectTransform* image = MakeCursor(w);
  int pad = w.script().ConnectGamepad();
  // The real mouse is placed before the cursor exists; this is the point the virtual mouse must
  // later jump to.
  w.script().MoveMouse({400, 200});
  w.Play();
  engine::GameObject* go = w.world.CreateObject("GamepadCursor");
  // Inactive until wired, because activation is what creates the virtual mouse.
  go->SetActive(false);
  auto* cursor = go->AddComponent<GamepadCursor>();
  cursor->cursorTransform = image;
  cursor->canvasTransform = w.world.Find("Canvas")->GetComponent<engine::RectTransform>();
  cursor->playerInput = w.hero->playerInput;
  go->SetActive(true);
  // Available right after activation, with no frame in between. It starts at the centre and is
  // paired with the hero's user, which ties its input to that player.
  engine::Mouse* mouse = cursor->virtualMouse();
  ASSERT_NE(mouse, nullptr);
  EXPECT_EQ(mouse->position(), kCenter);
  EXPECT_EQ(mouse->pairedUser(), &w.hero->playerInput->user());

  // Taking up the gamepad moves the virtual mouse to where the real one was. Menus are paused:
  // the pointer moves in real time all the same.
  engine::Time::SetTimeScale(0);
  w.script().MoveStick(pad, engine::GamepadStick::Left, {1, 0});
  w.Play();
  w.Seconds(2);
  // The height of 200 comes from the real mouse at (400, 200), not from the centre. The stick then
  // changes x alone until the screen width stops it.
  EXPECT_EQ(mouse->position(), Vec2(HeroWorld::kWidth, 200));  // held at the screen's edge
  EXPECT_NEAR(image->gameObject()->transform().position().x, HeroWorld::kWidth, 1e-2f);

  w.script().PressButton(pad, engine::GamepadButton::South);
  w.Play();
  // The cursor passes the button on during its update, so a frame has to run before the virtual
  // mouse shows it. The release takes the same path.
  w.Frames();
  EXPECT_TRUE(mouse->IsPressed(engine::MouseButton::Left));
  w.script().ReleaseButton(pad, engine::GamepadButton::South);
  w.Play();
  w.Frames();
  EXPECT_FALSE(mouse->IsPressed(engine::MouseButton::Left));

  // Counted just before the cursor is switched off, so the difference of one is the virtual mouse.
  // If it stayed behind, devices would pile up each time a menu opened.
  const size_t devices = w.systems.input->devices().size();
  go->SetActive(false);
  EXPECT_EQ(cursor->virtualMouse(), nullptr);
  EXPECT_EQ(w.systems.input->devices().size(), devices - 1);
}

TEST(InputDetector, TellsWhichKindOfDeviceWasUsedLast) {
  HeroWorld w;
  engine::GameObject* go = w.world.CreateObject("InputDetector");
  auto* detector = go->AddComponent<InputDetector>();
  detector->inputs.Set(Actions(), "PlayerInputActions");
  int active = 0, inactive = 0;
  detector->onControllerActive.AddListener(&active, [&] { ++active; });
  detector->onControllerInactive.AddListener(&inactive, [&] { ++inactive; });
  // Lets the detector start up before the first input arrives.
  w.Frames();

  int pad = w.script().ConnectGamepad();
  w.script().TapButton(pad, engine::GamepadButton::East);
  w.Play();
  EXPECT_TRUE(detector->usingGamepad);
  // The switch to the gamepad is counted by onControllerInactive, and the switch back to the
  // keyboard by onControllerActive. Each is expected once, for the change and not for every press.
  EXPECT_EQ(inactive, 1);
  w.script().Tap(engine::Key::Space);
  w.Play();
  EXPECT_FALSE(detector->usingGamepad);
  EXPECT_EQ(active, 1);
  // The test never asks for this: the detector marks its own object as persistent.
  EXPECT_TRUE(go->persistent());
}

}  // namespace
}  // namespace corvel::Player::test
