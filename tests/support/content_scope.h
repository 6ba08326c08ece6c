#pragma once

#include "engine/data/content.h"

namespace corvel::test {

// Forgets the loaded content on both ends of a test. Declared before the world, so the world
// (whose objects hold on to assets and let go of them as they are torn down) goes first.
struct ContentScope {
  ContentScope() { engine::Content::Instance().Clear(); }
  ~ContentScope() { engine::Content::Instance().Clear(); }
};

}  // namespace corvel::test
