/*
 * Draws the points total into a text label, once at Start and again on every points change event
 * until the component is destroyed.
 */
#include "game/progression/unlock/points_ui.h"

#include <fmt/format.h>

#include <array>
#include <string_view>

#include "engine/data/type_registry.h"
#include "engine/object/game_object.h"
#include "engine/ui/graphic.h"
#include "game/battle/points_tracker.h"

namespace corvel {

ENGINE_REGISTER_COMPONENT(PointsUI)

void PointsUI::Fields(engine::Archive& a) {
  Super::Fields(a);
  a.Field("ptsTMP", ptsTMP);
}

void PointsUI::Start() {
  if (!ptsTMP) ptsTMP = gameObject()->GetComponent<engine::Text>();
  OnPointsChanged(Core::PointsTracker::pts());
  Core::PointsTracker::PointsChangedEvent.AddListener(
      Event<int>::Listener::Of<&PointsUI::OnPointsChanged>(this));
  _subscribed = true;
}

void PointsUI::OnDestroy() {
  // Destroyed before Start ran, so there is no listener to take off.
  if (!_subscribed) return;
  Core::PointsTracker::PointsChangedEvent.RemoveListener(
      Event<int>::Listener::Of<&PointsUI::OnPointsChanged>(this));
}

void PointsUI::OnPointsChanged(int pts) {
  engine::Text* text = ptsTMP.Get();
  if (!text) return;
  // Formatted into a fixed buffer: the label changes while the shop is open, with no allocation.
  std::array<char, 16> digits{};
  // The longest int, -2147483648, takes 11 characters, so 16 never cut it off and end.size is
  // exactly the length written.
  const auto end = fmt::format_to_n(digits.data(), digits.size(), "{}", pts);
  text->SetText(std::string_view(digits.data(), end.size));
}

}  // namespace corvel
