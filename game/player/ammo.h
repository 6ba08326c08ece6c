#pragma once

#include "engine/data/archive.h"
#include "engine/data/scene_event.h"
#include "engine/object/component.h"
#include "engine/object/object.h"
#include "game/core/bindable_event.h"
#include "game/core/bool_toggle.h"

namespace corvel {
class StatMod;
}

namespace corvel::Player {

class Gun;

// The magazine. Shots empty it through an authored binding of a shot event to UseAmmo; reloads
// fill it to the gun's current maximum. It starts after the gun, whose stats it reads.
class Ammo : public engine::Component {
  ENGINE_COMPONENT(Ammo, engine::Component)
 public:
  engine::Ref<Gun> gun;
  // After the magazine has been refilled.
  engine::SceneEvent<> OnReload;
  IntEvent OnAmmoChanged;     // the new amount
  IntEvent OnMaxAmmoChanged;  // the new maximum
  int amount = 0;
  // While it reads true shots cost nothing.
  BoolToggle infiniteAmmo{false};

  void Fields(engine::Archive& a) override;
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void Reload();
  void UseAmmo(int a);
  void GainAmmo(int value);

  int maxAmmo() const;
  bool outOfAmmo() const { return amount == 0; }
  bool fullOnAmmo() const { return amount == maxAmmo(); }

 private:
  // The maximum is told again; the amount is not clamped until the next change.
  void OnMaxAmmoStatChanged();
  StatMod* _maxAmmoStat = nullptr;
};

}  // namespace corvel::Player
