#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/data/asset_database.h"
#include "engine/input/player_input.h"
#include "engine/object/component.h"
#include "engine/object/game_object.h"
#include "engine/object/object.h"
#include "engine/platform/preferences.h"
#include "engine/ui/toggle.h"
#include "game/audio/sound_effect_so.h"
#include "game/core/event.h"
#include "game/ui/menu/data_ui_binding.h"
#include "game/ui/menu/ui_behaviours.h"

namespace corvel::UI {

// A list of toggles, each showing one record through its DataUIBinding, with one shared
// description that previews the hovered entry and otherwise shows the toggled one. It can
// remember the last choice in the preferences; a submit on the toggled entry, or under the
// gamepad scheme any activation of it, confirms it.
template <class T>
class ToggleGroupMenu : public engine::Component {
  ENGINE_COMPONENT(ToggleGroupMenu, engine::Component)
 public:
  static constexpr std::string_view gamepadScheme = "Gamepad";
  static constexpr std::string_view mouseScheme = "Keyboard&Mouse";

  // (the menu, the confirmed record)
  Event<engine::Component*, T*> ConfirmEvent;
  // The position in this list is the index written to the preferences, so reordering the toggles
  // changes what a stored choice points to.
  std::vector<engine::Ref<engine::Toggle>> toggles;
  engine::Ref<engine::ToggleGroup> toggleGroup;
  engine::Ref<engine::GameObject> descriptionObj;
  engine::AssetRef<SoundEffectSO> hoverSFX;
  engine::AssetRef<SoundEffectSO> clickSFX;
  bool saveLastSelectionToPlayerPrefs = false;
  // Key of the saved index. When it isn't empty, Start also copies it to each entry.
  std::string playerPrefsKey;
  engine::Ref<engine::PlayerInput> playerInput;

  // These three are found by Start from the toggles and descriptionObj, and Fields doesn't list
  // them.
  engine::Ref<DataUIBinding<T>> description;
  std::vector<engine::Ref<DataUIBinding<T>>> entries;
  std::vector<engine::Ref<PointerDetector>> pointerDetectors;

  void Fields(engine::Archive& a) override {
    Super::Fields(a);
    a.Field("toggles", toggles);
    a.Field("toggleGroup", toggleGroup);
    a.Field("descriptionObj", descriptionObj);
    a.Field("hoverSFX", hoverSFX);
    a.Field("clickSFX", clickSFX);
    a.Field("saveLastSelectionToPlayerPrefs", saveLastSelectionToPlayerPrefs);
    a.Field("playerPrefsKey", playerPrefsKey);
    a.Field("playerInput", playerInput);
  }

  void Start() override {
    if (engine::GameObject* obj = descriptionObj.Get())
      description = obj->GetComponent<DataUIBinding<T>>();
    entries.clear();
    pointerDetectors.clear();
    for (size_t i = 0; i < toggles.size(); ++i) {
      engine::Toggle* toggle = toggles[i].Get();
      // An entry made from a template cannot name the group it is placed in; it joins the menu's.
      if (toggle && !toggle->group()) toggle->SetGroup(toggleGroup.Get());
      DataUIBinding<T>* entry =
          toggle ? toggle->gameObject()->GetComponent<DataUIBinding<T>>() : nullptr;
      PointerDetector* detector =
          toggle ? toggle->gameObject()->GetComponent<PointerDetector>() : nullptr;
      entries.emplace_back(entry);
      pointerDetectors.emplace_back(detector);
      int index = static_cast<int>(i);
      if (detector) {
        detector->onEnter.AddListener(this, [this, index] { OnPointerEnter(index); });
        detector->onExit.AddListener(this, [this] { OnPointerExit(); });
      }
      if (entry) {
        entry->index = index;
        if (!playerPrefsKey.empty()) entry->playerPrefsKey = playerPrefsKey;
      }
    }
    int start = StartIndex();
    if (start >= 0) {
      if (DataUIBinding<T>* d = description.Get()) d->SetData(DataAt(start));
      toggles[start]->SetIsOn(true);
      if (DataUIBinding<T>* entry = entries[start].Get()) entry->OnSelect();
      _currIndex = start;
    }
    for (size_t i = 0; i < toggles.size(); ++i) {
      int index = static_cast<int>(i);
      if (engine::Toggle* toggle = toggles[i].Get()) {
        toggle->onValueChanged.AddListener(this, [this, index](bool) { OnToggleChanged(index); });
      }
    }
  }

  void OnDestroy() override {
    for (const auto& toggle : toggles) {
      if (engine::Toggle* t = toggle.Get()) t->onValueChanged.RemoveListener(this);
    }
    for (const auto& detector : pointerDetectors) {
      if (PointerDetector* d = detector.Get()) {
        d->onEnter.RemoveListener(this);
        d->onExit.RemoveListener(this);
      }
    }
  }

  int32_t currIndex() const { return _currIndex; }

