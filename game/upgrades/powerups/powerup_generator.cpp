/*
 * Copies the authored profiles into pools that shrink as powerups are taken, and draws random
 * choices from them. A draw only selects: pools and the taken list change when the caller reports
 * the pick, through ApplyChoice or one of the removal methods. Powerups in the taken list then
 * satisfy the prerequisites of others in later draws.
 */
#include "game/upgrades/powerups/powerup_generator.h"

#include <algorithm>

#include "engine/data/archive.h"
#include "engine/data/type_registry.h"
#include "engine/object/game_object.h"
#include "engine/time/random.h"
#include "game/upgrades/powerups/powerup.h"
#include "game/upgrades/powerups/powerup_pool_profile.h"
#include "game/upgrades/powerups/triple_next_powerup.h"

namespace corvel {

namespace {

// The powerup that attaches the triple component; offered again only once the triple is spent.
constexpr std::string_view kTriplePowerupName = "Assassin";

void CopyProfile(const PowerupPoolProfile* profile, std::vector<Powerup*>& pool) {
  pool.clear();
  if (!profile) return;
  pool.reserve(profile->powerupPool.size());
  for (const auto& entry : profile->powerupPool) {
    // Unset references are dropped here, which lets the draws dereference pool entries without
    // checking.
    if (entry) pool.push_back(entry.Get());
  }
}

bool Contains(const std::vector<Powerup*>& list, const Powerup* powerup) {
  return std::find(list.begin(), list.end(), powerup) != list.end();
}

void RemoveFirst(std::vector<Powerup*>& list, const Powerup* powerup) {
  auto it = std::find(list.begin(), list.end(), powerup);
  if (it != list.end()) list.erase(it);
}

}  // namespace

void PowerupGenerator::Fields(engine::Archive& a) {
  Super::Fields(a);
  a.Field("profile", profile);
  a.Field("devilDealProfile", devilDealProfile);
}

void PowerupGenerator::Awake() {
  if (Instance && Instance != this) {
    // A second generator removes its object and returns before building pools, leaving the first
    // one's state alone.
    gameObject()->Destroy();
    return;
  }
  Instance = this;
  // The flag is static and outlives a generator, so each new one starts by clearing it.
  CanReroll = false;
  BuildPools();
}

void PowerupGenerator::OnDestroy() {
  // A destroyed duplicate must not clear the pointer to the generator still in use.
  if (Instance == this) Instance = nullptr;
}

void PowerupGenerator::BuildPools() {
  CopyProfile(profile.Get(), powerupPool);
  CopyProfile(devilDealProfile.Get(), devilPool);
  takenPowerups.clear();
  _numRepeatables = static_cast<int32_t>(std::count_if(
      powerupPool.begin(), powerupPool.end(), [](const Powerup* p) { return p->isRepeatable; }));
  _candidates.reserve(powerupPool.size() + devilPool.size());
}

void PowerupGenerator::SetCharacterPowerupPool(
    const PowerupPoolProfile* characterExclusiveProfile) {
  CopyProfile(characterExclusiveProfile, characterPool);
  // Set even for a null profile; the pool is then empty, and the size test in
  // GetRandomCharacterProfile falls back to the general pool.
  _hasCharacterPool = true;
}

std::vector<Powerup*> PowerupGenerator::GetRandom(int num) { return GetRandom(num, powerupPool); }

std::vector<Powerup*> PowerupGenerator::GetRandomCharacterProfile(int num) {
  // Clamped before the size test, so a request for 8 needs only 5 entries in the hero's pool. The
  // test counts entries, not eligible ones, so the draw may still come out shorter.
  num = std::clamp(num, kMinChoices, kMaxChoices);
  if (_hasCharacterPool && static_cast<int>(characterPool.size()) >= num) {
    return GetRandom(num, characterPool);
  }
  return GetRandom(num, powerupPool);
}

std::vector<Powerup*> PowerupGenerator::GetRandomDevilProfile(int num) {
  return GetRandom(num, devilPool);
}

bool PowerupGenerator::PrereqsMet(const Powerup& powerup) const {
  // Checked ahead of the prerequisites, so an active triple holds this powerup back even if it has
  // none.
  if (powerup.name() == kTriplePowerupName && TripleNextPowerup::count > 0) return false;
  if (powerup.prereqs.empty()) return true;
  auto taken = [this](const engine::AssetRef<Powerup>& p) {
    return Contains(takenPowerups, p.Get());
  };
  if (powerup.anyPrereqFulfill)
    return std::any_of(powerup.prereqs.begin(), powerup.prereqs.end(), taken);
  return std::all_of(powerup.prereqs.begin(), powerup.prereqs.end(), taken);
}

bool PowerupGenerator::Eligible(const Powerup& candidate,
                                const std::vector<Powerup*>& drawn) const {
  // Compares pointers, so a powerup listed twice has two chances at a slot but appears only once
  // in a draw.
  return !Contains(drawn, &candidate) && PrereqsMet(candidate);
}

std::vector<Powerup*> PowerupGenerator::GetRandom(int num, const std::vector<Powerup*>& pool) {
  // For the general pool, 10 entries with 4 repeatables leave 6 others, enough for 5 choices, so
  // repeatables wait; with 8 entries only 4 are left and they compete from the first slot. The
  // signed casts let the difference go below zero instead of wrapping.
  num = std::clamp(num, kMinChoices, kMaxChoices);
  std::vector<Powerup*> result;
  result.reserve(static_cast<size_t>(num));
  // Repeatables are kept back while the pool holds enough other entries to fill the choices.
  const bool holdBackRepeatables =
      static_cast<int64_t>(pool.size()) - _numRepeatables >= static_cast<int64_t>(num);
  auto collect = [&](auto admits) {
    _candidates.clear();
    for (size_t i = 0; i < pool.size(); ++i) {
      if (admits(*pool[i]) && Eligible(*pool[i], result)) {
        _candidates.push_back(static_cast<int>(i));
      }
    }
  };
  for (int slot = 0; slot < num; ++slot) {
    // Collected anew for each slot, since the previous pick is no longer eligible.
    collect([&](const Powerup& p) { return !p.isRepeatable || !holdBackRepeatables; });
    if (_candidates.empty() && holdBackRepeatables) {
      collect([](const Powerup& p) { return p.isRepeatable; });
    }
    if (_candidates.empty()) break;
    const int pick = engine::Random::Range(0, static_cast<int>(_candidates.size()));
    // The pick indexes _candidates, whose value is in turn the index into pool.
    result.push_back(pool[static_cast<size_t>(_candidates[static_cast<size_t>(pick)])]);
  }
  return result;
}

void PowerupGenerator::ApplyChoice(Powerup& powerup, engine::GameObject& target) {
  powerup.ApplyAndNotify(target);
  // A repeatable powerup is not recorded as taken here either, so choosing it does not fulfil a
  // prerequisite.
  if (!powerup.isRepeatable) RemoveFromPool(&powerup);
}

void PowerupGenerator::RemoveFromPool(Powerup* powerup) {
  RemoveFirst(powerupPool, powerup);
  // Recorded even when the general pool did not hold the powerup.
  takenPowerups.push_back(powerup);
}

void PowerupGenerator::RemoveFromCharacterPool(Powerup* powerup) {
  RemoveFirst(characterPool, powerup);
}

void PowerupGenerator::RemoveFromDevilPool(Powerup* powerup) { RemoveFirst(devilPool, powerup); }

void PowerupGenerator::AddToPool(const std::vector<Powerup*>& powerups) {
  powerupPool.insert(powerupPool.end(), powerups.begin(), powerups.end());
}

}  // namespace corvel

ENGINE_REGISTER_COMPONENT(corvel::PowerupGenerator)
