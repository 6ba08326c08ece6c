/*
 * Static calls for game code that look up the current world's render system afresh each time and
 * pass the call on, so no pointer is kept across a change of world. Without a world or render
 * system, getters answer from fixed defaults and setters do nothing, so a value set then is not
 * remembered. Quitting goes to the world and canQuit to the platform, so neither needs a render
 * system.
 */
#include "engine/render/screen.h"

#include "engine/log/log.h"
#include "engine/object/world.h"
#include "engine/platform/window.h"
#include "engine/render/render_system.h"

namespace engine {

namespace {
// World::Current() is asked for only once HasCurrent() says there is one; callers must test the
// result for null.
RenderSystem* System() {
  return World::HasCurrent() ? World::Current().GetSystem<RenderSystem>() : nullptr;
}
// Built on first use from the struct's own member defaults, so no fallback numbers are repeated
// here.
const PresentationOptions& Defaults() {
  static const PresentationOptions defaults;
  return defaults;
}
}  // namespace

bool Screen::hasWindow() {
  RenderSystem* s = System();
  return s && s->hasWindow();
}

int Screen::width() {
  RenderSystem* s = System();
  return s ? s->width() : Defaults().width;
}

int Screen::height() {
  RenderSystem* s = System();
  return s ? s->height() : Defaults().height;
}

void Screen::DisplayResolution(int& width, int& height) {
  if (RenderSystem* s = System()) {
    s->DisplayResolution(width, height);
  } else {
    width = Defaults().width;
    height = Defaults().height;
  }
}

void Screen::SetResolution(int width, int height, bool fullscreen) {
  if (RenderSystem* s = System()) s->SetResolution(width, height, fullscreen);
}

bool Screen::fullscreen() {
  RenderSystem* s = System();
  return s ? s->fullscreen() : false;
}

void Screen::SetFullscreen(bool on) {
  if (RenderSystem* s = System()) s->SetFullscreen(on);
}

bool Screen::cursorVisible() {
  RenderSystem* s = System();
  return s ? s->cursorVisible() : true;
}

void Screen::SetCursorVisible(bool visible) {
  if (RenderSystem* s = System()) s->SetCursorVisible(visible);
}

int Screen::targetFrameRate() {
  RenderSystem* s = System();
  return s ? s->targetFrameRate() : Defaults().targetFrameRate;
}

void Screen::SetTargetFrameRate(int fps) {
  if (RenderSystem* s = System()) s->SetTargetFrameRate(fps);
}

void Screen::Quit() {
  if (World::HasCurrent()) World::Current().Quit();
}

bool Screen::canQuit() { return platform::ApplicationCanQuit(); }

bool Screen::OpenURL(std::string_view url) {
  if (RenderSystem* s = System()) return s->OpenURL(url);
  // Unlike the setters, a missing render system is logged here and reported as false.
  Log::Errorf("OpenURL: no render system to open '{}' with", url);
  return false;
}

}  // namespace engine
