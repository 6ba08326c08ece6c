#pragma once

#include <cstdint>

#include "engine/object/component.h"

namespace engine {
class Archive;
}

namespace corvel {

// Arrives with its template: a flat bullet damage bonus for the rest of the battle.
class FlatDamageUp : public engine::Component {
  ENGINE_COMPONENT(FlatDamageUp, engine::Component)
 public:
  int32_t damage = 0;

  void Fields(engine::Archive& a) override;
  void Start() override;
};

// Arrives with its template: the hero loses half its maximum hit points (rounded down) at once.
class StartHalfHP : public engine::Component {
  ENGINE_COMPONENT(StartHalfHP, engine::Component)
 public:
  void Start() override;
};

}  // namespace corvel
