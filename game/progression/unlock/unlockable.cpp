#include "game/progression/unlock/unlockable.h"

#include <fmt/format.h>

#include "engine/data/type_registry.h"
#include "engine/object/game_object.h"
#include "engine/render/material.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "engine/ui/toggle.h"
#include "game/audio/sound_effect_so.h"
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
  if (engine::Image* picture = targetSprite.Get()) _originalMaterial = picture->material;
  if (!toggle) toggle = gameObject()->GetComponent<engine::Toggle>();
  // Bound as the entry wakes, before its menu turns the remembered entry on.
  if (engine::Toggle* t = toggle.Get()) {
    t->onValueChanged.AddListener(this, [this](bool isOn) { OnToggleChanged(isOn); });
  }
  ShowLocked();
}

void Unlockable::Start() {
  engine::Toggle* t = toggle.Get();
  UpdateUnlockButton(t && t->isOn());
}

void Unlockable::OnDestroy() {
  if (engine::Toggle* t = toggle.Get()) t->onValueChanged.RemoveListener(this);
}

void Unlockable::Lock() {
  _isLocked = true;
  ShowLocked();
  engine::Toggle* t = toggle.Get();
  UpdateUnlockButton(t && t->isOn());
}

void Unlockable::Unlock() {
  if (!forSale()) return;
  _isLocked = false;
  ShowLocked();
  engine::Toggle* t = toggle.Get();
  UpdateUnlockButton(t && t->isOn());
}

void Unlockable::SelectEntry() {
  if (_isLocked) return;
  if (auto* gun = gameObject()->GetComponent<UI::GunEntry>()) gun->OnSelect();
  if (auto* hero = gameObject()->GetComponent<UI::CharacterEntry>()) hero->OnSelect();
}

void Unlockable::UpdateUnlockButton(bool isOn) {
  if (!isOn) return;
  engine::Button* button = unlockButton.Get();
  if (!button) return;
  const bool buyable = _isLocked && forSale();
  button->gameObject()->SetActive(buyable);
  if (!buyable) return;
  if (engine::Text* label = unlockCostTMP.Get()) label->SetText(fmt::format("{}", unlockCost));
  button->SetInteractable(false);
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
    const bool shown = _isLocked && forSale();
    if (shown) price->SetText(fmt::format("{}", unlockCost));
    price->SetEnabled(shown);
  }
}

}  // namespace corvel
