/*
 * Moves the progress record between disk and memory. Load parses into a local record, fits it to
 * the limits and only then puts it in `data`; Save lets the listeners update `data`, then writes
 * it out as JSON. SavePoints edits the record first and then goes through Save, so listeners see
 * its changes. Both saving methods return false until a Load has filled `data`.
 */
#include "game/progression/save/save_system.h"

#include <system_error>

#include "engine/log/log.h"
#include "engine/platform/atomic_file.h"
#include "engine/platform/data_folder.h"

namespace corvel {

namespace fs = std::filesystem;

namespace {

// Reading a file loads all of it, so one far larger than any save is moved aside unread.
void MoveAsideIfOversized(const fs::path& path) {
  std::error_code ec;
  uintmax_t size = fs::file_size(path, ec);
  // A missing file sets `ec` as well, so a first run leaves here without a message. A file of
  // exactly 65536 bytes is still read.
  if (ec || size <= SaveData::kMaxFileBytes) return;
  engine::platform::PathResult moved = engine::platform::MoveAside(path);
  if (moved.ok()) {
    engine::Log::Warningf(
        "'{}' is unusable ({} bytes, more than a save file can hold); moved it "
        "to '{}'",
        path.string(), size, moved.path.string());
  } else {
    engine::Log::Errorf(
        "'{}' is unusable ({} bytes, more than a save file can hold) and could "
        "not be moved aside: {}",
        path.string(), size, moved.error);
  }
}

}  // namespace

fs::path SaveSystem::FilePath() {
  engine::platform::PathResult folder = engine::platform::DataFolder();
  if (!folder.ok()) engine::Log::Error(folder.error);
  return folder.path / kFileName;
}

void SaveSystem::Load(const SaveLimits& limits) {
  fs::path path = FilePath();
  MoveAsideIfOversized(path);
  MoveAsideIfOversized(engine::platform::BackupPath(path));
  SaveData loaded;
  // A rejected text leaves `loaded` untouched, so with no usable file the default record goes on
  // to Normalise.
  engine::platform::LoadRecoverable(
      path, [&loaded](const std::string& text) { return SaveData::FromJson(text, loaded); });
  loaded.Normalise(limits);
  data = std::move(loaded);
}

bool SaveSystem::Save() {
  if (!data) {
    engine::Log::Error("SaveSystem.Save: no progress is loaded, so nothing was saved");
    return false;
  }
  // Has to run before ToJson, or the listeners' changes would miss this write.
  BeforeSaveEvent.Invoke(*data);
  fs::path path = FilePath();
  engine::platform::FileResult written =
      engine::platform::WriteFileAtomic(path, data->ToJson(), {.keepBackup = true});
  if (!written.ok()) {
    engine::Log::Errorf("The progress was not saved: {}", written.error);
    return false;
  }
  return true;
}

bool SaveSystem::SavePoints(int32_t points, std::span<const int32_t> finishedAchievements) {
  if (!data) return false;
  data->points = points;
  data->AddFinished(finishedAchievements);
  return Save();
}

}  // namespace corvel
