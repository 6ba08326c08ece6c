#include "game/combat/ai/enemy_finder.h"

#include <cmath>
#include <vector>

#include "engine/object/game_object.h"
#include "engine/object/world.h"
#include "engine/time/random.h"
#include "game/core/tag_layer_util.h"

namespace corvel {

engine::GameObject* EnemyFinder::GetRandomEnemy(engine::Vec2 center, engine::Vec2 range) {
  if (!engine::World::HasCurrent()) return nullptr;
  // Kept between calls, so a search allocates only while the crowd grows.
  static std::vector<engine::GameObject*> candidates;
  candidates.clear();
  const engine::World& world = engine::World::Current();
  world.FindAllWithTag(TagLayerUtil::Enemy, candidates);
  world.FindAllWithTag(TagLayerUtil::EnemyChampion, candidates);
  // Draw without replacement: a candidate outside the box is dropped and the draw repeats.
  while (!candidates.empty()) {
    const int pick = engine::Random::Range(0, static_cast<int>(candidates.size()));
    engine::GameObject* go = candidates[static_cast<size_t>(pick)];
    const engine::Vec2 p = go->transform().position().xy();
    if (std::abs(p.x - center.x) < range.x && std::abs(p.y - center.y) < range.y) return go;
    candidates[static_cast<size_t>(pick)] = candidates.back();
    candidates.pop_back();
  }
  return nullptr;
}

}  // namespace corvel
