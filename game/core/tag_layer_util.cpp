/*
 * Resolves layer names to indices through the current world's layer table and stores them in
 * static fields shared by the whole program. The indices are a snapshot, so they change only when
 * Init runs again.
 */
#include "game/core/tag_layer_util.h"

#include "engine/object/world.h"

namespace corvel {

void TagLayerUtil::Init() {
  const engine::LayerTable& layers = engine::World::Current().layers();
  FogOfWar = layers.NameToLayer("FogOfWar");
  VisibleInFog = layers.NameToLayer("VisibleInFog");
  Player = layers.NameToLayer("Player");
  // Named BulletLayer because Bullet is already the tag constant.
  BulletLayer = layers.NameToLayer("Bullet");
  Monster = layers.NameToLayer("Monster");
  Pick = layers.NameToLayer("Pick");
  PlayerKnockback = layers.NameToLayer("PlayerKnockback");
  VisibleInFogMonster = layers.NameToLayer("VisibleInFogMonster");
  VisibleInFogMonsterBullet = layers.NameToLayer("VisibleInFogMonsterBullet");
  PlayerPick = layers.NameToLayer("PlayerPick");
  VisibleInFogBullet = layers.NameToLayer("VisibleInFogBullet");
  VisibleInFogBulletChange = layers.NameToLayer("VisibleInFogBulletChange");
  VisibleInFogPick = layers.NameToLayer("VisibleInFogPick");
  VisibleInFogExplodeMonster = layers.NameToLayer("VisibleInFogExplodeMonster");
}

}  // namespace corvel
