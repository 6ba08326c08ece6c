/*
 * Animates a pooled damage number. Init resets the clock, position and scale, SetAmount writes the
 * text, and Update then moves and scales the popup until its time is up, when it is released to
 * the pooler or, without one, switched off. Init has to run on each reuse, since nothing here
 * resets the timer on enable.
 */
#include "game/combat/projectiles/damage_popup.h"

#include <charconv>
#include <cstdlib>

#include "engine/data/archive.h"
#include "engine/data/type_registry.h"
#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "engine/render/text_mesh.h"
#include "engine/time/random.h"
#include "engine/time/time.h"
#include "game/core/object_pooler.h"

namespace corvel {

void DamagePopup::Fields(engine::Archive& a) {
  Super::Fields(a);
  a.Field("tmp", tmp);
  a.Field("lifetime", lifetime);
}

void DamagePopup::Init() {
  timer = 0;
  engine::Transform& t = transform();
  const engine::Vec3 at = t.position();
  originPos = at + engine::Vec3{engine::Random::Range(-kJitter, kJitter),
                                engine::Random::Range(-kJitter, kJitter), 0};
  t.SetPosition(originPos);
  // The goal lies 0.5 above the jittered start with a second sideways jitter, so x can end up to 1
  // unit from the spawn point.
  nextPos = {originPos.x + engine::Random::Range(-kJitter, kJitter), originPos.y + kRise, at.z};
  t.SetLocalScale({1, 1, 1});
}

void DamagePopup::SetAmount(int amount) {
  engine::TextMesh* text = tmp.Get();
  if (!text) return;
  // Short enough for the string's inline buffer: no allocation per number.
  char digits[16];
  // Widening first matters for the smallest int, whose magnitude does not fit in an int. The sign
  // is dropped, so -12 shows as 12.
  const long long magnitude = std::llabs(static_cast<long long>(amount));
  auto [end, error] = std::to_chars(digits, digits + sizeof digits, magnitude);
  if (error == std::errc())
    text->SetText(std::string_view(digits, static_cast<size_t>(end - digits)));
}

void DamagePopup::Update() {
  const float dt = engine::Time::deltaTime();
  timer += dt;
  engine::Transform& t = transform();
  const engine::Vec3 at = t.position();
  const engine::Vec3 to = nextPos - at;
  const float distance = to.Magnitude();
  // Speed falls linearly with age: at timer 0.4 of lifetime 0.8 it is (1 - 0.5) * 0.5 = 0.25 units
  // per second. Past the lifetime the step is negative and the move is skipped.
  const float step = dt * (1 - timer / lifetime) * kDriftSpeed;
  if (distance > 0 && step > 0) {
    t.SetPosition(step >= distance ? nextPos : at + to * (step / distance));
  }
  if (timer < kSwellPart * lifetime) {
    // With lifetime 0.8 the swell stops at 0.24 s, near scale 1 + 0.24 / 0.3 = 1.8, and the popup
    // keeps that size.
    const float s = 1 + timer / kSwellPart;
    t.SetLocalScale({s, s, s});
  }
  if (timer < lifetime) return;
  if (ObjectPooler* pooler = ObjectPooler::SharedInstance) {
    pooler->Release(&transform());
  } else {
    gameObject()->SetActive(false);
  }
}

}  // namespace corvel

ENGINE_REGISTER_COMPONENT(corvel::DamagePopup)
