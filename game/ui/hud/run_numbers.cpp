/*
 * Passes two numbers of the run to the NumberLabel beside each component. KillsUI polls the score
 * every update and writes only on a change, while DarknessUI reads its level once, at Start.
 */
#include "game/ui/hud/run_numbers.h"

#include "engine/data/type_registry.h"
#include "engine/object/game_object.h"
#include "game/battle/score_calculator.h"
#include "game/progression/loadout/loadout.h"
#include "game/ui/hud/number_label.h"

namespace corvel::UI {

ENGINE_REGISTER_COMPONENT(KillsUI)
ENGINE_REGISTER_COMPONENT(DarknessUI)

void KillsUI::Update() {
  const Core::ScoreCalculator* score = Core::ScoreCalculator::SharedInstance;
  const int kills = score ? score->enemiesKilled() : 0;
  // _shown begins at -1, so the first update writes even a count of 0.
  if (kills == _shown) return;
  _shown = kills;
  if (NumberLabel* label = gameObject()->GetComponent<NumberLabel>()) label->SetValue(kills);
}

void DarknessUI::Start() {
  const int level = Loadout::difficultyLevel;
  if (NumberLabel* label = gameObject()->GetComponent<NumberLabel>()) label->SetValue(level);
  if (level <= 0) gameObject()->SetActive(false);
}

}  // namespace corvel::UI
