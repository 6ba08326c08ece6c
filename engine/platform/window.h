#pragma once

#include <memory>
#include <string>
#include <string_view>

struct SDL_Window;

namespace engine::platform {

struct WindowOptions {
  std::string title = "Corvel";
  int width = 1280;
  int height = 720;
  bool fullscreen = false;
};

// The game's one window (resizable). Full screen uses the desktop's resolution.
class Window {
 public:
  // Null with a message when SDL cannot open a window.
  static std::unique_ptr<Window> Create(const WindowOptions& options, std::string& error);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  SDL_Window* native() const { return window_; }
  // Client-area size in screen pixels.
  int width() const;
  int height() const;
  bool fullscreen() const;
  // Leaves full screen (if on) and resizes the client area.
  void SetWindowed(int width, int height);
  void SetFullscreen(bool on);
  // Resolution of the display the window is on (falls back to the window size).
  void DisplayResolution(int& width, int& height) const;

 private:
  Window() = default;
  SDL_Window* window_ = nullptr;
};

void SetCursorVisible(bool visible);
bool CursorVisible();

// True for an absolute http or https address with a host and no spaces or control characters.
bool IsWebUrl(std::string_view url);
// Opens the address in the system browser; false (without opening) when it is not a web address
// or the system refuses.
bool OpenUrl(std::string_view url, std::string& error);

// False where applications are not closed from inside (phones, the web), so no Quit is offered.
bool ApplicationCanQuit();

}  // namespace engine::platform

namespace engine::platform {

// A monotonic clock in seconds and a sleep, for frame pacing.
double SecondsNow();
void SleepSeconds(double seconds);

}  // namespace engine::platform
