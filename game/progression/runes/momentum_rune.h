#pragma once

#include <cstdint>

#include "engine/object/object.h"
#include "game/core/any_ref.h"
#include "game/progression/runes/rune.h"

namespace corvel {
class TemporaryRefreshingBuff;
}

namespace corvel::RuneSystem {

// Each experience pickup starts, or refreshes, a move-speed boost for `duration` seconds. The
// boost is a refreshing buff on the rune's own object, so it is taken back exactly as a
// powerup's is, the rune switched off included.
class MomentumRune : public Rune {
  ENGINE_COMPONENT(MomentumRune, Rune)
 public:
  float moveSpeedBoostPerLevel = 0.05f;
  int32_t duration = 3;

  void Fields(engine::Archive& a) override;
  void Init() override;
  void OnDestroy() override;

  TemporaryRefreshingBuff* buff() const { return _buff.Get(); }

 private:
  void OnXPPickup();

  engine::Ref<TemporaryRefreshingBuff> _buff;
};

}  // namespace corvel::RuneSystem
