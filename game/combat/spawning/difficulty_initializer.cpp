/*
 * Applies the loadout's difficulty once at Start. Levels are cumulative: the modifiers from the
 * first up to the chosen one each get the horde spawner, the boss spawner and the game controller
 * to change.
 */
#include "game/combat/spawning/difficulty_initializer.h"

#include <algorithm>

#include "engine/data/archive.h"
#include "engine/data/type_registry.h"
#include "engine/log/log.h"
#include "engine/object/game_object.h"
#include "game/battle/game_controller.h"
#include "game/combat/spawning/boss_spawner.h"
#include "game/combat/spawning/horde_spawner.h"
#include "game/progression/loadout/loadout.h"

namespace corvel {

ENGINE_REGISTER_COMPONENT(DifficultyInitializer)

void DifficultyInitializer::Fields(engine::Archive& a) {
  Super::Fields(a);
  a.Field("hordeSpawner", hordeSpawner);
  a.Field("bossSpawner", bossSpawner);
  a.Field("gameController", gameController);
  a.Field("modList", modList);
}

void DifficultyInitializer::Start() { ApplyDifficulty(Loadout::difficultyLevel); }

void DifficultyInitializer::ApplyDifficulty(int diffLevel) {
  const DifficultyModList* list = modList.Get();
  if (!list) {
    engine::Log::Errorf("{} has no difficulty list", gameObject()->name());
    return;
  }
  // A level beyond the list would read past its end.
  const int last = std::min(diffLevel, static_cast<int>(list->mods.size()) - 1);
  // Level 2 applies mods 0, 1 and 2; with five mods, level 9 is cut to 4. An empty list gives -1,
  // so nothing runs.
  for (int i = 0; i <= last; ++i) {
    DifficultyModifier* mod = list->mods[i].Get();
    if (!mod) continue;
    // A reference that is not set skips only its own hook.
    if (HordeSpawner* horde = hordeSpawner.Get()) mod->ModifyHordeSpawner(*horde);
    if (BossSpawner* boss = bossSpawner.Get()) mod->ModifyBossSpawner(*boss);
    if (Core::GameController* game = gameController.Get()) mod->ModifyGame(*game);
  }
}

}  // namespace corvel
