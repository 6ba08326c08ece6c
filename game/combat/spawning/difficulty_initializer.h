#pragma once

#include "engine/data/asset_database.h"
#include "engine/object/component.h"
#include "engine/object/object.h"
#include "game/combat/spawning/difficulty_mod_list.h"

namespace corvel {

class BossSpawner;
class HordeSpawner;
namespace Core {
class GameController;
}

// Applies the chosen difficulty level to the battle before its first frame.
class DifficultyInitializer : public engine::Component {
  ENGINE_COMPONENT(DifficultyInitializer, engine::Component)
 public:
  engine::Ref<HordeSpawner> hordeSpawner;
  engine::Ref<BossSpawner> bossSpawner;
  engine::Ref<Core::GameController> gameController;
  engine::AssetRef<DifficultyModList> modList;

  void Fields(engine::Archive& a) override;
  // Applies the loadout's level.
  void Start() override;

  // Applies mods[0] to mods[diffLevel], in ascending order, each to the horde spawner, the boss
  // spawner and the game. The level is clamped to the list; a negative level applies nothing.
  void ApplyDifficulty(int diffLevel);
};

}  // namespace corvel
