#pragma once

#include <string_view>

namespace corvel {

// The game's tag names and layer indices. Layer fields hold the index (not a mask), -1 until Init
// finds the layer in the engine's table.
struct TagLayerUtil {
  static constexpr std::string_view Enemy = "Enemy";
  static constexpr std::string_view Pickup = "Pickup";
  static constexpr std::string_view Firepoint = "Firepoint";
  static constexpr std::string_view Scythe = "Scythe";
  static constexpr std::string_view Bullet = "Bullet";
  static constexpr std::string_view HarmfulToPlayer = "HarmfulToPlayer";
  static constexpr std::string_view Pickupper = "Pickupper";
  static constexpr std::string_view PlayerVision = "PlayerVision";
  static constexpr std::string_view Pets = "Pets";
  static constexpr std::string_view Lasers = "Lasers";
  static constexpr std::string_view LasersWindup = "LasersWindup";
  static constexpr std::string_view EProjectile = "EProjectile";
  static constexpr std::string_view Lens = "Lens";
  static constexpr std::string_view EnemyChampion = "EnemyChampion";

  static inline int FogOfWar = -1;
  static inline int VisibleInFog = -1;
  static inline int Player = -1;
  static inline int BulletLayer = -1;
  static inline int Monster = -1;
  static inline int Pick = -1;
  static inline int PlayerKnockback = -1;
  static inline int VisibleInFogMonster = -1;
  static inline int VisibleInFogMonsterBullet = -1;
  static inline int PlayerPick = -1;
  static inline int VisibleInFogBullet = -1;
  static inline int VisibleInFogBulletChange = -1;
  static inline int VisibleInFogPick = -1;
  static inline int VisibleInFogExplodeMonster = -1;

  // Reads the layer indices from the current world's layer table.
  static void Init();
};

}  // namespace corvel
