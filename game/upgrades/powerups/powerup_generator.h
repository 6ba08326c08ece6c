#pragma once

#include <cstdint>
#include <vector>

#include "engine/data/asset_database.h"
#include "engine/object/component.h"

namespace engine {
class Archive;
class GameObject;
}  // namespace engine

namespace corvel {

class Powerup;
class PowerupPoolProfile;

// The battle's powerup pools (general, hero, devil deal), the powerups taken at level-ups, and the
// draws the level-up menu, the chest and the devil deal offer. One per scene.
class PowerupGenerator : public engine::Component {
  ENGINE_COMPONENT(PowerupGenerator, engine::Component)
 public:
  // The menus have five entries; a draw never asks for more, nor for fewer than one.
  static constexpr int kMinChoices = 1;
  static constexpr int kMaxChoices = 5;

  static inline PowerupGenerator* Instance = nullptr;
  // Whether the level-up menu offers a reroll; the reroll passive sets it.
  static inline bool CanReroll = false;

  engine::AssetRef<PowerupPoolProfile> profile;
  engine::AssetRef<PowerupPoolProfile> devilDealProfile;

  std::vector<Powerup*> powerupPool;
  std::vector<Powerup*> devilPool;
  std::vector<Powerup*> characterPool;
  std::vector<Powerup*> takenPowerups;

  void Fields(engine::Archive& a) override;
  void Awake() override;
  void OnDestroy() override;

  // The pools from the profiles, when the generator is created (so nothing that runs before the
  // first frame, like a rune granting a powerup, can be undone by a later rebuild).
  void BuildPools();
  // The hero's own pool, a copy of the profile's list.
  void SetCharacterPowerupPool(const PowerupPoolProfile* characterExclusiveProfile);
  bool hasCharacterPool() const { return _hasCharacterPool; }

  // Up to num distinct powerups from the general pool (the level-up menu).
  std::vector<Powerup*> GetRandom(int num);
  // From the hero's pool when it holds at least num, else from the general pool (the chest).
  std::vector<Powerup*> GetRandomCharacterProfile(int num);
  // From the devil pool (the devil deal).
  std::vector<Powerup*> GetRandomDevilProfile(int num);
  // The draw: num is clamped to 1..5; each slot is filled from the entries that are not drawn yet,
  // whose prerequisites are met and which the repeatable rule lets through. When no entry passes,
  // the slot takes a repeatable one after all; when still none, the list ends early.
  std::vector<Powerup*> GetRandom(int num, const std::vector<Powerup*>& pool);
  bool PrereqsMet(const Powerup& powerup) const;

  // Grants a level-up choice to the hero: ApplyAndNotify, then, unless it is repeatable,
  // RemoveFromPool (so it counts as taken).
  void ApplyChoice(Powerup& powerup, engine::GameObject& target);

  // Out of the general pool (its first copy) and into the taken list.
  void RemoveFromPool(Powerup* powerup);
  // Out of the hero's pool only; nothing counts as taken.
  void RemoveFromCharacterPool(Powerup* powerup);
  void RemoveFromDevilPool(Powerup* powerup);
  // Appends to the general pool; the count of repeatables stays as built.
  void AddToPool(const std::vector<Powerup*>& powerups);

  int32_t numRepeatables() const { return _numRepeatables; }

 private:
  bool Eligible(const Powerup& candidate, const std::vector<Powerup*>& drawn) const;

  int32_t _numRepeatables = 0;
  bool _hasCharacterPool = false;
  // Indices of the entries a slot may take; kept to spare the draws an allocation.
  std::vector<int> _candidates;
};

}  // namespace corvel
