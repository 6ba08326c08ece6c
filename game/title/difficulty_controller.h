#pragma once

#include <cstdint>

#include "engine/data/asset_database.h"
#include "engine/object/component.h"
#include "engine/object/object.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace corvel {
class DifficultyModList;
}

namespace corvel::TitleScreen {

// The "Darkness" selector of the mode screen: the chosen level with its modifier's description,
// stepped by its Harder and Easier buttons within the levels the save has unlocked.
class DifficultyController : public engine::Component {
  ENGINE_COMPONENT(DifficultyController, engine::Component)
 public:
  engine::Ref<engine::Text> labelTMP;
  engine::Ref<engine::Text> descriptionTMP;
  engine::Ref<engine::Text> unlockTMP;
  engine::AssetRef<DifficultyModList> modList;
  engine::Ref<engine::Button> harderButton;
  engine::Ref<engine::Button> easierButton;
  int32_t difficulty = 0;

  void Fields(engine::Archive& a) override;
  void Awake() override;
  void OnDestroy() override;

  // Shows the selector over 0 .. maxDiff (kept within the modifiers there are, at most 15) and
  // keeps the level chosen before, a return from a run included, within that range.
  void Init(int maxDiff);
  // Clamped to 0 .. the highest unlocked level; the loadout's difficulty follows.
  void SetDifficulty(int d);
  void IncreaseDifficulty() { SetDifficulty(difficulty + 1); }
  void DecreaseDifficulty() { SetDifficulty(difficulty - 1); }
  // Redraws the description, as after a change of language.
  void RefreshText();

  int32_t maxDifficulty() const { return _maxDiffictuly; }

 private:
  // The highest level the modifiers describe.
  int HighestLevel() const;

  int32_t _maxDiffictuly = 0;
};

}  // namespace corvel::TitleScreen
