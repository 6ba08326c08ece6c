#pragma once

#include <SDL.h>

#include <functional>

namespace engine::platform {

// Every SDL event of the frame goes to each registered listener, in registration order.
// The render system calls PumpEvents once per frame (in BeginFrame) while a window is open; an
// SDL_QUIT event also asks the current world to quit. Listeners may add or remove listeners
// (themselves included) while an event is being delivered; such changes apply from the next
// event on.
using EventListener = std::function<void(const SDL_Event&)>;

void AddEventListener(const void* owner, EventListener listener);
// Removes every listener registered by owner.
void RemoveEventListener(const void* owner);

// Polls the SDL queue until empty, dispatching each event.
void PumpEvents();
// Delivers one event as if it had been polled (tests inject input this way).
void DispatchEvent(const SDL_Event& event);

}  // namespace engine::platform
