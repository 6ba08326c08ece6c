#pragma once

#include "engine/object/game_object.h"
#include "game/core/tag_layer_util.h"

namespace corvel {

// Damage dealers hear only monsters: the plain monster layer and the one drawn above the fog.
inline bool OnMonsterLayer(const engine::GameObject& go) {
  const int layer = go.layer();
  return layer >= 0 &&
         (layer == TagLayerUtil::Monster || layer == TagLayerUtil::VisibleInFogMonster);
}

}  // namespace corvel
