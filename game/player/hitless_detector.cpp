/*
 * Clears a flag the first time the hero's onHurt fires. Start sets the flag and subscribes after a
 * short delay, and OnDestroy unsubscribes only if that happened.
 */
#include "game/player/hitless_detector.h"

#include "engine/data/type_registry.h"
#include "game/player/health.h"

namespace corvel::Player {

void HitlessDetector::Fields(engine::Archive& a) {
  Super::Fields(a);
  a.Field("playerHealth", playerHealth);
}

void HitlessDetector::Start() {
  hitless = true;
  Invoke("Listen", kListenDelay, [this] {
    Health* h = playerHealth.Get();
    if (!h || _listening) return;
    h->onHurt.AddListener(IntEvent::Listener::Of<&HitlessDetector::OnHurt>(this));
    _listening = true;
  });
}

void HitlessDetector::OnDestroy() {
  Health* h = playerHealth.Get();
  if (h && _listening)
    h->onHurt.RemoveListener(IntEvent::Listener::Of<&HitlessDetector::OnHurt>(this));
  _listening = false;
}

// HPChange returns before onHurt when a hit is blocked, so prevented damage leaves the run
// hitless.
void HitlessDetector::OnHurt(int) { hitless = false; }

}  // namespace corvel::Player

ENGINE_REGISTER_COMPONENT(corvel::Player::HitlessDetector)
