#pragma once

#include "engine/data/archive.h"
#include "engine/object/component.h"
#include "engine/object/object.h"

namespace corvel::Player {

class Health;

// Remembers whether the hero has been hurt this run (an achievement reads it at victory).
class HitlessDetector : public engine::Component {
  ENGINE_COMPONENT(HitlessDetector, engine::Component)
 public:
  // It starts listening this long after its first frame, past the battle's set-up.
  static constexpr float kListenDelay = 0.01f;

  engine::Ref<Health> playerHealth;
  bool hitless = true;

  void Fields(engine::Archive& a) override;
  void Start() override;
  void OnDestroy() override;

 private:
  void OnHurt(int change);
  bool _listening = false;
};

}  // namespace corvel::Player
