/*
 * Wraps SDL's video subsystem, the game window, the mouse cursor, web links and the clock.
 * Window::Create takes one use of the video subsystem and the window's destructor gives it back,
 * so a Window must be destroyed while SDL is still usable. OpenUrl passes an address to the system
 * only after IsWebUrl has accepted it.
 */
#include "engine/platform/window.h"

#include <SDL.h>

#include <cctype>

namespace engine::platform {

std::unique_ptr<Window> Window::Create(const WindowOptions& options, std::string& error) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = std::string("cannot start SDL video: ") + SDL_GetError();
    return nullptr;
  }
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_SHOWN;
  if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  SDL_Window* w = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                   SDL_WINDOWPOS_CENTERED, options.width, options.height, flags);
  if (!w) {
    error = std::string("cannot open a window: ") + SDL_GetError();
    // SDL counts subsystem starts, so the one taken above is given back here; no Window exists
    // whose destructor would do it.
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  std::unique_ptr<Window> window(new Window());
  window->window_ = w;
  return window;
}

Window::~Window() {
  SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

int Window::width() const {
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  return w;
}

int Window::height() const {
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  return h;
}

bool Window::fullscreen() const {
  // SDL_WINDOW_FULLSCREEN_DESKTOP contains the SDL_WINDOW_FULLSCREEN bit, so this test holds for
  // the desktop mode used here.
  return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
}

void Window::SetWindowed(int width, int height) {
  // Full screen ends first so the size applies to the visible window, and centring comes last so
  // it uses the new size.
  if (fullscreen()) SDL_SetWindowFullscreen(window_, 0);
  SDL_SetWindowSize(window_, width, height);
  SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
}

void Window::SetFullscreen(bool on) {
  SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

void Window::DisplayResolution(int& width, int& height) const {
  SDL_DisplayMode mode;
  int display = SDL_GetWindowDisplayIndex(window_);
  if (display >= 0 && SDL_GetDesktopDisplayMode(display, &mode) == 0) {
    width = mode.w;
    height = mode.h;
  } else {
    SDL_GetWindowSize(window_, &width, &height);
  }
}

void SetCursorVisible(bool visible) { SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE); }

bool CursorVisible() { return SDL_ShowCursor(SDL_QUERY) == SDL_ENABLE; }

bool IsWebUrl(std::string_view url) {
  size_t schemeEnd = url.find("://");
  if (schemeEnd == std::string_view::npos) return false;
  std::string scheme;
  for (char c : url.substr(0, schemeEnd)) {
    scheme += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  if (scheme != "http" && scheme != "https") return false;
  std::string_view rest = url.substr(schemeEnd + 3);
  size_t hostEnd = rest.find_first_of("/?#");
  std::string_view host = rest.substr(0, hostEnd);
  if (host.empty()) return false;
  for (char c : url) {
    // As unsigned values, UTF-8 bytes from 0x80 up pass; where char is signed they would be
    // negative and fail the test below.
    auto u = static_cast<unsigned char>(c);
    if (u <= 0x20 || u == 0x7f) return false;
  }
  return true;
}

bool OpenUrl(std::string_view url, std::string& error) {
  if (!IsWebUrl(url)) {
    error = "only http and https addresses can be opened";
    return false;
  }
  // A string_view need not end in a null character, which SDL_OpenURL needs.
  std::string copy(url);
  if (SDL_OpenURL(copy.c_str()) != 0) {
    error = SDL_GetError();
    return false;
  }
  return true;
}

bool ApplicationCanQuit() {
  const std::string_view platform = SDL_GetPlatform();
  return platform != "Android" && platform != "iOS" && platform != "Emscripten";
}

}  // namespace engine::platform

namespace engine::platform {

double SecondsNow() {
  return static_cast<double>(SDL_GetPerformanceCounter()) /
         static_cast<double>(SDL_GetPerformanceFrequency());
}

void SleepSeconds(double seconds) {
  // The fraction of a millisecond is dropped: 0.0167 s waits 16 ms.
  if (seconds > 0) SDL_Delay(static_cast<Uint32>(seconds * 1000.0));
}

}  // namespace engine::platform
