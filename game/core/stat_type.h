#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace engine {
template <class E>
struct EnumNames;
}

namespace corvel {

// The hero's upgradable numbers; each has one accumulator in the StatsHolder.
enum class StatType : int32_t {
  FireRate = 0,
  ReloadRate = 1,
  MaxAmmo = 2,
  BulletDamage = 3,
  SummonDamage = 4,
  SummonAttackSpeed = 5,
  Projectiles = 6,
  ProjectileSpeed = 7,
  ProjectileSize = 8,
  Knockback = 9,
  MoveSpeed = 10,
  WalkSpeed = 11,
  Spread = 12,
  Bounce = 13,
  Piercing = 14,
  MaxHP = 15,
  CharacterSize = 16,
  PickupRange = 17,
  VisionRange = 18,
  Count = 19,  // number of stats, not a stat
};

constexpr size_t kStatCount = static_cast<size_t>(StatType::Count);

// Localisation keys of the stats' names, shown in stat powerup descriptions.
struct StatLabels {
  static constexpr std::array<std::string_view, kStatCount> Labels{
      "fire_rate_label",     "reload_rate_label",      "max_ammo_label",
      "bullet_damage_label", "summon_damage_label",    "summon_attack_speed_label",
      "projectiles_label",   "projectile_speed_label", "projectile_size_label",
      "knockback_label",     "move_speed_label",       "walk_speed_label",
      "spread_label",        "bounce_label",           "piercing_label",
      "max_hp_label",        "character_size_label",   "pickup_range_label",
      "vision_range_label"};

  // The key of a stat; empty for Count and values outside the table.
  static constexpr std::string_view Label(StatType type) {
    auto index = static_cast<size_t>(type);
    return index < kStatCount ? Labels[index] : std::string_view{};
  }
};

}  // namespace corvel

// Content names stats by these (spelled out rather than through ENGINE_ENUM_NAMES, so that this
// header stays free of the JSON reader).
template <>
struct engine::EnumNames<corvel::StatType> {
  static constexpr std::string_view names[] = {
      "FireRate",     "ReloadRate",      "MaxAmmo",
      "BulletDamage", "SummonDamage",    "SummonAttackSpeed",
      "Projectiles",  "ProjectileSpeed", "ProjectileSize",
      "Knockback",    "MoveSpeed",       "WalkSpeed",
      "Spread",       "Bounce",          "Piercing",
      "MaxHP",        "CharacterSize",   "PickupRange",
      "VisionRange"};
};
