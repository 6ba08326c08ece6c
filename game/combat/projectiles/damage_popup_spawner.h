#pragma once

#include <string>

#include "engine/object/component.h"

namespace engine {
class Archive;
}

namespace corvel {

// On a monster: shows a damage number where it was hurt.
class DamagePopupSpawner : public engine::Component {
  ENGINE_COMPONENT(DamagePopupSpawner, engine::Component)
 public:
  std::string popupOpTag = "DamagePopup";

  void Fields(engine::Archive& a) override;
  // Called by Health with the (negative) change; skipped when the pool gives nothing.
  void OnDamageTaken(int amount);
};

}  // namespace corvel