  // The remembered index when the menu remembers one and it names a toggle, else 0; -1 for a
  // menu without toggles.
  int StartIndex() const {
    // Slot 0 is the fallback below, so it has to hold a toggle.
    if (toggles.empty() || !toggles[0]) return -1;
    int stored = saveLastSelectionToPlayerPrefs
                     ? engine::Preferences::Shared().GetInt(playerPrefsKey, 0)
                     : 0;
    // A saved index can outlive the layout it came from: 5 is valid with six toggles but falls
    // back to 0 when four remain.
    if (stored < 0 || stored >= static_cast<int>(toggles.size()) || !toggles[stored]) return 0;
    return stored;
  }

  void OnToggleChanged(int i) {
    if (saveLastSelectionToPlayerPrefs) SaveSelectIndex(i);
    RefreshDescription();
    engine::PlayerInput* input = playerInput.Get();
    engine::Toggle* toggle = toggles[i].Get();
    // A submit confirms under any scheme (Enter on a card chooses it); a click only under the
    // gamepad's, where the pointer is the pad's.
    const bool confirming = toggle && (toggle->submitting() ||
                                       (input && input->currentControlScheme() == gamepadScheme));
    if (confirming && toggle->isOn() && i == _currIndex) OnConfirmClicked();
    if (i != _currIndex) {
      _currIndex = i;
      if (SoundEffectSO* sound = clickSFX.Get()) sound->Play();
    }
  }

  // StartIndex reads this same key, so an override that stores the index elsewhere needs its own
  // way of restoring it.
  virtual void SaveSelectIndex(int idx) {
    engine::Preferences::Shared().SetInt(playerPrefsKey, idx);
  }

  void OnPointerEnter(int i) {
    // The preview leaves the toggles and _currIndex alone, which is what lets OnPointerExit
    // restore the toggled record.
    if (DataUIBinding<T>* d = description.Get()) d->SetData(DataAt(i));
    if (SoundEffectSO* sound = hoverSFX.Get()) sound->Play();
  }
  void OnPointerExit() { RefreshDescription(); }

  // The record can be null, so listeners must be ready for that.
  void OnConfirmClicked() { ConfirmEvent.Invoke(this, toggledData()); }

  // Asks the group which toggle is on instead of trusting _currIndex. The result is null without a
  // group, a toggle that is on, or a binding on its object.
  T* toggledData() const {
    engine::ToggleGroup* group = toggleGroup.Get();
    engine::Toggle* on = group ? group->GetFirstActiveToggle() : nullptr;
    if (!on) return nullptr;
    DataUIBinding<T>* binding = on->gameObject()->GetComponent<DataUIBinding<T>>();
    return binding ? binding->data() : nullptr;
  }

  // Needs the entries that Start fills in; an index out of range is dropped without a log.
  void SetData(int i, T* data) {
    if (i < 0 || i >= static_cast<int>(entries.size())) return;
    if (DataUIBinding<T>* entry = entries[i].Get()) entry->SetData(data);
    // The changed entry may be the toggled one, whose record the description shows.
    RefreshDescription();
  }

  // Shows or hides entry i. Hiding the toggled entry moves the toggle to the first shown one, so
  // the description and a confirmation never point at a hidden card.
  void SetActive(int i, bool isActive) {
    if (i < 0 || i >= static_cast<int>(toggles.size())) return;
    engine::Toggle* toggle = toggles[i].Get();
    if (!toggle) return;
    toggle->gameObject()->SetActive(isActive);
    // Switched without notifying, so hiding a card isn't handled as a choice by the player:
    // nothing is saved, played or confirmed.
    if (!isActive && toggle->isOn()) toggle->SetIsOnWithoutNotify(false);
    // If a toggle is still on, the choice stands. Showing an entry also gets here, so the first
    // card shown in a menu with nothing toggled becomes the choice.
    if (toggledToggle()) return;
    // Example: with three cards, 0 toggled and 1 already hidden, hiding 0 passes over both and
    // toggles 2, and _currIndex becomes 2.
    for (size_t k = 0; k < toggles.size(); ++k) {
      engine::Toggle* shown = toggles[k].Get();
      if (shown && shown->gameObject()->activeInHierarchy()) {
        shown->SetIsOnWithoutNotify(true);
        _currIndex = static_cast<int>(k);
        RefreshDescription();
        return;
      }
    }
  }

  void RefreshDescription() {
    if (DataUIBinding<T>* d = description.Get()) d->SetData(toggledData());
  }
  // Redraws the entries from the records they already hold, for records changed in place. The
  // shared description isn't redrawn here.
  void RefreshToggleData() {
    for (const auto& entry : entries) {
      if (DataUIBinding<T>* e = entry.Get()) e->Refresh();
    }
  }

 protected:
  // Gives null for an index out of range, an empty slot or an entry without a record, so callers
  // can pass the result straight on.
  T* DataAt(int i) const {
    DataUIBinding<T>* entry =
        i >= 0 && i < static_cast<int>(entries.size()) ? entries[i].Get() : nullptr;
    return entry ? entry->data() : nullptr;
  }
  engine::Toggle* toggledToggle() const {
    engine::ToggleGroup* group = toggleGroup.Get();
    return group ? group->GetFirstActiveToggle() : nullptr;
  }

  // The last choice handled, set by Start, OnToggleChanged and SetActive. It stays 0 in a menu
  // without toggles, so 0 alone doesn't prove that a choice exists.
  int32_t _currIndex = 0;
};

}  // namespace corvel::UI
