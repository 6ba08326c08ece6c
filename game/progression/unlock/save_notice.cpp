/*
 * Saves the progress on request and turns a failed save into a message that hides itself. SaveNow
 * is static and works without a notice in the scene; when one exists, a failure goes to its
 * ShowFailure, which shows the plate and starts the HideLater routine.
 */
#include "game/progression/unlock/save_notice.h"

#include <exception>

#include "engine/data/type_registry.h"
#include "engine/log/log.h"
#include "engine/object/game_object.h"
#include "engine/ui/graphic.h"
#include "game/localisation/localization_system.h"
#include "game/progression/save/save_system.h"

namespace corvel {

ENGINE_REGISTER_COMPONENT(SaveNotice)

void SaveNotice::Fields(engine::Archive& a) {
  Super::Fields(a);
  a.Field("plate", plate);
  a.Field("messageTMP", messageTMP);
}

void SaveNotice::Awake() {
  Instance = this;
  if (engine::GameObject* shown = plate.Get()) shown->SetActive(false);
}

void SaveNotice::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

bool SaveNotice::SaveNow() {
  bool written = false;
  // A purchase must not depend on the disk: whatever goes wrong is logged and shown.
  try {
    written = SaveSystem::Save();
  } catch (const std::exception& e) {
    engine::Log::Errorf("The progress could not be saved: {}", e.what());
  }
  // `written` stays false both when Save returns false and when it throws, so either failure
  // reaches the notice.
  if (!written && Instance) Instance->ShowFailure();
  return written;
}

bool SaveNotice::showing() const {
  const engine::GameObject* shown = plate.Get();
  return shown && shown->activeSelf();
}

void SaveNotice::ShowFailure() {
  engine::GameObject* shown = plate.Get();
  if (!shown) return;
  if (engine::Text* text = messageTMP.Get()) {
    text->SetText(LocalizationSystem::GetLocalizedValue(kFailedKey));
  }
  shown->SetActive(true);
  // A second failure restarts the full 4 seconds: the earlier routine, left running, would hide
  // the plate too soon.
  StopRoutine(_hide);
  _hide = StartRoutine(HideLater());
}

engine::Routine SaveNotice::HideLater() {
  // Real time: the title may be paused behind a menu.
  co_await engine::WaitForSecondsRealtime(kShowSeconds);
  if (engine::GameObject* shown = plate.Get()) shown->SetActive(false);
}

}  // namespace corvel
