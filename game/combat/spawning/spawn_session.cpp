/*
 * Names the members of the schedule records that pass through an archive, each under a key spelled
 * like the member itself.
 */
#include "game/combat/spawning/spawn_session.h"

#include "engine/data/archive.h"
#include "engine/object/game_object.h"

namespace corvel {

// The countdown timer has no entry here, so the archive does not carry it.
void SpawnSession::Fields(engine::Archive& a) {
  a.Field("objectPoolTag", objectPoolTag);
  a.Field("HP", HP);
  a.Field("maximum", maximum);
  a.Field("numPerSpawn", numPerSpawn);
  a.Field("spawnCooldown", spawnCooldown);
  a.Field("startTime", startTime);
  a.Field("duration", duration);
  a.Field("isElite", isElite);
}

void BossSpawn::Fields(engine::Archive& a) {
  a.Field("bossTemplate", bossTemplate);
  a.Field("timeToSpawn", timeToSpawn);
  a.Field("spawnPosition", spawnPosition);
}

}  // namespace corvel
