/*
 * Copies the shared timer's digit strings into the text slots on every Update, matched by
 * position.
 */
#include "game/ui/hud/timer_ui.h"

#include <algorithm>

#include "engine/data/archive.h"
#include "engine/data/type_registry.h"
#include "engine/ui/graphic.h"
#include "game/battle/game_timer.h"

namespace corvel::UI {

ENGINE_REGISTER_COMPONENT(TimerUI)

void TimerUI::Fields(engine::Archive& a) {
  Super::Fields(a);
  a.Field("TimerTMPs", TimerTMPs);
}

void TimerUI::Start() { gameTimer = Core::GameTimer::SharedInstance; }

void TimerUI::Update() {
  Core::GameTimer* timer = gameTimer.Get();
  // Without a timer the texts keep what they last showed.
  if (!timer) return;
  const auto& digits = timer->TimeRemainingToString();
  // The shorter list decides: five strings and four texts fill four.
  const size_t count = std::min(digits.size(), TimerTMPs.size());
  for (size_t i = 0; i < count; ++i) {
    if (engine::Text* text = TimerTMPs[i].Get()) text->SetText(digits[i]);
  }
}

}  // namespace corvel::UI
