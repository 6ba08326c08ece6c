/*
 * Switches authored stat changes on and off on the hero controller found through the component's
 * parents. Applying and removing both go through Change, with 1 and -1, so the amounts cancel only
 * when each application gets exactly one removal. The subclasses keep that pairing in different
 * ways: a flag, one restartable timer, or one routine per activation with a count of those still
 * waiting.
 */
#include "game/upgrades/powerups/buff_player_stats.h"

#include "engine/data/archive.h"
#include "engine/data/scene_event.h"
#include "engine/data/type_registry.h"
#include "engine/log/log.h"
#include "engine/object/game_object.h"
#include "engine/time/time.h"
#include "game/core/stats_holder.h"
#include "game/player/player_controller.h"
#include "game/upgrades/powerups/derived_stats.h"

namespace corvel {

void BuffPlayerStats::Fields(engine::Archive& a) {
  Super::Fields(a);
  a.Field("statChanges", statChanges);
}

void BuffPlayerStats::Start() { FindPlayer(); }

bool BuffPlayerStats::FindPlayer() {
  // A set stats pointer marks the search as done, so Start and later changes can both call this.
  if (stats) return true;
  Player::PlayerController* hero = GetComponentInParent<Player::PlayerController>(true);
  if (!hero) {
    engine::Log::Errorf("{} on '{}' has no player controller above it", GetType().name,
                        gameObject()->name());
    return false;
  }
  player = hero;
  stats = &hero->stats;
  return true;
}

void BuffPlayerStats::AddStack() {
  ++_stacks;
  ApplyBuff();
}

// Takes back only what AddStack counted; a direct ApplyBuff is not in _stacks and stays. Three
// stacks of a flat 2 remove 6.
void BuffPlayerStats::RemoveStacks() {
  for (int32_t i = 0; i < _stacks; ++i) RemoveBuff();
  _stacks = 0;
}

void BuffPlayerStats::ApplyBuff() { Change(1); }

void BuffPlayerStats::RemoveBuff() { Change(-1); }

void BuffPlayerStats::Change(int sign) {
  // A trigger may fire before this component's first frame.
  if (!FindPlayer()) return;
  Player::PlayerController* hero = player.Get();
  if (!hero) return;
  for (const StatChange& change : statChanges) {
    StatMod& mod = hero->stats[change.type];
    if (change.isFlatMod) {
      mod.AddFlatBonus(sign * change.flatValue);
    } else if (change.value > 0) {
      mod.AddMultiplierBonus(static_cast<float>(sign) * change.value);
    }
    // Must follow the change to mod, because the refresh computes from the stat's current value.
    RefreshDerivedValue(*hero, change.type);
  }
}

void NonStackingBuff::ApplyNonStackBuff() {
  if (_isActive) return;
  ApplyBuff();
  _isActive = true;
}

void NonStackingBuff::RemoveNonStackBuff() {
  if (!_isActive) return;
  RemoveBuff();
  _isActive = false;
}

void TemporaryRefreshingBuff::Fields(engine::Archive& a) {
  Super::Fields(a);
  a.Field("duration", duration);
}

void TemporaryRefreshingBuff::Activate() {
  if (_running) {
    // Rewinding the timer prolongs the loop in Run without a second ApplyBuff: with duration 5, a
    // repeat at 3 seconds ends the buff at about 8.
    _timer = 0;
    return;
  }
  _running = true;
  _routine = StartRoutine(Run());
}

engine::Routine TemporaryRefreshingBuff::Run() {
  ApplyBuff();
  while (_timer < static_cast<float>(duration)) {
    _timer += engine::Time::deltaTime();
    co_await engine::NextFrame{};
  }
  RemoveBuff();
  _running = false;
  _routine = {};
  _timer = 0;
}

void TemporaryRefreshingBuff::OnDisable() {
  // Run removes the buff itself when its time is up, so only an interrupted run leaves something
  // to take back.
  if (!_running) return;
  StopRoutine(_routine);
  _routine = {};
  _running = false;
  _timer = 0;
  RemoveBuff();
}

void TemporaryStackingBuff::Fields(engine::Archive& a) {
  Super::Fields(a);
  a.Field("duration", duration);
}

void TemporaryStackingBuff::Activate() { StartRoutine(Stack()); }

engine::Routine TemporaryStackingBuff::Stack() {
  ApplyBuff();
  // Counts stacks whose wait is still pending, which is the number OnDisable has to remove.
  ++_timed;
  co_await engine::WaitForSeconds(static_cast<float>(duration));
  --_timed;
  RemoveBuff();
}

void TemporaryStackingBuff::OnDisable() {
  if (_timed == 0) return;
  StopAllRoutines();
  // The stopped routines no longer reach their own decrement and RemoveBuff, so the loop does both
  // for each.
  for (; _timed > 0; --_timed) RemoveBuff();
}

}  // namespace corvel

ENGINE_REGISTER_COMPONENT(corvel::BuffPlayerStats)
ENGINE_REGISTER_COMPONENT(corvel::NonStackingBuff)
ENGINE_REGISTER_COMPONENT(corvel::TemporaryRefreshingBuff)
ENGINE_REGISTER_COMPONENT(corvel::TemporaryStackingBuff)
ENGINE_REGISTER_METHOD(corvel::BuffPlayerStats, AddStack)
ENGINE_REGISTER_METHOD(corvel::BuffPlayerStats, RemoveStacks)
ENGINE_REGISTER_METHOD(corvel::BuffPlayerStats, ApplyBuff)
ENGINE_REGISTER_METHOD(corvel::BuffPlayerStats, RemoveBuff)
ENGINE_REGISTER_METHOD(corvel::NonStackingBuff, ApplyNonStackBuff)
ENGINE_REGISTER_METHOD(corvel::NonStackingBuff, RemoveNonStackBuff)
ENGINE_REGISTER_METHOD(corvel::TemporaryRefreshingBuff, Activate)
ENGINE_REGISTER_METHOD(corvel::TemporaryStackingBuff, Activate)
