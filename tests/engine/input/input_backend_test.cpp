/*
 * Checks the way from raw SDL events to device state, touches and actions. SdlWorld connects a
 * backend to its input system and sends hand-filled events to the platform's dispatcher, after
 * which the tests run a frame and read the result. The dispatcher is not told which world is
 * meant, so the backend's connection decides who hears an event, and the last test checks that it
 * ends with its world.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/input/input.h"
#include "engine/platform/event_pump.h"
#include "engine/platform/input_backend.h"
#include "engine/render/screen.h"
#include "tests/engine/input/input_fixture.h"

using namespace engine;
using engine::test::InputWorld;

namespace {

// SDL events injected through the event pump reach the devices and actions as real ones do.
struct SdlWorld : InputWorld {
  // The base class is built first, so the input system already exists here.
  SdlWorld() { input->SetBackend(platform::StartInputBackend(*input)); }
  void Send(const SDL_Event& e) { platform::DispatchEvent(e); }
  // Inside this struct the name hides the engine's Key enum; the tests outside it still see the
  // enum.
  void Key(uint32_t type, SDL_Scancode code, bool repeat = false) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.scancode = code;
    e.key.repeat = repeat ? 1 : 0;
    Send(e);
  }
};

TEST(SdlInput, KeysReachTheActionsAndRepeatsAreIgnored) {
  SdlWorld w;
  int started = 0;
  w.Action("PlayerMap", "Reload")->started().Connect(&w, [&](const auto&) { ++started; });
  w.Key(SDL_KEYDOWN, SDL_SCANCODE_R);
  w.Key(SDL_KEYDOWN, SDL_SCANCODE_R, true);
  w.Frames();
  EXPECT_TRUE(w.input->keyboard().IsPressed(Key::R));
  EXPECT_EQ(started, 1);
  w.Key(SDL_KEYUP, SDL_SCANCODE_R);
  w.Key(SDL_KEYDOWN, SDL_SCANCODE_UP);
  w.Frames();
  EXPECT_FALSE(w.input->keyboard().IsPressed(Key::R));
  EXPECT_EQ(w.Action("PlayerMap", "Move")->ReadValue<Vec2>(), Vec2(0, 1));
}

TEST(SdlInput, ScreenPositionsHaveTheirOriginAtTheBottomLeft) {
  SdlWorld w;
  // SDL counts rows from the top, so row height - 1 has to come out as y = 0.
  int height = Screen::height();
  SDL_Event move{};
  move.type = SDL_MOUSEMOTION;
  move.motion.x = 30;
  move.motion.y = 0;  // the top row
  w.Send(move);
  // The press carries its own position, which replaces that of the move before it.
  SDL_Event press{};
  press.type = SDL_MOUSEBUTTONDOWN;
  press.button.button = SDL_BUTTON_LEFT;
  press.button.x = 40;
  press.button.y = height - 1;  // the bottom row
  w.Send(press);
  w.Frames();
  EXPECT_EQ(Input::mousePosition(), Vec2(40, 0));
  EXPECT_TRUE(w.input->mouse().IsPressed(MouseButton::Left));
  ASSERT_EQ(Input::touchCount(), 1);  // mouse-as-touch
  EXPECT_EQ(Input::GetTouch(0).position, Vec2(40, 0));

  SDL_Event finger{};
  finger.type = SDL_FINGERDOWN;
  finger.tfinger.fingerId = 77;
  // Finger positions are fractions of the window: 0.25 from the top becomes 0.75 of the height
  // from the bottom.
  finger.tfinger.x = 0.25f;
  finger.tfinger.y = 0.25f;
  w.Send(finger);
  // Copies of touches as mouse events are dropped: our own mouse-as-touch covers desktops.
  SDL_Event copy{};
  copy.type = SDL_MOUSEMOTION;
  copy.motion.which = SDL_TOUCH_MOUSEID;
  copy.motion.x = 500;
  copy.motion.y = 500;
  w.Send(copy);
  w.Frames();
  ASSERT_EQ(Input::touchCount(), 2);
  EXPECT_EQ(Input::GetTouch(1).position,
            Vec2(0.25f * Screen::width(), 0.75f * static_cast<float>(height)));
  EXPECT_EQ(Input::mousePosition(), Vec2(40, 0));
  // The same finger id lifts. One touch remains, as the left mouse button was never released.
  finger.type = SDL_FINGERUP;
  w.Send(finger);
  w.Frames();
  EXPECT_EQ(Input::touchCount(), 1);
}

TEST(SdlInput, TheBackendStopsListeningWithItsInputSystem) {
  { SdlWorld w; }
  // This world starts no backend, so a key arriving here could only come through one left over
  // from the world destroyed above.
  InputWorld plain;
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.keysym.scancode = SDL_SCANCODE_SPACE;
  platform::DispatchEvent(key);
  plain.Frames();
  EXPECT_FALSE(plain.input->keyboard().IsPressed(Key::Space));
}

}  // namespace
