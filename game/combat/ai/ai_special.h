#pragma once

#include "engine/data/data_asset.h"

namespace engine {
class Transform;
}

namespace corvel {
class AIComponent;
}

namespace corvel::AISpecials {

// A monster's special attack: tuning values only, shared by every monster of a kind, so each
// use keeps its state in a routine started on the monster. The steering loop calls Use when the
// hero is in range and the monster's special timer has run out.
class AISpecial : public engine::DataAsset {
  ENGINE_REFLECTED(AISpecial, engine::DataAsset)
 public:
  virtual void Use(AIComponent& ai, engine::Transform& target) = 0;
};

}  // namespace corvel::AISpecials
