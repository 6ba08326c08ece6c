/*
 * Names the content fields of the achievement assets and picks an achievement's icon by asking the
 * live AchieveManager about its value, so the asset itself holds no progress.
 */
#include "game/progression/achieve/achieve_data.h"

#include "engine/data/archive.h"
#include "engine/data/type_registry.h"
#include "engine/render/sprite.h"
#include "game/progression/achieve/achieve_manager.h"

namespace corvel {

ENGINE_REGISTER_ASSET(AchieveData)
ENGINE_REGISTER_ASSET(AchievePoolProfile)

void AchieveData::Fields(engine::Archive& a) {
  Super::Fields(a);
  a.Field("icon", icon);
  a.Field("iconGray", iconGray);
  // "type" names the asset's class in content.
  a.Field("achievement", type);
  a.Field("nameStringID", nameStringID);
  a.Field("descriptionStringID", descriptionStringID);
}

bool AchieveData::IsFinish() const {
  const AchieveManager* manager = AchieveManager::Instance;
  return manager && manager->IsFinish(type);
}

const engine::Sprite* AchieveData::iconByState() const {
  // Asked afresh on every call, so an unlock shows the next time the icon is fetched.
  return IsFinish() ? icon.Get() : iconGray.Get();
}

void AchievePoolProfile::Fields(engine::Archive& a) {
  Super::Fields(a);
  a.Field("achievePool", achievePool);
}

}  // namespace corvel
