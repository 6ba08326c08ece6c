#pragma once

#include <string_view>

#include "engine/object/component.h"

namespace engine {
class Archive;
struct Collision2D;
}  // namespace engine

namespace corvel::UI {

// On a large collider that moves with the hero: an ordinary monster that leaves it goes back to
// its pool. Champions and passive monsters stay.
class DespawnRange : public engine::Component {
  ENGINE_COMPONENT(DespawnRange, engine::Component)
 public:
  void Fields(engine::Archive& a) override { Super::Fields(a); }
  void OnCollisionExit2D(const engine::Collision2D& collision) override;
  void OnTriggerExit2D(const engine::Collision2D& collision) override;

  // Whether a tag names a monster that the range sends back.
  static bool Despawns(std::string_view tag);

 private:
  void Left(const engine::Collision2D& collision);
};

}  // namespace corvel::UI
