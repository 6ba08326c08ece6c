#pragma once

#include <string>

#include "engine/data/archive.h"
#include "engine/data/data_asset.h"

namespace corvel {

// The stores the game is distributed through; reported with telemetry.
enum class StoreChannel { GooglePlay, AppStore, Website };

// The build settings: one data asset named "VersionStyle" among the content.
class VersionStyle : public engine::DataAsset {
  ENGINE_REFLECTED(VersionStyle, engine::DataAsset)
 public:
  static constexpr const char* kAssetName = "VersionStyle";

  int build = 0;
  StoreChannel Channel = StoreChannel::GooglePlay;
  // A debug build: the debug panel, the frame-rate display and the monster-freeze toggle.
  bool IsGM = false;

  void Fields(engine::Archive& a) override;

  // "0.1." followed by the build number.
  std::string VersionText() const;

  // The loaded build settings; null (after logging an error) when the content has none.
  static const VersionStyle* Get();
  // IsGM of the loaded settings; false without them.
  static bool DebugBuild();
};

}  // namespace corvel

ENGINE_ENUM_NAMES(corvel::StoreChannel, "GooglePlay", "AppStore", "Website");
