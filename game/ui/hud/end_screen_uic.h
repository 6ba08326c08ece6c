#pragma once

#include <vector>

#include "engine/object/component.h"
#include "engine/object/object.h"
#include "engine/time/routine.h"
#include "game/localisation/localized_string.h"

namespace engine {
class Archive;
class Text;
}  // namespace engine

namespace corvel::Core {
struct Score;
}

namespace corvel::UI {

class Panel;

// The result screen: the headline and the cover at once, then, once the cover is dark, the
// score rows one by one, then the buttons. Runs in real time, so it plays while the game is
// paused.
class EndScreenUIC : public engine::Component {
  ENGINE_COMPONENT(EndScreenUIC, engine::Component)
 public:
  static constexpr float kRowsDelay = 1.5f;     // real seconds before the first row, at least
  static constexpr float kRowInterval = 0.1f;   // after each row
  static constexpr float kButtonsDelay = 1.0f;  // after the last row

  engine::Ref<Panel> youDiedPanel;
  engine::Ref<Panel> youSurvivedPanel;
  engine::Ref<Panel> screenCoverPanel;
  std::vector<engine::Ref<Panel>> scorePanels;
  engine::Ref<Panel> quitButtonPanel;
  engine::Ref<engine::Text> timeSurvivedTMP;
  engine::Ref<engine::Text> timeSurvivedScoreTMP;
  engine::Ref<engine::Text> enemiesKilledTMP;
  engine::Ref<engine::Text> enemiesKilledScoreTMP;
  engine::Ref<engine::Text> levelsEarnedTMP;
  engine::Ref<engine::Text> levelsEarnedScoreTMP;
  engine::Ref<engine::Text> totalScoreTMP;
  LocalizedString timeSurvivedLabel;
  LocalizedString enemiesKilledLabel;
  LocalizedString levelsEarnedLabel;

  void Fields(engine::Archive& a) override;

  void SetScores(const Core::Score& score);
  void Show(bool survived);
  void Hide();
  // The reveal has shown the buttons.
  bool buttonsShown() const { return _buttonsShown; }
  // The cover has faded all the way in (or there is none to wait for).
  bool coverDark() const;

 private:
  engine::Routine Reveal();

  engine::RoutineHandle _reveal;
  bool _buttonsShown = false;
};

}  // namespace corvel::UI
