#pragma once

#include "engine/math/vector.h"

namespace engine {
class GameObject;
}

namespace corvel {

// Random monster lookup through the scene's tags. ObjectPooler::GetRandomEnmey is the cheap
// equivalent for pooled monsters.
class EnemyFinder {
 public:
  // A random active object tagged "Enemy" or "EnemyChampion" with |x - center.x| < range.x and
  // |y - center.y| < range.y, or null; every candidate in the box is equally likely.
  static engine::GameObject* GetRandomEnemy(engine::Vec2 center, engine::Vec2 range);
};

}  // namespace corvel
