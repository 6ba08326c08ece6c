/*
 * Keeps a loadout entry's locked state and drives its look, the shared buy button and the
 * purchase. Turning the toggle on, a points change or a change of the lock leads to
 * UpdateUnlockButton, which binds the button to this entry while it can be bought. A click then
 * runs OnClickUnlock, the dialog's confirm runs UnlockWithPoints, and that ends with the purchase
 * report and a save. _isLocked feeds the look, the button and the selection, so it changes before
 * they are refreshed.
 */
#include "game/progression/unlock/unlockable.h"

#include <fmt/format.h>

#include "engine/data/type_registry.h"
#include "engine/log/log.h"
#include "engine/object/game_object.h"
#include "engine/render/material.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "engine/ui/toggle.h"
#include "game/audio/sound_effect_so.h"
#include "game/battle/points_tracker.h"
#include "game/player/character_data.h"
#include "game/player/gun_data.h"
#include "game/progression/unlock/confirm_controller.h"
#include "game/progression/unlock/save_notice.h"
#include "game/ui/menu/loadout_menus.h"

namespace corvel {

ENGINE_REGISTER_COMPONENT(Unlockable)

void Unlockable::Fields(engine::Archive& a) {
  Super::Fields(a);
  a.Field("unlockCost", unlockCost);
  a.Field("targetSelectable", targetSelectable);
  a.Field("targetSprite", targetSprite);
  a.Field("lockSprite", lockSprite);
  a.Field("lockMaterial", lockMaterial);
  a.Field("unlockButton", unlockButton);
  a.Field("unlockCostTMP", unlockCostTMP);
  a.Field("priceTMP", priceTMP);
  a.Field("toggle", toggle);
  a.Field("unlockSFX", unlockSFX);
}

void Unlockable::Awake() {
  // Remembered before the ShowLocked below, which may put lockMaterial on the picture; unlocking
  // later needs the original to go back to.
  if (engine::Image* picture = targetSprite.Get()) _originalMaterial = picture->material;
  if (!toggle) toggle = gameObject()->GetComponent<engine::Toggle>();
  // Bound as the entry wakes, before its menu turns the remembered entry on.
  if (engine::Toggle* t = toggle.Get()) {
    t->onValueChanged.AddListener(this, [this](bool isOn) { OnToggleChanged(isOn); });
  }
  ShowLocked();
}

void Unlockable::Start() {
  Core::PointsTracker::PointsChangedEvent.AddListener(
      corvel::Event<int>::Listener::Of<&Unlockable::OnPointsChanged>(this));
  _subscribed = true;
  RefreshUnlockButton();
}

void Unlockable::OnDestroy() {
  if (engine::Toggle* t = toggle.Get()) t->onValueChanged.RemoveListener(this);
  if (engine::Button* button = unlockButton.Get()) button->onClick.RemoveListener(this);
  if (_subscribed) {
    Core::PointsTracker::PointsChangedEvent.RemoveListener(
        corvel::Event<int>::Listener::Of<&Unlockable::OnPointsChanged>(this));
  }
}

void Unlockable::Lock() {
  _isLocked = true;
  ShowLocked();
  RefreshUnlockButton();
}

void Unlockable::Unlock() {
  // An entry priced at 99999 or more keeps its current state here, even when the caller is a save
  // being loaded.
  if (!forSale()) return;
  _isLocked = false;
  ShowLocked();
  RefreshUnlockButton();
}

void Unlockable::SelectEntry() {
  if (_isLocked) return;
  if (auto* gun = gameObject()->GetComponent<UI::GunEntry>()) gun->OnSelect();
  if (auto* hero = gameObject()->GetComponent<UI::CharacterEntry>()) hero->OnSelect();
}

void Unlockable::UpdateUnlockButton(bool isOn) {
  // An entry that is off leaves the shared button alone, as it may already belong to the entry
  // that was turned on.
  if (!isOn) return;
  engine::Button* button = unlockButton.Get();
  if (!button) return;
  const bool buyable = _isLocked && forSale();
  button->gameObject()->SetActive(buyable);
  if (!buyable) return;
  if (engine::Text* label = unlockCostTMP.Get()) label->SetText(fmt::format("{}", unlockCost));
  // The button is shared by the list: it buys whichever entry drove it last.
  button->onClick.RemoveAllListeners();
  button->onClick.AddListener(this, [this] { OnClickUnlock(); });
  // With a cost of 500, 499 points leave the button visible but not pressable, and 500 make it
  // pressable.
  button->SetInteractable(Core::PointsTracker::pts() >= unlockCost);
}

void Unlockable::OnClickUnlock() {
  ConfirmController* dialog = ConfirmController::Instance;
  if (!dialog) {
    engine::Log::Error("Unlockable.OnClickUnlock: the scene has no ConfirmController");
    return;
  }
  dialog->Show(kConfirmTip, [this] { UnlockWithPoints(); });
}

void Unlockable::UnlockWithPoints() {
  if (SoundEffectSO* sound = unlockSFX.Get()) sound->Play();
  // Checked again on confirm, because the points or the lock may have changed since the dialog
  // opened.
  if (Core::PointsTracker::pts() < unlockCost || !_isLocked || !forSale()) {
    engine::Log::Error("Unlock Error!");
    return;
  }
  Unlock();
  // Needs the Unlock above first, since SelectEntry ignores a locked entry.
  SelectEntry();
  if (engine::Toggle* t = toggle.Get()) {
    t->SetIsOn(true);
    // The buy button hides now; keys and pads carry on from the entry just bought instead of
    // the screen's first control.
    engine::EventSystem* events = engine::EventSystem::current();
    engine::Button* button = unlockButton.Get();
    // The dialog gives the selection back before it runs this purchase, so the buy button can be
    // the selected object again here.
    if (events && button && events->currentSelectedGameObject() == button->gameObject()) {
      t->Select();
    }
  }
  Core::PointsTracker::SetPts(Core::PointsTracker::pts() - unlockCost);
  ReportPurchase();
  // Comes last, so that this one write follows both the unlock and the payment.
  SaveNotice::SaveNow();
}

// Looks for the gun or hero component beside this one; an entry whose data is not set reports
// nothing.
void Unlockable::ReportPurchase() const {
  if (const auto* gun = gameObject()->GetComponent<UI::GunEntry>()) {
    if (const Player::GunData* data = gun->_data.Get()) {
      PurchasedEvent.Invoke(kGunItem, data->nameStringID.key);
    }
  }
  if (const auto* hero = gameObject()->GetComponent<UI::CharacterEntry>()) {
    if (const CharacterData* data = hero->_data.Get()) {
      PurchasedEvent.Invoke(kHeroItem, data->nameStringID.key);
    }
  }
}

void Unlockable::OnPointsChanged(int) { RefreshUnlockButton(); }

void Unlockable::RefreshUnlockButton() {
  engine::Toggle* t = toggle.Get();
  // A missing toggle counts as off, which leaves the shared button untouched.
  UpdateUnlockButton(t && t->isOn());
}

void Unlockable::OnToggleChanged(bool isOn) {
  UpdateUnlockButton(isOn);
  // Highlighting an entry by keys, pad or pointer makes it the choice, so the run uses the hero
  // or gun that is shown.
  if (isOn) SelectEntry();
}

void Unlockable::ShowLocked() {
  if (engine::Image* picture = targetSprite.Get()) {
    const auto& material = _isLocked ? lockMaterial : _originalMaterial;
    picture->material.Set(material.Get(), material.name());
  }
  if (engine::Image* overlay = lockSprite.Get()) overlay->SetEnabled(_isLocked);
  if (engine::Text* price = priceTMP.Get()) {
    // A locked entry that is not for sale still shows the dark picture and the lock, but no price.
    const bool shown = _isLocked && forSale();
    if (shown) price->SetText(fmt::format("{}", unlockCost));
    price->SetEnabled(shown);
  }
}

}  // namespace corvel
