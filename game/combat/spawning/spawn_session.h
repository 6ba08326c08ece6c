#pragma once

#include <string>

#include "engine/data/asset_database.h"
#include "engine/math/vector.h"

namespace engine {
class Archive;
class GameObject;
}  // namespace engine

namespace corvel {

// One entry of a map's monster schedule: a window of time in which monsters of one pool are
// requested every spawnCooldown seconds while fewer than `maximum` of them are out.
struct SpawnSession {
  std::string objectPoolTag;
  int HP = 1;
  int maximum = 0;
  int numPerSpawn = 0;
  float spawnCooldown = 0;
  float startTime = 0;
  float duration = 0;
  bool isElite = false;
  // Countdown to the next request; run-time only.
  float timer = 0;

  void Fields(engine::Archive& a);
};

// One boss appearance of a map, placed at an offset from the hero.
struct BossSpawn {
  engine::AssetRef<engine::GameObject> bossTemplate;
  float timeToSpawn = 0;
  engine::Vec3 spawnPosition;

  void Fields(engine::Archive& a);
};

}  // namespace corvel
