/*
 * The data side of a rune: whether the player can pay for a level, and how the rune becomes a live
 * object. Apply copies the template, finds the Rune on the copy and attaches it to the hero with
 * the stored level; the asset itself is not changed.
 */
#include "game/progression/runes/rune_data.h"

#include "engine/data/archive.h"
#include "engine/data/content.h"
#include "engine/data/type_registry.h"
#include "engine/log/log.h"
#include "engine/object/game_object.h"
#include "engine/render/sprite.h"
#include "game/battle/points_tracker.h"
#include "game/player/player_controller.h"
#include "game/progression/runes/rune.h"

namespace corvel::RuneSystem {

void RuneData::Fields(engine::Archive& a) {
  Super::Fields(a);
  a.Field("icon", icon);
  a.Field("nameStringID", nameStringID);
  a.Field("descriptionStringID", descriptionStringID);
  a.Field("costPerLevel", costPerLevel);
  a.Field("runeTemplate", runeTemplate);
  a.Field("maxLevel", maxLevel);
}

// Having exactly the price is enough: 10 points buy a level costing 10. The maximum level is not
// considered here; IsMax answers that.
bool RuneData::IsPointEnough() const { return Core::PointsTracker::pts() >= costPerLevel; }

Rune* RuneData::Apply(Player::PlayerController& player) const {
  const engine::GameObject* original = runeTemplate.Get();
  if (!original) {
    engine::Log::Errorf("Rune '{}' has no template", name());
    return nullptr;
  }
  engine::GameObject* copy = engine::Instantiate(*original);
  // A failed copy and a copy without a Rune end in the same error below.
  Rune* rune = copy ? copy->GetComponent<Rune>() : nullptr;
  if (!rune) {
    engine::Log::Errorf("Rune '{}': template '{}' carries no Rune", name(), original->name());
    // The useless copy is removed, or it would stay in the scene with nobody holding it.
    if (copy) copy->Destroy();
    return nullptr;
  }
  rune->Attach(player, level);
  return rune;
}

}  // namespace corvel::RuneSystem

ENGINE_REGISTER_ASSET(corvel::RuneSystem::RuneData)
