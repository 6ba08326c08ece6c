/*
 * Raises the damage taken by each Health inside the trigger. Entering targets are listed and
 * observed through Add; Drop undoes both on exit, on disable, or when Update finds a target gone
 * or inactive. List and observers must change together, so membership changes go through these two
 * methods. While a target is observed, OnTweakDamage adds a multiplier to the modifiers its damage
 * event carries.
 */
#include "game/progression/runes/damage_boost_in_range.h"

#include <algorithm>

#include "engine/data/archive.h"
#include "engine/data/type_registry.h"
#include "engine/object/game_object.h"
#include "engine/physics/collision.h"
#include "game/core/notification_center.h"
#include "game/core/value_modifier.h"
#include "game/player/health.h"

namespace corvel {

void DamageBoostInRange::Fields(engine::Archive& a) {
  Super::Fields(a);
  a.Field("damageBoost", damageBoost);
  a.Field("hitTag", hitTag);
}

void DamageBoostInRange::Awake() { targetsInRange.reserve(kReservedTargets); }

void DamageBoostInRange::Update() {
  // A monster switched off inside the area (killed, back in its pool) sends no exit; it must not
  // keep the boost when it is taken again elsewhere.
  for (size_t i = targetsInRange.size(); i-- > 0;) {
    const Player::Health* target = targetsInRange[i].Get();
    if (!target || !target->isActiveAndEnabled()) Drop(i);
  }
}

// A disabled area must leave no observers behind, or its targets would keep taking the extra
// damage.
void DamageBoostInRange::OnDisable() {
  for (size_t i = targetsInRange.size(); i-- > 0;) Drop(i);
}

void DamageBoostInRange::OnTriggerEnter2D(const engine::Collision2D& collision) {
  if (!collision.gameObject) return;
  if (auto* target = collision.gameObject->GetComponent<Player::Health>()) Add(*target);
}

void DamageBoostInRange::OnTriggerExit2D(const engine::Collision2D& collision) {
  if (!collision.gameObject) return;
  const auto* target = collision.gameObject->GetComponent<Player::Health>();
  // Add keeps entries unique, so the search can stop at the first match.
  for (size_t i = targetsInRange.size(); i-- > 0;) {
    if (targetsInRange[i].Get() == target) {
      Drop(i);
      return;
    }
  }
}

void DamageBoostInRange::Add(Player::Health& target) {
  // A second enter for a listed target, for instance from another of its colliders, must not
  // register the handler twice.
  for (const auto& known : targetsInRange) {
    if (known.Get() == &target) return;
  }
  AddObserver(Handler::Of<&DamageBoostInRange::OnTweakDamage>(this),
              Player::Health::TweakDamageEvent, &target);
  targetsInRange.emplace_back(&target);
}

void DamageBoostInRange::Drop(size_t index) {
  // A target that no longer exists has nothing to stop observing; only its entry goes.
  if (Player::Health* target = targetsInRange[index].Get()) {
    RemoveObserver(Handler::Of<&DamageBoostInRange::OnTweakDamage>(this),
                   Player::Health::TweakDamageEvent, target);
  }
  // The last entry fills the gap, so order is not kept. Callers that drop while looping go from
  // the back: with A, B, C, dropping B moves C to index 1, and C has already been visited.
  targetsInRange[index] = targetsInRange.back();
  targetsInRange.pop_back();
}

void DamageBoostInRange::OnTweakDamage(const AnyRef&, const AnyRef& e) {
  // The event's payload is the list of modifiers for this hit. A damageBoost of 0.25 adds a factor
  // of 1.25; a payload of another type is ignored.
  if (auto* modifiers = e.As<ValueModifierList>())
    modifiers->Add(MultValueModifier(0, 1 + damageBoost));
}

}  // namespace corvel

ENGINE_REGISTER_COMPONENT(corvel::DamageBoostInRange)
