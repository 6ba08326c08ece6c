#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>

#include "game/core/event.h"
#include "game/progression/save/save_data.h"
#include "game/progression/save/save_limits.h"

namespace corvel {

// Holds the one progress record and keeps it in "gamedata.json" in the per-user data folder.
// Writes are atomic and keep the previous good file as "gamedata.json.bak"; an unusable file is
// moved aside (never overwritten) and the backup, or else a new record, is used.
class SaveSystem {
 public:
  static constexpr const char* kFileName = "gamedata.json";

  // Empty until the first Load; every Load replaces it with a new record.
  static inline std::optional<SaveData> data;

  // Raised at the start of every Save, so the components that own pieces of the progress (the
  // title screen's lists) can put their current state into the record first.
  static inline Event<SaveData&> BeforeSaveEvent;

  static std::filesystem::path FilePath();

  // Reads the file (or its backup) into a new record fitted to `limits`; with neither, a new
  // record. Always leaves a valid record in `data`. Only trouble is logged.
  static void Load(const SaveLimits& limits = SaveLimits::Shipped());

  // Writes `data`. A failed write is logged, leaves the file as it was and returns false; so does
  // a call before any Load.
  static bool Save();

  // The battle-side saves (leaving the battle, the debug panel's grant): the points total and the
  // achievements finished so far go into the record, then it is saved. Does nothing and returns
  // false when no record is loaded.
  static bool SavePoints(int32_t points, std::span<const int32_t> finishedAchievements = {});
};

}  // namespace corvel
