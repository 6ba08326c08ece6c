/*
 * Turns the two numbers from the health events into a row of hearts. Each event stores its number
 * and calls Refresh, which adds slots when the row is too short and then shows the full heart, the
 * empty heart or neither in each slot. Slots are kept once made, so a lower maximum only switches
 * hearts off.
 */
#include "game/ui/hud/health_ui.h"

#include <algorithm>

#include "engine/data/archive.h"
#include "engine/data/content.h"
#include "engine/data/scene_event.h"
#include "engine/data/type_registry.h"
#include "engine/log/log.h"
#include "engine/object/game_object.h"
#include "engine/tween/tween.h"

namespace corvel::UI {

ENGINE_REGISTER_COMPONENT(HealthUI)
ENGINE_REGISTER_METHOD(HealthUI, OnHpChanged)
ENGINE_REGISTER_METHOD(HealthUI, OnMaxHPChanged)

void HealthUI::Fields(engine::Archive& a) {
  Super::Fields(a);
  a.Field("fullHeart", fullHeart);
  a.Field("emptyHeart", emptyHeart);
}

void HealthUI::OnHpChanged(int value) {
  const int before = hp;
  hp = value;
  Refresh();
  // The places between the new and the old count hold the hearts just emptied.
  const int emptied = std::min(before, mhp);
  // Runs after Refresh, which has just switched these empty hearts on. From 5 to 3 with a maximum
  // of 5, slots 3 and 4 pop; a heal starts the loop at or past its end, so nothing does. Hit
  // points above the maximum have no empty heart to pop, hence the min with mhp.
  for (int i = std::max(0, value); i < emptied && i < static_cast<int>(_slots.size()); ++i) {
    Pop(_slots[static_cast<size_t>(i)].empty.Get());
  }
}

void HealthUI::Pop(engine::GameObject* heart) {
  if (!heart) return;
  engine::Tweens::Cancel(heart);
  // A heart hit again in the middle of a pop would otherwise begin the new one from a stretched
  // scale and settle back to that.
  heart->transform().SetLocalScale({1, 1, 1});
  engine::Tweens::Scale(heart, {kPopScale, kPopScale, 1}, kPopSeconds)
      .SetEase(engine::Ease::EaseOutQuad)
      .SetLoopPingPong(1)
      .SetIgnoreTimeScale();
}

void HealthUI::OnMaxHPChanged(int value) {
  mhp = value;
  Refresh();
}

engine::GameObject* HealthUI::MakeHeart(const engine::GameObject* original) {
  if (!original) return nullptr;
  engine::GameObject* heart = engine::Instantiate(*original, &transform());
  if (heart) {
    heart->transform().SetLocalScale({1, 1, 1});
    heart->SetActive(false);
  }
  return heart;
}

void HealthUI::Refresh() {
  const int shownFull = std::max(0, hp);
  // With hp 3 and mhp 5 this gives 3 full and 2 empty hearts; with hp 6 and mhp 5, 6 full and none
  // empty. A negative hp counts as 0.
  const int shownEmpty = std::max(0, mhp - shownFull);
  const size_t needed = static_cast<size_t>(shownFull + shownEmpty);
  // The templates matter only when the row must grow; slots already made can be switched without
  // them.
  if (needed > _slots.size() && (!fullHeart || !emptyHeart)) {
    engine::Log::Error("HealthUI: the heart templates are not set");
    return;
  }
  while (_slots.size() < needed) {
    Slot slot;
    slot.full = MakeHeart(fullHeart.Get());
    slot.empty = MakeHeart(emptyHeart.Get());
    _slots.push_back(slot);
  }
  hearts.clear();
  for (size_t i = 0; i < _slots.size(); ++i) {
    const bool full = static_cast<int>(i) < shownFull;
    const bool empty = !full && i < needed;
    engine::GameObject* fullObject = _slots[i].full.Get();
    engine::GameObject* emptyObject = _slots[i].empty.Get();
    if (fullObject) fullObject->SetActive(full);
    if (emptyObject) emptyObject->SetActive(empty);
    engine::GameObject* shown = full ? fullObject : (empty ? emptyObject : nullptr);
    if (shown) hearts.push_back(shown);
  }
}

}  // namespace corvel::UI
