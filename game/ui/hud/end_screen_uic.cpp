/*
 * Fills in and plays the result screen. SetScores writes the texts, Show raises the cover and the
 * headline and starts the Reveal routine, and Reveal brings in the rows and then the buttons
 * against the real clock. Show writes no score itself, so SetScores has to be called for the rows
 * to hold the numbers of this run.
 */
#include "game/ui/hud/end_screen_uic.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/data/archive.h"
#include "engine/data/type_registry.h"
#include "engine/time/time.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "game/battle/score.h"
#include "game/ui/menu/panel.h"

namespace corvel::UI {

ENGINE_REGISTER_COMPONENT(EndScreenUIC)

namespace {

void SetText(const engine::Ref<engine::Text>& field, std::string_view text) {
  if (engine::Text* t = field.Get()) t->SetText(text);
}

// "Label <color=#F5D6C1>(detail)</color>"
template <class T>
std::string LabelWithDetail(const LocalizedString& label, const T& detail) {
  return fmt::format("{} <color=#F5D6C1>({})</color>", label.value(), detail);
}

// Waits until the real clock reaches `due`; the margin absorbs the rounding of summed frames.
auto RealtimeReached(double due) {
  return engine::WaitUntil([due] { return engine::Time::realtimeSinceStartup() >= due - 1e-6; });
}

void ShowPanel(const engine::Ref<Panel>& panel) {
  if (Panel* p = panel.Get()) p->Show();
}

void HidePanel(const engine::Ref<Panel>& panel) {
  if (Panel* p = panel.Get()) p->Hide();
}

}  // namespace

void EndScreenUIC::Fields(engine::Archive& a) {
  Super::Fields(a);
  a.Field("youDiedPanel", youDiedPanel);
  a.Field("youSurvivedPanel", youSurvivedPanel);
  a.Field("screenCoverPanel", screenCoverPanel);
  a.Field("scorePanels", scorePanels);
  a.Field("quitButtonPanel", quitButtonPanel);
  a.Field("timeSurvivedTMP", timeSurvivedTMP);
  a.Field("timeSurvivedScoreTMP", timeSurvivedScoreTMP);
  a.Field("enemiesKilledTMP", enemiesKilledTMP);
  a.Field("enemiesKilledScoreTMP", enemiesKilledScoreTMP);
  a.Field("levelsEarnedTMP", levelsEarnedTMP);
  a.Field("levelsEarnedScoreTMP", levelsEarnedScoreTMP);
  a.Field("totalScoreTMP", totalScoreTMP);
  a.Field("timeSurvivedLabel", timeSurvivedLabel);
  a.Field("enemiesKilledLabel", enemiesKilledLabel);
  a.Field("levelsEarnedLabel", levelsEarnedLabel);
}

// The labels are turned into plain text here, so a language change after this call does not reach
// the rows until the next one.
void EndScreenUIC::SetScores(const Core::Score& score) {
  SetText(timeSurvivedTMP, LabelWithDetail(timeSurvivedLabel, score.timeSurvivedString));
  SetText(timeSurvivedScoreTMP, fmt::format("{}", score.timeSurvivedScore));
  SetText(enemiesKilledTMP, LabelWithDetail(enemiesKilledLabel, score.enemiesKilled));
  SetText(enemiesKilledScoreTMP, fmt::format("{}", score.enemiesKilledScore));
  SetText(levelsEarnedTMP, LabelWithDetail(levelsEarnedLabel, score.levelsEarned));
  SetText(levelsEarnedScoreTMP, fmt::format("{}", score.levelsEarnedScore));
  SetText(totalScoreTMP, fmt::format("{}", score.totalScore()));
}

void EndScreenUIC::Show(bool survived) {
  // The cover first: after a victory the lit circle fills the screen, and rows drawn over it
  // before it darkens cannot be read.
  ShowPanel(screenCoverPanel);
  ShowPanel(survived ? youSurvivedPanel : youDiedPanel);
  // A second Show replaces a reveal still under way; otherwise two routines would step through the
  // same rows and both set _buttonsShown.
  StopRoutine(_reveal);
  _buttonsShown = false;
  _reveal = StartRoutine(Reveal());
}

engine::Routine EndScreenUIC::Reveal() {
  // Each step is due at a fixed time after the show, so the frame that ends one wait late does
  // not push back the steps after it.
  double due = engine::Time::realtimeSinceStartup() + kRowsDelay;
  co_await RealtimeReached(due);
  co_await engine::WaitUntil([this] { return coverDark(); });
  // If the cover turned dark late, the schedule moves on to the present; with the old `due`, rows
  // already overdue would lose their spacing. Dark at 2.0 s instead of 1.5 s after the show, the
  // rows come at 2.0, 2.1, 2.2 and so on.
  due = std::max(due, engine::Time::realtimeSinceStartup());
  // An empty entry shows nothing but still takes up its interval.
  for (const engine::Ref<Panel>& row : scorePanels) {
    ShowPanel(row);
    due += kRowInterval;
    co_await RealtimeReached(due);
  }
  // The last row's own interval has already passed, so the buttons come 0.1 + 1.0 = 1.1 s after
  // that row. With no rows they come 1.0 s after the wait for the cover ends.
  due += kButtonsDelay;
  co_await RealtimeReached(due);
  ShowPanel(quitButtonPanel);
  _buttonsShown = true;
}

bool EndScreenUIC::coverDark() const {
  const Panel* cover = screenCoverPanel.Get();
  const engine::CanvasGroup* group = cover ? cover->canvasGroup.Get() : nullptr;
  // A missing panel or canvas group counts as dark, because Reveal would otherwise wait forever
  // for a fade that cannot come.
  return !group || group->alpha >= 1;
}

void EndScreenUIC::Hide() {
  // Stopped before the panels are hidden, since a routine left running would show the remaining
  // rows and the buttons again.
  StopRoutine(_reveal);
  HidePanel(youSurvivedPanel);
  HidePanel(youDiedPanel);
  for (const engine::Ref<Panel>& row : scorePanels) HidePanel(row);
  HidePanel(quitButtonPanel);
}

}  // namespace corvel::UI
