#pragma once

#include <vector>

#include "engine/data/asset_database.h"
#include "engine/object/component.h"
#include "game/core/any_ref.h"
#include "game/ui/menu/data_ui_binding.h"

namespace engine {
class Archive;
class GameObject;
}  // namespace engine

namespace corvel {
class Powerup;
}

namespace corvel::UI {

// The icons of the powerups gained so far, in order of acquisition (one per take); every
// powerup binding on a copy of the template gets the powerup, so an entry may show its name
// too. A list that starts late (its panel was hidden until now) first shows the ones taken
// before it started.
class PowerupListUI : public engine::Component {
  ENGINE_COMPONENT(PowerupListUI, engine::Component)
 public:
  engine::AssetRef<engine::GameObject> iconTemplate;  // holds a PowerupIcon

  void Fields(engine::Archive& a) override;
  void Start() override;
  void OnDestroy() override;

  int iconCount() const { return _iconCount; }

 private:
  void OnPowerupApplied(const AnyRef& sender, const AnyRef& e);
  void AddIcon(Powerup* powerup);

  bool _observing = false;
  int _iconCount = 0;
  std::vector<DataUIBinding<Powerup>*> _bindings;
};

}  // namespace corvel::UI
