#pragma once

#include "engine/data/content.h"
#include "game/progression/loadout/loadout.h"

namespace corvel::test {

// Forgets the loaded content on both ends of a test, and at its end the loadout choices that point
// into it (the title's lists make them; a test may choose before its world is made). Declared
// before the world, so the world (whose objects hold on to assets and let go of them as they are
// torn down) goes first.
struct ContentScope {
  ContentScope() { engine::Content::Instance().Clear(); }
  ~ContentScope() {
    engine::Content::Instance().Clear();
    Loadout::Clear();
  }
};

}  // namespace corvel::test
