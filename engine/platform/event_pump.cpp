/*
 * Hands SDL events to registered listeners, then lets the current world react to quitting and to
 * going into or out of the background. Listeners sit in one process-wide registry. While a
 * dispatch runs, additions wait in a second list and removals only set a mark; Settle applies both
 * once the outermost dispatch has ended.
 */
#include "engine/platform/event_pump.h"

#include <algorithm>
#include <vector>

#include "engine/object/world.h"
#include "engine/platform/preferences.h"

namespace engine::platform {

namespace {

struct Listener {
  const void* owner;
  EventListener fn;
  bool removed = false;
};

struct Registry {
  std::vector<Listener> listeners;
  std::vector<Listener> added;  // registered while dispatching
  int dispatching = 0;
  bool anyRemoved = false;
};

Registry& registry() {
  static Registry r;
  return r;
}

// Runs only at depth 0. An entry both added and removed during one dispatch is dropped here
// without ever being called.
void Settle(Registry& r) {
  if (r.anyRemoved) {
    std::erase_if(r.listeners, [](const Listener& l) { return l.removed; });
    r.anyRemoved = false;
  }
  for (auto& l : r.added) {
    if (!l.removed) r.listeners.push_back(std::move(l));
  }
  r.added.clear();
}

}  // namespace

void AddEventListener(const void* owner, EventListener listener) {
  Registry& r = registry();
  if (r.dispatching > 0) {
    r.added.push_back({owner, std::move(listener)});
  } else {
    r.listeners.push_back({owner, std::move(listener)});
  }
}

void RemoveEventListener(const void* owner) {
  Registry& r = registry();
  for (auto* list : {&r.listeners, &r.added}) {
    for (auto& l : *list) {
      if (l.owner == owner) {
        // Only marked, because the owner may be the listener running right now; erasing would
        // destroy its function and shift the indexes.
        l.removed = true;
        r.anyRemoved = true;
      }
    }
  }
  if (r.dispatching == 0) Settle(r);
}

void DispatchEvent(const SDL_Event& event) {
  Registry& r = registry();
  // A depth, not a flag: a listener may dispatch another event, and the inner call must not settle
  // the list under the outer loop.
  ++r.dispatching;
  // Indexing, not iterators: the list does not grow while dispatching, entries are only marked.
  size_t count = r.listeners.size();
  for (size_t i = 0; i < count; ++i) {
    if (!r.listeners[i].removed) r.listeners[i].fn(event);
  }
  --r.dispatching;
  if (r.dispatching == 0 && (r.anyRemoved || !r.added.empty())) Settle(r);
  if (!World::HasCurrent()) return;
  switch (event.type) {
    case SDL_QUIT: World::Current().Quit(); break;
    // Phones may end a program in the background without telling it: save on the way there.
    case SDL_APP_WILLENTERBACKGROUND:
      // The pause notice goes first, so preferences changed during it are part of the save.
      World::Current().NotifyApplicationPause(true);
      Preferences::Shared().Save();
      break;
    case SDL_APP_DIDENTERFOREGROUND: World::Current().NotifyApplicationPause(false); break;
    default: break;
  }
}

void PumpEvents() {
  SDL_Event event;
  while (SDL_PollEvent(&event)) DispatchEvent(event);
}

}  // namespace engine::platform
