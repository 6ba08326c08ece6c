/*
 * Feeds the platform layer by hand and checks what the engine makes of it. SDL events built in the
 * test go straight to DispatchEvent, so neither a window nor real input is involved; they reach
 * the registered listeners, and a quit event also reaches the live World. The address and screen
 * tests use a headless RenderHarness, where Screen calls change remembered state that the test
 * reads back.
 */
#include <gtest/gtest.h>

#include "engine/log/log.h"
#include "engine/object/world.h"
#include "engine/platform/event_pump.h"
#include "engine/platform/window.h"
#include "engine/render/screen.h"
#include "tests/engine/render/render_harness.h"

namespace engine {
namespace {

TEST(EventPump, DeliversToListenersThatMayRemoveThemselvesAndQuitEndsTheWorld) {
  World world;
  int a = 0, b = 0;
  int ownerA = 0, ownerB = 0;
  platform::AddEventListener(&ownerA, [&](const SDL_Event&) {
    ++a;
    // Removes itself while DispatchEvent is still calling it, so dispatch has to cope with its
    // listeners changing midway. The second key then leaves a at 1 while b goes on to 2.
    platform::RemoveEventListener(&ownerA);
  });
  platform::AddEventListener(&ownerB, [&](const SDL_Event& e) {
    if (e.type == SDL_KEYDOWN) ++b;
  });
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  platform::DispatchEvent(key);
  platform::DispatchEvent(key);
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 2);
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  platform::DispatchEvent(quit);
  EXPECT_TRUE(world.quitRequested());
  // The listener captures b by reference, so it must be gone before the test's locals are.
  platform::RemoveEventListener(&ownerB);
  platform::DispatchEvent(key);
  EXPECT_EQ(b, 2);
}

TEST(OpenUrl, OnlyWebAddressesAreAccepted) {
  for (const char* good : {"https://example.com", "http://example.com/path?q=1", "HTTPS://a.b"}) {
    EXPECT_TRUE(platform::IsWebUrl(good)) << good;
  }
  for (const char* bad : {"file:///etc/passwd", "javascript:alert(1)", "https://", "ftp://x.y",
                          "https://exa mple.com", "example.com", "https://a.b/\n"}) {
    EXPECT_FALSE(platform::IsWebUrl(bad)) << bad;
  }
  test::RenderHarness h(64, 64, /*headless=*/true);
  LogCapture capture;
  EXPECT_FALSE(Screen::OpenURL("file:///etc/passwd"));
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "is not an http or https address"));
  EXPECT_TRUE(Screen::OpenURL("https://example.com"));  // headless: logged, not opened
}

TEST(ScreenState, HeadlessKeepsResolutionFullScreenAndCursorState) {
  test::RenderHarness h(800, 450, /*headless=*/true);
  EXPECT_EQ(Screen::width(), 800);
  Screen::SetResolution(1200, 675, false);
  // The outer parentheses keep the commas inside the braces from splitting the macro's arguments.
  EXPECT_EQ((std::pair{Screen::width(), Screen::height()}), (std::pair{1200, 675}));
  Screen::SetFullscreen(true);
  EXPECT_TRUE(Screen::fullscreen());
  Screen::SetCursorVisible(false);
  EXPECT_FALSE(Screen::cursorVisible());
  Screen::SetTargetFrameRate(30);
  EXPECT_EQ(Screen::targetFrameRate(), 30);
  Screen::Quit();
  EXPECT_TRUE(h.world.quitRequested());
}

}  // namespace
}  // namespace engine
