#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/object/component.h"
#include "game/progression/achieve/achieve_type.h"

namespace corvel {

class AchievePoolProfile;
struct SaveData;

// Holds the finished achievements for the whole run of the application: the run's end finishes
// them, the title's start-up merges the saved ones in, and every save writes them back. The first
// manager created wins and survives scene loads; later ones destroy their object.
class AchieveManager : public engine::Component {
  ENGINE_COMPONENT(AchieveManager, engine::Component)
 public:
  static inline AchieveManager* Instance = nullptr;

  engine::AssetRef<AchievePoolProfile> achieve;
  // Set when an achievement is newly finished; the achievements list clears it when rebuilt.
  bool isChange = false;

  void Fields(engine::Archive& a) override;
  void Awake() override;
  void OnDestroy() override;

  bool IsFinish(AchieveType type) const;
  // Appends `type` unless it is finished already.
  void UnlockAchievement(AchieveType type);
  // Adds the saved values not listed yet; those finished since launch stay.
  void LoadData(std::span<const int32_t> data);
  // The finished values, in the order finished.
  std::vector<int32_t> GetFinish() const { return _finish; }
  std::span<const int32_t> finish() const { return _finish; }
  // Those finished by play since the application started (not loaded), in the order finished.
  std::span<const int32_t> newlyFinished() const { return _newlyFinished; }

 private:
  // Every save carries the list, so achievements earned in a run reach the file with the
  // battle's leaving save rather than waiting for the title's. Merged, not assigned: a battle
  // started without the title never loaded the file's list into the manager.
  void WriteInto(SaveData& data);

  std::vector<int32_t> _finish;
  std::vector<int32_t> _newlyFinished;
};

// The summary's "achievements": the values newly finished since the program started.
void AchieveSummary(nlohmann::ordered_json& summary);

}  // namespace corvel
