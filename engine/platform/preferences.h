#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <variant>

#include "engine/object/world.h"

namespace engine {

// Settings and remembered choices: integer, float and text values by key, kept in one JSON file.
// Changes stay in memory until Save(); a value reads back only with the type it was stored with.
class Preferences {
 public:
  static constexpr const char* kFileName = "preferences.json";

  // Loads `file` (with its backup as fallback); a missing file gives an empty store.
  explicit Preferences(std::filesystem::path file);

  // The process-wide store in the data folder. After SetDataFolder it reopens in the new folder,
  // first saving unsaved changes to the old one.
  static Preferences& Shared();

  int GetInt(std::string_view key, int defaultValue = 0) const;
  float GetFloat(std::string_view key, float defaultValue = 0) const;
  std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
  void SetInt(std::string_view key, int value);
  // Infinities and NaN have no JSON form; they are refused with an error line.
  void SetFloat(std::string_view key, float value);
  void SetString(std::string_view key, std::string_view value);
  bool HasKey(std::string_view key) const;
  void DeleteKey(std::string_view key);

  // Writes the file atomically (keeping the previous one as backup) when anything changed.
  // Returns false after logging the reason; the changes stay pending for the next Save.
  bool Save();
  bool dirty() const { return dirty_; }
  // Counts changes, so a saver can tell a new change from one whose save already failed.
  uint64_t changeCount() const { return changeCount_; }
  const std::filesystem::path& file() const { return file_; }

 private:
  using Value = std::variant<int, float, std::string>;
  using ValueMap = std::map<std::string, Value, std::less<>>;
  // Stores `value` as a T; an equal value already held is no change.
  template <class T, class A>
  void Set(std::string_view key, const A& value);
  void MarkChanged();
  // Fills `out` from the file's text, or returns why the text is unusable.
  static std::string Parse(const std::string& text, ValueMap& out);

  std::filesystem::path file_;
  ValueMap values_;
  bool dirty_ = false;
  uint64_t changeCount_ = 0;
};

// Saves the shared preferences at the end of a frame in which they changed, at most once per
// `minInterval` seconds of real time (a per-frame setter then costs one write a second), and
// before a scene is torn down, which includes shutdown. A save that failed is retried only after
// the next change, so a read-only disk gives one error line per change, not one per frame. The
// app still saves when it goes to the background, where the process may be killed.
class PreferencesAutoSave : public EngineSystem {
 public:
  explicit PreferencesAutoSave(double minInterval = 1.0) : minInterval_(minInterval) {}
  void EndFrame() override;
  void OnSceneUnloading() override;

 private:
  void SaveIfDue(bool force);

  double minInterval_;
  double lastAttempt_ = -1e300;
  uint64_t failedChange_ = UINT64_MAX;
};

}  // namespace engine
