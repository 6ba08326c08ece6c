/*
 * Keeps typed key-value settings in memory and stores them as one JSON object on disk. Loading
 * goes through Parse, which LoadRecoverable calls on the main file and, if that fails, on its
 * backup. Setters and DeleteKey only change the map and mark it dirty; disk is touched when Save
 * runs. PreferencesAutoSave calls Save at frame ends, spaced by an interval, and at once when a
 * scene unloads.
 */
#include "engine/platform/preferences.h"

#include <cfloat>
#include <climits>
#include <cmath>
#include <memory>
#include <nlohmann/json.hpp>

#include "engine/log/log.h"
#include "engine/platform/atomic_file.h"
#include "engine/platform/data_folder.h"
#include "engine/time/time.h"

namespace engine {

namespace fs = std::filesystem;
using nlohmann::json;

// An empty path gives a store that lives in memory only: values can be set and read, but Save
// fails once there are changes.
Preferences::Preferences(fs::path file) : file_(std::move(file)) {
  if (file_.empty()) return;
  platform::LoadSource source = platform::LoadRecoverable(
      file_, [this](const std::string& text) { return Parse(text, values_); });
  // The main file is gone or unusable: write it again at the next save.
  if (source == platform::LoadSource::Backup) MarkChanged();
}

// A changed data folder generation replaces the store, so a reference from an earlier call must
// not be kept across SetDataFolder. Unsaved changes are first written to the old store's own file.
Preferences& Preferences::Shared() {
  static std::unique_ptr<Preferences> shared;
  static int openedGeneration = 0;
  if (!shared || openedGeneration != platform::DataFolderGeneration()) {
    if (shared && shared->dirty()) shared->Save();
    platform::PathResult folder = platform::DataFolder();
    if (!folder.ok()) Log::Error(folder.error);
    shared =
        std::make_unique<Preferences>(folder.path.empty() ? fs::path() : folder.path / kFileName);
    openedGeneration = platform::DataFolderGeneration();
  }
  return *shared;
}

// Returns an empty string on success, else the reason. Entries collect in a local map, so one bad
// entry rejects the whole text and leaves `out` untouched, as LoadRecoverable requires.
std::string Preferences::Parse(const std::string& text, ValueMap& out) {
  json root = json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (root.is_discarded()) return "not valid JSON";
  if (!root.is_object()) return fmt::format("a JSON {} instead of an object", root.type_name());
  ValueMap values;
  for (const auto& [key, value] : root.items()) {
    if (value.is_number_integer()) {
      // Unsigned values are compared as uint64_t, since a huge one read as int64_t could turn
      // negative and pass. 2147483648 is rejected, 2147483647 fits.
      bool fits = value.is_number_unsigned()
                      ? value.get<uint64_t>() <= INT_MAX
                      : value.get<int64_t>() >= INT_MIN && value.get<int64_t>() <= INT_MAX;
      if (!fits) return fmt::format("\"{}\" is out of the integer range", key);
      values.emplace(key, value.get<int>());
    } else if (value.is_number_float()) {
      double d = value.get<double>();
      // The negated test also catches NaN; 1e39 is a valid double but is rejected here.
      if (!(std::fabs(d) <= FLT_MAX)) return fmt::format("\"{}\" is out of the float range", key);
      values.emplace(key, static_cast<float>(d));
    } else if (value.is_string()) {
      values.emplace(key, value.get<std::string>());
    } else {
      return fmt::format("\"{}\" holds a {}, not an integer, float or text", key,
                         value.type_name());
    }
  }
  out = std::move(values);
  return {};
}

// The stored type must match exactly: a key holding a float yields the default here, with no
// conversion.
int Preferences::GetInt(std::string_view key, int defaultValue) const {
  auto it = values_.find(key);
  const int* value = it == values_.end() ? nullptr : std::get_if<int>(&it->second);
  return value ? *value : defaultValue;
}

float Preferences::GetFloat(std::string_view key, float defaultValue) const {
  auto it = values_.find(key);
  const float* value = it == values_.end() ? nullptr : std::get_if<float>(&it->second);
  return value ? *value : defaultValue;
}

std::string Preferences::GetString(std::string_view key, std::string_view defaultValue) const {
  auto it = values_.find(key);
  const std::string* value = it == values_.end() ? nullptr : std::get_if<std::string>(&it->second);
  return value ? *value : std::string(defaultValue);
}

// Storing an equal value of the same type changes nothing and causes no save; a different type
// replaces the old value.
template <class T, class A>
void Preferences::Set(std::string_view key, const A& value) {
  auto it = values_.find(key);
  if (it == values_.end()) {
    values_.emplace(std::string(key), T(value));
  } else {
    const T* held = std::get_if<T>(&it->second);
    if (held && *held == value) return;
    it->second = T(value);
  }
  MarkChanged();
}

void Preferences::SetInt(std::string_view key, int value) { Set<int>(key, value); }

void Preferences::SetFloat(std::string_view key, float value) {
  if (!std::isfinite(value)) {
    Log::Errorf("preference \"{}\" not stored: {} is not a finite number", key, value);
    return;
  }
  Set<float>(key, value);
}

void Preferences::SetString(std::string_view key, std::string_view value) {
  Set<std::string>(key, value);
}

bool Preferences::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

void Preferences::DeleteKey(std::string_view key) {
  auto it = values_.find(key);
  if (it == values_.end()) return;
  values_.erase(it);
  MarkChanged();
}

void Preferences::MarkChanged() {
  dirty_ = true;
  ++changeCount_;
}

bool Preferences::Save() {
  if (!dirty_) return true;
  if (file_.empty()) {
    Log::Error("preferences not saved: there is no data folder");
    return false;
  }
  json root = json::object();
  for (const auto& entry : values_) {
    std::visit([&](const auto& v) { root[entry.first] = v; }, entry.second);
  }
  // Text that is not UTF-8 cannot be written as JSON; replacing the bad bytes beats a lost file.
  std::string text = root.dump(2, ' ', false, json::error_handler_t::replace) + "\n";
  platform::FileResult written =
      platform::WriteFileAtomic(file_, text, platform::WriteOptions{.keepBackup = true});
  if (!written.ok()) {
    Log::Errorf("preferences not saved: {}", written.error);
    return false;
  }
  // Reached only after a successful write, so a failed save stays dirty and can be tried again.
  dirty_ = false;
  return true;
}

void PreferencesAutoSave::EndFrame() { SaveIfDue(false); }

void PreferencesAutoSave::OnSceneUnloading() { SaveIfDue(true); }

void PreferencesAutoSave::SaveIfDue(bool force) {
  Preferences& prefs = Preferences::Shared();
  if (!prefs.dirty()) return;
  if (!force) {
    double now = Time::realtimeSinceStartup();
    // After a failed save at change count 7, unforced saves wait until another change makes it 8,
    // so a broken disk is not retried and logged every frame.
    if (prefs.changeCount() == failedChange_ || now - lastAttempt_ < minInterval_) return;
    lastAttempt_ = now;
  }
  // UINT64_MAX stands for no failure, a count that changes will not reach in practice.
  failedChange_ = prefs.Save() ? UINT64_MAX : prefs.changeCount();
}

}  // namespace engine
