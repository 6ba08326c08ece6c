/*
 * Plays scripted device events into the game's own actions asset and checks which phases, values
 * and control schemes come out. Most tests build an InputWorld, attach a PhaseLog to an action,
 * queue events through script() and run frames before reading the log. Frames() runs a fixed
 * number of frames, while Play() runs until the script is used up and then one more. The actions
 * live in an asset that outlasts the world, so a log has to disconnect itself. The last part needs
 * no world: it feeds faulty JSON to ParseInputActions and checks the one error each case gives.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/input_action.h"
#include "engine/input/player_input.h"
#include "tests/engine/input/input_fixture.h"

using namespace engine;
using engine::test::InputWorld;

namespace {

// Records the callbacks of one action as "s", "p" and "c".
struct PhaseLog {
  // The action must exist, as it is dereferenced at once. Declare the log after the InputWorld, so
  // that it is destroyed first.
  explicit PhaseLog(InputAction* action) : action(action) {
    // The log's address is the owner key for Disconnect and is also captured by the callbacks, so
    // a PhaseLog must stay where it was built.
    action->started().Connect(this, [this](const InputCallbackContext& c) { Add("s", c); });
    action->performed().Connect(this, [this](const InputCallbackContext& c) { Add("p", c); });
    action->canceled().Connect(this, [this](const InputCallbackContext& c) { Add("c", c); });
  }
  // Without this the action would keep callbacks into a dead log and call them in the next test
  // that uses the same action.
  ~PhaseLog() {
    action->started().Disconnect(this);
    action->performed().Disconnect(this);
    action->canceled().Disconnect(this);
  }
  // Adds one letter and one value per callback, so phases[i] and values[i] belong to the same
  // event. Buttons are read as Vec2 too, which lets one log serve all kinds of action.
  void Add(const char* what, const InputCallbackContext& c) {
    phases += what;
    values.push_back(c.ReadValue<Vec2>());
  }
  InputAction* action;
  std::string phases;
  std::vector<Vec2> values;
};

TEST(InputActions, TheGameAssetHasEveryNamedActionAndBothSchemes) {
  InputWorld w;
  // Stops here when the asset is missing, because the lines below dereference it.
  ASSERT_NE(w.actions, nullptr);
  for (const char* name : {"Move", "Point", "Aim", "Fire", "Reload", "Pause", "Skill"}) {
    EXPECT_NE(w.Action("PlayerMap", name), nullptr) << name;
  }
  EXPECT_NE(w.Action("InputDetector", "KBMUsed"), nullptr);
  EXPECT_NE(w.Action("InputDetector", "GamepadUsed"), nullptr);
  ASSERT_EQ(w.actions->controlSchemes().size(), 2u);
  EXPECT_EQ(w.actions->controlSchemes()[0].name, "Keyboard&Mouse");
  EXPECT_EQ(w.actions->controlSchemes()[1].name, "Gamepad");
  // The joined path and the two-part lookup must lead to the same object, and an unknown name
  // gives null.
  EXPECT_EQ(w.actions->FindAction("PlayerMap/Fire"), w.Action("PlayerMap", "Fire"));
  EXPECT_EQ(w.actions->FindAction("PlayerMap", "Jump"), nullptr);
}

TEST(InputActions, ButtonStartsAndPerformsOnPressAndCancelsOnRelease) {
  InputWorld w;
  PhaseLog reload(w.Action("PlayerMap", "Reload"));
  w.script().Press(Key::R);
  w.Frames();
  EXPECT_EQ(reload.phases, "sp");
  EXPECT_TRUE(w.Action("PlayerMap", "Reload")->IsPressed());
  // True only for the frame in which the press arrived, so it is read before any further frame
  // runs.
  EXPECT_TRUE(w.Action("PlayerMap", "Reload")->WasPressedThisFrame());
  w.Frames(3);
  EXPECT_EQ(reload.phases, "sp");  // holding raises nothing more
  w.script().Release(Key::R);
  w.Frames();
  EXPECT_EQ(reload.phases, "spc");
  EXPECT_TRUE(w.Action("PlayerMap", "Reload")->WasReleasedThisFrame());
}

TEST(InputActions, PressAndReleaseInOneFrameStillRaiseEveryPhase) {
  InputWorld w;
  PhaseLog pause(w.Action("PlayerMap", "Pause"));
  // No Wait stands between the two events, so both fall into one frame. Comparing the key's state
  // at the ends of frames would find it up both times and log nothing; the phases have to come
  // from the events themselves.
  w.script().Press(Key::Escape).Release(Key::Escape);
  w.Frames();
  EXPECT_EQ(pause.phases, "spc");
}

TEST(InputActions, TwoBindingsOfOneButtonHoldItUntilBothLetGo) {
  InputWorld w;
  PhaseLog fire(w.Action("PlayerMap", "Fire"));
  int pad = w.script().ConnectGamepad();
  // The mouse goes down, the trigger follows a frame later, and then the mouse lets go while the
  // trigger still holds. The second press adds no "sp" and the first release adds no "c".
  w.script().MouseDown().Wait(1).SetTrigger(pad, GamepadStick::Right, 1).Wait(1).MouseUp();
  w.Play();
  EXPECT_EQ(fire.phases, "sp");
  w.script().SetTrigger(pad, GamepadStick::Right, 0);
  w.Play();
  EXPECT_EQ(fire.phases, "spc");
}

TEST(InputActions, AnalogTriggerStartsBeforeThePressPoint) {
  InputWorld w;
  PhaseLog fire(w.Action("PlayerMap", "Fire"));
  int pad = w.script().ConnectGamepad();
  // The press point lies somewhere between the two values used here: 0.3 only starts the action,
  // 0.8 performs it.
  w.script().SetTrigger(pad, GamepadStick::Right, 0.3f);
  w.Play();
  EXPECT_EQ(fire.phases, "s");
  w.script().SetTrigger(pad, GamepadStick::Right, 0.8f);
  w.Play();
  EXPECT_EQ(fire.phases, "sp");
  w.script().SetTrigger(pad, GamepadStick::Right, 0);
  w.Play();
  EXPECT_EQ(fire.phases, "spc");
}

TEST(InputActions, KeyCompositeGivesUnitDirectionsAndOppositeKeysCancel) {
  InputWorld w;
  InputAction* move = w.Action("PlayerMap", "Move");
  PhaseLog log(move);
  w.script().Press(Key::W);
  w.Frames();
  EXPECT_EQ(move->ReadValue<Vec2>(), Vec2(0, 1));
  w.script().Press(Key::D);
  w.Frames();
  // W and D give (1, 1), which is scaled to length 1: 1 / sqrt(2) is about 0.7071 on each axis.
  EXPECT_NEAR(move->ReadValue<Vec2>().x, 0.7071f, 1e-4f);
  EXPECT_NEAR(move->ReadValue<Vec2>().y, 0.7071f, 1e-4f);
  // Both events fall into one frame but are evaluated one after the other. Letting go of D brings
  // back (0, 1) and logs the third "p"; S then makes the sum zero and logs the "c".
  w.script().Release(Key::D).Press(Key::S);
  w.Frames();
  EXPECT_EQ(move->ReadValue<Vec2>(), Vec2(0, 0));
  EXPECT_EQ(log.phases, "spppc");  // W, W+D, W again, then W+S at rest
  w.script().Release(Key::W).Release(Key::S).Press(Key::Left);
  w.Frames();
  EXPECT_EQ(move->ReadValue<Vec2>(), Vec2(-1, 0));  // arrows too
}

TEST(InputActions, StickValueIsPerformedOnChangeAndCancelledAtRestWithADeadZone) {
  InputWorld w;
  InputAction* aim = w.Action("PlayerMap", "Aim");
  PhaseLog log(aim);
  int pad = w.script().ConnectGamepad();
  w.script().MoveStick(pad, GamepadStick::Right, {0.1f, 0});  // inside the dead zone
  w.Play();
  EXPECT_EQ(log.phases, "");
  // Full deflection must still read as 1 despite the dead zone.
  w.script().MoveStick(pad, GamepadStick::Right, {1, 0});
  w.Play();
  EXPECT_EQ(log.phases, "sp");
  EXPECT_NEAR(aim->ReadValue<Vec2>().x, 1, 1e-5f);
  w.script().MoveStick(pad, GamepadStick::Right, {0, -1});
  w.Play();
  EXPECT_EQ(log.phases, "spp");  // straight across, never through the centre
  EXPECT_NEAR(aim->ReadValue<Vec2>().y, -1, 1e-5f);
  // Rest has to read as exactly zero, hence the comparison without a tolerance below.
  w.script().MoveStick(pad, GamepadStick::Right, {0, 0});
  w.Play();
  EXPECT_EQ(log.phases, "sppc");
  EXPECT_EQ(aim->ReadValue<Vec2>(), Vec2(0, 0));
}

TEST(InputActions, PointPassesEveryMousePositionThrough) {
  InputWorld w;
  PhaseLog point(w.Action("PlayerMap", "Point"));
  w.script().MoveMouse({10, 20}).Wait(1).MoveMouse({30, 40}).Wait(1).MoveMouse({30, 40});
  w.Play();
  // The log listens to all three phases, so "pp" also shows that this action raises neither
  // started nor canceled.
  EXPECT_EQ(point.phases, "pp");  // the repeated position is no change
  EXPECT_EQ(point.values.back(), Vec2(30, 40));
}

TEST(InputActions, SchemeFollowsTheDeviceUsedLastAndDetectorActionsStart) {
  InputWorld w;
  std::vector<std::string> changes;
  // The vector's address only serves as the listener's owner key.
  w.input->controlsChanged().Connect(&changes, [&](const std::string& s) { changes.push_back(s); });
  PhaseLog kbm(w.Action("InputDetector", "KBMUsed"));
  PhaseLog pad(w.Action("InputDetector", "GamepadUsed"));
  EXPECT_EQ(w.input->currentControlScheme(), "Keyboard&Mouse");
  int id = w.script().ConnectGamepad();
  w.Play();
  EXPECT_EQ(w.input->currentControlScheme(), "Keyboard&Mouse");  // plugging in is no use
  w.script().MoveStick(id, GamepadStick::Left, {0, 1});
  w.Play();
  EXPECT_EQ(w.input->currentControlScheme(), "Gamepad");
  // Only the first phase is compared; whatever the same input raises after it is left open.
  EXPECT_EQ(pad.phases.substr(0, 1), "s");
  w.script().Tap(Key::A);
  w.Play();
  EXPECT_EQ(w.input->currentControlScheme(), "Keyboard&Mouse");
  EXPECT_EQ(kbm.phases.substr(0, 1), "s");
  // The scheme is already the mouse's, so this move must not add a third entry to the list of
  // changes.
  w.script().MoveMouse({5, 5});
  w.Play();
  EXPECT_EQ(changes, (std::vector<std::string>{"Gamepad", "Keyboard&Mouse"}));
}

TEST(InputActions, GamepadsPlugInAndOutWhileHeld) {
  InputWorld w;
  std::vector<bool> seen;
  w.input->deviceChanged().Connect(&seen, [&](InputDevice*, bool added) { seen.push_back(added); });
  EXPECT_FALSE(w.input->gamepadConnected());
  int first = w.script().ConnectGamepad();
  int second = w.script().ConnectGamepad();
  w.Play();
  ASSERT_EQ(w.input->gamepads().size(), 2u);
  // Until a pad is used, the one connected last is the current one.
  EXPECT_EQ(w.input->currentGamepad()->id(), second);
  PhaseLog aim(w.Action("PlayerMap", "Aim"));
  w.script().MoveStick(first, GamepadStick::Right, {0, 1});
  w.Play();
  EXPECT_EQ(w.input->currentGamepad()->id(), first);  // the one used last
  w.script().DisconnectGamepad(first);
  w.Play();
  EXPECT_EQ(aim.phases, "spc");  // the held stick lets go with its pad
  EXPECT_EQ(w.input->currentGamepad()->id(), second);
  // The press comes from a pad that is already gone. It must neither bring the device back nor add
  // a fifth entry to the list.
  w.script().DisconnectGamepad(second).PressButton(second, GamepadButton::South);
  w.Play();
  EXPECT_EQ(w.input->currentGamepad(), nullptr);
  EXPECT_EQ(seen, (std::vector<bool>{true, true, false, false}));
}

TEST(InputActions, DisablingAMapCancelsWhatIsHeldAndSilencesIt) {
  InputWorld w;
  PhaseLog fire(w.Action("PlayerMap", "Fire"));
  w.script().MouseDown();
  w.Play();
  // The cancel is raised inside Disable itself: no frame runs before the next check.
  w.actions->FindActionMap("PlayerMap")->Disable();
  EXPECT_EQ(fire.phases, "spc");
  w.script().MouseUp().Wait(1).MouseDown();
  w.Play();
  EXPECT_EQ(fire.phases, "spc");
  w.actions->FindActionMap("PlayerMap")->Enable();
  // The button is still down from the silent part, so it is released first to make a fresh press.
  // Enabling must not count the held button as a press: that would log "sp" at once and "c" on
  // this release, giving "spcspcsp".
  w.script().MouseUp().Wait(1).MouseDown();
  w.Play();
  EXPECT_EQ(fire.phases, "spcsp");
}

TEST(InputActions, OnScreenControlsPressTheirBindings) {
  InputWorld w;
  PhaseLog skill(w.Action("PlayerMap", "Skill"));
  // Built by hand: the event names the on-screen device by its id and the control by the index
  // looked up from its name.
  InputEvent down;
  down.type = InputEvent::Type::OnScreenDown;
  down.device = w.input->onScreen().id();
  down.code = OnScreenControlIndex("Skill");
  w.input->Queue(down);
  w.Frames();
  EXPECT_EQ(skill.phases, "sp");
  EXPECT_EQ(w.input->currentControlScheme(), "Keyboard&Mouse");  // touch play keeps the scheme
}

TEST(InputActions, PlayerInputReportsTheSchemeEvenWhenSwitchedOff) {
  InputWorld w;
  GameObject* hero = w.world.CreateObject("Hero");
  auto* player = hero->AddComponent<PlayerInput>();
  player->actions.Set(w.actions, "PlayerInputActions");
  // The component is off before any input arrives, so the scheme it reports cannot depend on its
  // being enabled.
  player->SetEnabled(false);
  int pad = w.script().ConnectGamepad();
  w.script().TapButton(pad, GamepadButton::South);
  w.Play();
  EXPECT_EQ(player->currentControlScheme(), "Gamepad");
  // Equal pointers: the component hands out the asset's own action and not a copy, so listeners on
  // either are the same.
  EXPECT_EQ(player->FindAction("PlayerMap", "Skill"), w.Action("PlayerMap", "Skill"));
}

// One faulty asset and a part of the error it must give. The JSON itself has to be well formed,
// since a syntax error would throw in the parser before the asset is looked at.
struct BadAsset {
  const char* json;
  const char* message;
};

class InputActionErrors : public ::testing::TestWithParam<BadAsset> {};

TEST_P(InputActionErrors, NameTheFileThePlaceAndTheFault) {
  std::vector<std::string> errors;
  auto asset = ParseInputActions(nlohmann::json::parse(GetParam().json), "input/Bad.json", errors);
  EXPECT_EQ(asset, nullptr);
  // One fault gives exactly one error. The assertion also guards the indexing below.
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find(GetParam().message), std::string::npos) << errors[0];
  // Searching backwards from position 0 can match only at the very start, so this tests for a
  // prefix.
  EXPECT_EQ(errors[0].rfind("input/Bad.json: ", 0), 0u) << errors[0];
}

// Each case holds a single fault in an otherwise acceptable asset, or the count of one error would
// not hold. The first also pins the full place of the fault, and the last shows that an unknown
// top-level key is refused.
INSTANTIATE_TEST_SUITE_P(
    BadFiles, InputActionErrors,
    ::testing::Values(
        BadAsset{
            R"({"maps": [{"name": "M", "actions": [{"name": "A", "bindings": [{"path": "Keyboard/Hyper"}]}]}]})",
            "maps[0].actions[0].bindings[0]: no key named 'Hyper'"},
        BadAsset{
            R"({"maps": [{"name": "M", "actions": [{"name": "A", "bindings": [{"path": "Wheel/Left"}]}]}]})",
            "unknown device 'Wheel'"},
        BadAsset{
            R"({"maps": [{"name": "M", "actions": [{"name": "A", "bindings": [{"path": "Gamepad/Stick"}]}]}]})",
            "a gamepad has no control 'Stick'"},
        BadAsset{
            R"({"maps": [{"name": "M", "actions": [{"name": "A", "bindings": [{"composite": "2DVector", "up": "Keyboard/W"}]}]}]})",
            "a 2DVector composite needs up, down, left and right"},
        BadAsset{R"({"maps": [{"name": "M", "actions": [{"name": "A", "type": "Trigger"}]}]})",
                 "unknown value 'Trigger'"},
        BadAsset{R"({"maps": [{"name": "M", "actions": [{"name": "A"}, {"name": "A"}]}]})",
                 "a second action named 'A'"},
        BadAsset{R"({"maps": [], "controlSchemes": [{"name": "Pad", "devices": ["Joystick"]}]})",
                 "unknown value 'Joystick'"},
        BadAsset{R"({"maps": [], "extra": 1})", "extra"}));

}  // namespace
