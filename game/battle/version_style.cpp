/*
 * Finds the build settings among the content by name and derives the version text and debug flag
 * from them. DebugBuild looks them up on every call, so without the asset each call logs an error.
 */
#include "game/battle/version_style.h"

#include "engine/data/asset_database.h"
#include "engine/data/type_registry.h"
#include "engine/log/log.h"

namespace corvel {

ENGINE_REGISTER_ASSET(VersionStyle)

void VersionStyle::Fields(engine::Archive& a) {
  Super::Fields(a);
  a.Field("build", build);
  a.Field("Channel", Channel);
  a.Field("IsGM", IsGM);
}

std::string VersionStyle::VersionText() const { return "0.1." + std::to_string(build); }

const VersionStyle* VersionStyle::Get() {
  engine::DataAsset* asset = engine::Assets().Find<engine::DataAsset>(kAssetName);
  // The lookup asks for a plain DataAsset, so the type is checked here before the static_cast
  // relies on it.
  if (!asset || !asset->GetType().IsA(StaticType())) {
    engine::Log::Error("There are no build settings: the content has no VersionStyle asset");
    return nullptr;
  }
  return static_cast<const VersionStyle*>(asset);
}

bool VersionStyle::DebugBuild() {
  const VersionStyle* settings = Get();
  return settings && settings->IsGM;
}

}  // namespace corvel
