/*
 * Checks the touch list, the mouse standing in for a finger, a virtual mouse that code moves, and
 * warping of the system mouse. Events are scripted or applied directly to the input system, and
 * results are mostly read through the static Input functions. Those take no world, so each test
 * keeps just one InputWorld alive at a time.
 */
#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "engine/input/player_input.h"
#include "engine/log/log.h"
#include "tests/engine/input/input_fixture.h"

using namespace engine;
using engine::test::InputWorld;

namespace {

TEST(Touches, KeepLandingOrderAndCompactWhenAFingerLifts) {
  InputWorld w;
  w.script().TouchDown(5, {100, 50}).TouchDown(9, {120, 60});
  w.Frames();
  ASSERT_EQ(Input::touchCount(), 2);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 5);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  // A frame without events turns Began into Stationary.
  w.Frames();
  EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Stationary);
  w.script().TouchMove(9, {130, 70});
  w.Frames();
  EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Moved);
  // The delta is the step from (120, 60) to (130, 70), while the start position stays where the
  // finger landed.
  EXPECT_EQ(Input::GetTouch(1).delta, Vec2(10, 10));
  EXPECT_EQ(Input::GetTouch(1).startPosition, Vec2(120, 60));
  w.script().TouchUp(5);
  w.Frames();
  // The second finger takes the first place at once.
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 9);
  EXPECT_EQ(Input::GetTouch(0).position, Vec2(130, 70));
  EXPECT_EQ(Input::GetTouch(3).fingerId, 0);                    // out of range reads as no touch
  ASSERT_EQ(w.input->touchscreen().endedTouches().size(), 1u);  // lifted this frame, where it was
  EXPECT_EQ(w.input->touchscreen().endedTouches()[0].position, Vec2(100, 50));
  // Ended touches are kept for one frame only.
  w.Frames();
  EXPECT_TRUE(w.input->touchscreen().endedTouches().empty());
}

TEST(Touches, MouseCountsAsATouchOnlyWhenAsked) {
  InputWorld w;
  w.script().Click({300, 200});
  w.Frames();
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).fingerId, Touchscreen::kMouseFingerId);
  EXPECT_EQ(Input::GetTouch(0).position, Vec2(300, 200));
  // The touch of a click lasts through the frame of the press and is gone after the next.
  w.Frames();
  EXPECT_EQ(Input::touchCount(), 0);

  w.script().MouseDown();
  w.Frames();
  // Takes effect inside the call, with no frame run before the check.
  w.input->SetMouseAsTouch(false);  // lifts the touch it made
  EXPECT_EQ(Input::touchCount(), 0);
  w.script().MouseUp().Wait(1).Click({10, 10});
  w.Play();
  EXPECT_EQ(Input::touchCount(), 0);
}

TEST(Touches, DraggingTheMouseMovesItsTouch) {
  InputWorld w;
  std::vector<Vec2> seen;
  // Samples the touch once after each input update, so the list holds one position per frame of
  // the drag.
  w.input->afterUpdate().Connect(&seen, [&] {
    if (Input::touchCount() > 0) seen.push_back(Input::GetTouch(0).position);
  });
  w.script().DragMouse({0, 0}, {40, 20}, 4);
  w.Play();
  // Four steps of (10, 5) make five positions with the start: entry 2 is halfway at (20, 10) and
  // entry 4 is the end.
  ASSERT_EQ(seen.size(), 5u);
  EXPECT_EQ(seen[2], Vec2(20, 10));
  EXPECT_EQ(seen[4], Vec2(40, 20));
  EXPECT_EQ(Input::touchCount(), 0);
}

TEST(VirtualMouse, IsAMouseOfItsOwnThatNeitherSwitchesSchemesNorMakesTouches) {
  InputWorld w;
  GameObject* hero = w.world.CreateObject("Hero");
  auto* player = hero->AddComponent<PlayerInput>();
  int pad = w.script().ConnectGamepad();
  // Moves the scheme away from its default of keyboard and mouse, so a switch caused by the
  // virtual mouse would show below.
  w.script().TapButton(pad, GamepadButton::North);
  w.Play();
  ASSERT_EQ(player->currentControlScheme(), "Gamepad");

  // The cast relies on this layout name creating a Mouse.
  auto* virtualMouse = static_cast<Mouse*>(w.input->AddDevice("VirtualMouse"));
  ASSERT_NE(virtualMouse, nullptr);
  EXPECT_TRUE(virtualMouse->isVirtual());
  EXPECT_EQ(virtualMouse->layout(), "VirtualMouse");
  EXPECT_EQ(w.input->mice().size(), 2u);
  player->user().Pair(virtualMouse);
  EXPECT_EQ(virtualMouse->pairedUser(), &player->user());

  // Written after every input update, as a gamepad cursor does.
  int point = 0;
  // The fixture is the owner, so its destructor removes this listener from the lasting action.
  w.Action("PlayerMap", "Point")->performed().Connect(&w, [&](const auto&) { ++point; });
  // Each update adds 10 to x, so three frames lead from (0, 0) to (30, 0).
  w.input->afterUpdate().Connect(virtualMouse, [&] {
    InputEvent move;
    move.type = InputEvent::Type::MouseMove;
    move.device = virtualMouse->id();
    move.position = virtualMouse->position() + Vec2{10, 0};
    // Apply changes the device at once. Queued moves would wait for a later update, and the third
    // would be missing after three frames.
    w.input->Apply(move);
    InputEvent press;
    press.type = InputEvent::Type::MouseButtonDown;
    press.device = virtualMouse->id();
    w.input->Apply(press);
  });
  w.Frames(3);
  EXPECT_EQ(virtualMouse->position(), Vec2(30, 0));
  EXPECT_TRUE(virtualMouse->IsPressed(MouseButton::Left));
  EXPECT_EQ(player->currentControlScheme(), "Gamepad");
  EXPECT_EQ(Input::touchCount(), 0);
  EXPECT_EQ(point, 0);  // actions read real devices only

  // The callback holds the device's pointer, so it has to go before the device does.
  w.input->afterUpdate().Disconnect(virtualMouse);
  w.input->RemoveDevice(virtualMouse);
  // Removing the device also ends its pairing with the user.
  EXPECT_TRUE(player->user().pairedDevices().empty());
  EXPECT_EQ(w.input->mice().size(), 1u);
  // Must exist before the failing call in order to catch its message.
  LogCapture capture;
  EXPECT_EQ(w.input->AddDevice("Trackball"), nullptr);
  EXPECT_TRUE(
      capture.Contains(LogLevel::Error, "Cannot add an input device of layout 'Trackball'"));
}

TEST(SystemMouse, WarpingMovesItAndRaisesPoint) {
  InputWorld w;
  Vec2 last;
  w.Action("PlayerMap", "Point")->performed().Connect(&w, [&](const InputCallbackContext& c) {
    last = c.ReadValue<Vec2>();
  });
  // No frame runs in this test: the new position and the callback both have to come from within
  // the call.
  w.input->WarpMouse({64, 48});
  EXPECT_EQ(Input::mousePosition(), Vec2(64, 48));
  EXPECT_EQ(last, Vec2(64, 48));
}

TEST(EditorMode, IsOnForTheDesktopAndOffWhenPlayingAsOnAPhone) {
  {
    // The inner block ends this world before the next one is built, since the static query cannot
    // tell two apart.
    InputWorld desktop;
    EXPECT_TRUE(Input::editorMode());
  }
  InputWorld phone(InputOptions{.editorMode = false, .mouseAsTouch = true});
  EXPECT_FALSE(Input::editorMode());
}

}  // namespace
