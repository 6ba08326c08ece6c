#pragma once

#include <string_view>

namespace engine {

// The screen and the application, for game code: forwards to the current world's render system,
// or answers with the default window size when there is none (plain logic tests).
class Screen {
 public:
  // False headless and in plain logic tests.
  static bool hasWindow();
  static int width();
  static int height();
  // The display's own resolution (headless: the configured window size).
  static void DisplayResolution(int& width, int& height);
  // Windowed at width x height, or full screen at the display's resolution.
  static void SetResolution(int width, int height, bool fullscreen);
  static bool fullscreen();
  static void SetFullscreen(bool on);
  static bool cursorVisible();
  static void SetCursorVisible(bool visible);
  static int targetFrameRate();
  static void SetTargetFrameRate(int fps);
  static void Quit();
  // False on phones and the web, which close applications themselves.
  static bool canQuit();
  // Only http and https addresses are opened; others log an error.
  static bool OpenURL(std::string_view url);
};

}  // namespace engine
