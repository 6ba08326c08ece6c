/*
 * Steps a level up and down and mirrors it into the static Loadout::difficultyLevel. Init first
 * fixes the ceiling, then applies the level found in Loadout; later changes also pass through
 * SetDifficulty, which clamps, redraws and writes back.
 */
#include "game/title/difficulty_controller.h"

#include <algorithm>
#include <string>

#include <fmt/format.h>

#include "engine/data/type_registry.h"
#include "engine/object/game_object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "game/combat/spawning/difficulty_mod_list.h"
#include "game/combat/spawning/difficulty_modifier.h"
#include "game/progression/loadout/loadout.h"

namespace corvel::TitleScreen {

ENGINE_REGISTER_COMPONENT(DifficultyController)

void DifficultyController::Fields(engine::Archive& a) {
  Super::Fields(a);
  a.Field("labelTMP", labelTMP);
  a.Field("descriptionTMP", descriptionTMP);
  a.Field("unlockTMP", unlockTMP);
  a.Field("modList", modList);
  a.Field("harderButton", harderButton);
  a.Field("easierButton", easierButton);
  a.Field("difficulty", difficulty);
}

void DifficultyController::Awake() {
  if (engine::Button* b = harderButton.Get()) {
    // The component is passed as the listener's owner, which is how OnDestroy finds it again; the
    // lambda holds a raw this.
    b->onClick.AddListener(this, [this] { IncreaseDifficulty(); });
  }
  if (engine::Button* b = easierButton.Get()) {
    b->onClick.AddListener(this, [this] { DecreaseDifficulty(); });
  }
}

void DifficultyController::OnDestroy() {
  if (engine::Button* b = harderButton.Get()) b->onClick.RemoveListener(this);
  if (engine::Button* b = easierButton.Get()) b->onClick.RemoveListener(this);
}

int DifficultyController::HighestLevel() const {
  const DifficultyModList* list = modList.Get();
  // Levels count from 0, so 6 modifiers give 5. An empty list gives -1, which the clamp below
  // lifts to 0.
  const int described = list ? static_cast<int>(list->mods.size()) - 1 : 0;
  return std::clamp(described, 0, Loadout::kMaxDifficultyLevel);
}

void DifficultyController::Init(int maxDiff) {
  gameObject()->SetActive(true);
  const int highest = HighestLevel();
  // Must be set before SetDifficulty, which clamps against it: a maxDiff of 9 with 6 modifiers
  // gives 5, and a remembered level of 7 then drops to 5.
  _maxDiffictuly = std::clamp(maxDiff, 0, highest);
  SetDifficulty(Loadout::difficultyLevel);
  if (engine::Text* t = unlockTMP.Get()) {
    t->SetText(fmt::format("Unlocked {}/{}", _maxDiffictuly, highest));
  }
}

void DifficultyController::SetDifficulty(int d) {
  // Stepping past an end stays there: at 0, Easier asks for -1 and gets 0.
  d = std::clamp(d, 0, static_cast<int>(_maxDiffictuly));
  difficulty = d;
  if (engine::Text* t = labelTMP.Get()) t->SetText(fmt::format("Darkness {}", d));
  RefreshText();
  Loadout::difficultyLevel = d;
}

void DifficultyController::RefreshText() {
  const DifficultyModList* list = modList.Get();
  engine::Text* t = descriptionTMP.Get();
  // An index outside the list leaves the previous text standing; difficulty is also a serialized
  // field, so it may be out of range until SetDifficulty has run.
  if (!list || !t || difficulty < 0 || difficulty >= static_cast<int>(list->mods.size())) return;
  if (const DifficultyModifier* mod = list->mods[difficulty].Get()) t->SetText(mod->description());
}

}  // namespace corvel::TitleScreen
