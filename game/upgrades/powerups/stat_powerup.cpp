/*
 * Applies a list of stat changes to the hero and builds the card text that describes them. Both
 * walk the same statChanges in order, so the amounts shown come from the data that is applied.
 * Subclasses can reuse PlayerOn and ApplyStats and add their own effect.
 */
#include "game/upgrades/powerups/stat_powerup.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/data/archive.h"
#include "engine/data/type_registry.h"
#include "engine/log/log.h"
#include "engine/object/game_object.h"
#include "game/localisation/localization_system.h"
#include "game/player/player_controller.h"
#include "game/upgrades/powerups/derived_stats.h"

namespace corvel::PowerupSystem {

namespace {
constexpr std::string_view kGainColour = "<color=#f5d6c1>";
constexpr std::string_view kLossColour = "<color=#fd5161>";
constexpr std::string_view kLineEnd = "</color><br>";
}  // namespace

void StatPowerup::Fields(engine::Archive& a) {
  Super::Fields(a);
  a.Field("statChanges", statChanges);
}

std::string StatPowerup::AmountText(const StatChange& change) {
  if (change.isFlatMod) {
    if (change.flatValue >= 1)
      return fmt::format("{}+{}{}", kGainColour, change.flatValue, kLineEnd);
    // A negative number brings its own minus sign, so only gains need a sign in the format.
    if (change.flatValue < 0) return fmt::format("{}{}{}", kLossColour, change.flatValue, kLineEnd);
    return {};
  }
  // Rounded, not floored: 0.53 is stored a hair below 0.53 and must still read 53.
  const long percent = std::lround(static_cast<double>(change.value) * 100.0);
  // The sign is tested on the stored fraction, not the rounded percent: 0.004 still gives a line,
  // reading +0%.
  if (change.value > 0) return fmt::format("{}+{}%{}", kGainColour, percent, kLineEnd);
  if (change.value < 0) return fmt::format("{}{}%{}", kLossColour, percent, kLineEnd);
  return {};
}

std::string StatPowerup::description() const {
  std::string text;
  for (const StatChange& change : statChanges) {
    text += LocalizationSystem::GetLocalizedValue(StatLabels::Label(change.type));
    text += ' ';
    text += AmountText(change);
  }
  text += descriptionStringID.value();
  return text;
}

Player::PlayerController* StatPowerup::PlayerOn(engine::GameObject& target) const {
  // Looks on the target itself, not its parents, so callers must pass the object that holds the
  // controller.
  auto* player = target.GetComponent<Player::PlayerController>();
  if (!player) {
    engine::Log::Errorf("Powerup '{}' needs a player controller on '{}'", name(), target.name());
  }
  return player;
}

void StatPowerup::ApplyStats(Player::PlayerController& player) const {
  for (const StatChange& change : statChanges) {
    ApplyStatChange(player.stats, change);
    // Refreshed after each change rather than once at the end; the floor keeps a powerup that
    // lowers maximum hit points from taking them below 1.
    RefreshDerivedValue(player, change.type, MaxHPFloor::One);
  }
}

void StatPowerup::Apply(engine::GameObject& target) {
  // Tested before the lookup, so a powerup without changes logs no error on a target that has no
  // controller.
  if (statChanges.empty()) return;
  if (Player::PlayerController* player = PlayerOn(target)) ApplyStats(*player);
}

}  // namespace corvel::PowerupSystem

ENGINE_REGISTER_ASSET(corvel::PowerupSystem::StatPowerup)
