/*
 * Sets one flag when the gun fires and another when the "Fire" action is performed, both cleared
 * in Start and never reset by the events.
 */
#include "game/player/shoot_detector.h"

#include "engine/data/type_registry.h"
#include "engine/input/input_action.h"
#include "game/player/gun.h"

namespace corvel::Player {

void ShootDetector::Fields(engine::Archive& a) {
  Super::Fields(a);
  a.Field("playerGun", playerGun);
  a.Field("inputs", inputs);
}

void ShootDetector::Start() {
  usedShooting = false;
  usedManualShooting = false;
  if (Gun* gun = playerGun.Get()) {
    gun->OnShoot.AddListener(this, [this] { usedShooting = true; });
    // Remembers the gun actually listened to, since playerGun is public and could refer to another
    // by the time OnDestroy removes the listener.
    _listenedGun = gun;
  }
  if (engine::InputActionAsset* asset = inputs.Get()) {
    _shootAction = asset->FindAction("PlayerMap", "Fire");
    if (_shootAction) {
      _shootAction->performed().Connect(
          this, [this](const engine::InputCallbackContext&) { usedManualShooting = true; });
    }
  }
}

void ShootDetector::OnDestroy() {
  if (Gun* gun = _listenedGun.Get()) gun->OnShoot.RemoveListener(this);
  if (_shootAction) _shootAction->performed().Disconnect(this);
  _shootAction = nullptr;
}

}  // namespace corvel::Player

ENGINE_REGISTER_COMPONENT(corvel::Player::ShootDetector)
