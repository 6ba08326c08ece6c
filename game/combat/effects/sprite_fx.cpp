/*
 * Enabling starts a routine that steps through the sprites from the first one, and disabling stops
 * it, so each enable restarts the animation. The realtime() override picks the clock for each
 * wait.
 */
#include "game/combat/effects/sprite_fx.h"

#include "engine/data/archive.h"
#include "engine/data/type_registry.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"

namespace corvel {

void SpriteFX::Fields(engine::Archive& a) {
  Super::Fields(a);
  a.Field("spriteRenderer", spriteRenderer);
  a.Field("sprites", sprites);
  a.Field("secPerFrame", secPerFrame);
  a.Field("loop", loop);
}

void SpriteFX::OnEnable() { _routine = StartRoutine(Animate()); }

void SpriteFX::OnDisable() {
  StopRoutine(_routine);
  _routine = {};
}

engine::Routine SpriteFX::Animate() {
  engine::SpriteRenderer* target = spriteRenderer.Get();
  // With no renderer or no sprites the routine ends before touching anything.
  if (!target || sprites.empty()) co_return;
  size_t index = 0;
  for (;;) {
    target->SetSprite(sprites[index].Get());
    if (realtime()) {
      co_await engine::WaitForSecondsRealtime(secPerFrame);
    } else {
      co_await engine::WaitForSeconds(secPerFrame);
    }
    // With three sprites, 1 and 2 continue and 3 falls through. The check follows the wait, so the
    // last sprite also gets its full time.
    if (++index < sprites.size()) continue;
    if (!loop) co_return;
    index = 0;
  }
}

}  // namespace corvel

ENGINE_REGISTER_COMPONENT(corvel::SpriteFX)
ENGINE_REGISTER_COMPONENT(corvel::SpriteFXRealtime)
