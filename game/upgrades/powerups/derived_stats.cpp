/*
 * Pushes a changed stat into the object that shows or uses it, chosen by stat type. Hit points are
 * recomputed from the hero template's base, and scales from a base of 1, so a refresh sets an
 * absolute value and can be repeated without compounding.
 */
#include "game/upgrades/powerups/derived_stats.h"

#include <algorithm>
#include <string_view>

#include "engine/data/asset_database.h"
#include "engine/object/game_object.h"
#include "engine/object/world.h"
#include "engine/render/sprite_renderer.h"
#include "game/core/stat_values.h"
#include "game/core/tag_layer_util.h"
#include "game/player/health.h"
#include "game/player/player_controller.h"

namespace corvel {

namespace {

constexpr std::string_view kHeroTemplate = "Hero";

void SetUniformScale(engine::Transform& transform, const StatMod& mod) {
  const float s = mod.Modify(1);
  transform.SetLocalScale({s, s, s});
}

void ScaleTagged(const engine::World& world, std::string_view tag, const StatMod& mod) {
  // Without an object carrying the tag there is nothing to scale, and the refresh passes silently.
  if (engine::GameObject* found = world.FindWithTag(tag)) SetUniformScale(found->transform(), mod);
}

}  // namespace

int StartHP(const Player::PlayerController&) {
  // The hero's template carries its authored hit points; templates never change at run time.
  const auto* hero = engine::Assets().Find<engine::GameObject>(kHeroTemplate);
  const Player::Health* authored = hero ? hero->GetComponent<Player::Health>() : nullptr;
  // A missing template or health component gives a base of 1 rather than 0.
  return authored ? authored->maxHP() : 1;
}

void RefreshDerivedValue(Player::PlayerController& player, StatType type, MaxHPFloor floor) {
  const StatMod& mod = player.stats[type];
  switch (type) {
    case StatType::MaxHP: {
      Player::Health* health = player.playerHealth.Get();
      if (!health) return;
      int maxHP = StatValues::MaxHP(player.stats, static_cast<float>(StartHP(player)));
      // With MaxHPFloor::One a computed maximum of 0 or -3 becomes 1; the default None passes the
      // computed value on, as the stat buffs do.
      if (floor == MaxHPFloor::One) maxHP = std::max(maxHP, 1);
      health->SetMaxHP(maxHP);
      return;
    }
    case StatType::CharacterSize:
      if (engine::SpriteRenderer* sprite = player.playerSprite.Get()) {
        SetUniformScale(sprite->transform(), mod);
      }
      return;
    case StatType::PickupRange:
      ScaleTagged(player.gameObject()->world(), TagLayerUtil::Pickupper, mod);
      return;
    case StatType::VisionRange:
      ScaleTagged(player.gameObject()->world(), TagLayerUtil::PlayerVision, mod);
      return;
    default: return;
  }
}

}  // namespace corvel
