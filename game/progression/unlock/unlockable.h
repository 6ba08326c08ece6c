#pragma once

#include <cstdint>
#include <string_view>

#include "engine/data/asset_database.h"
#include "engine/object/component.h"
#include "engine/object/object.h"
#include "engine/ui/ui_behaviour.h"
#include "game/core/event.h"

namespace engine {
class Button;
class Image;
class Material;
class Selectable;
class Text;
class Toggle;
}  // namespace engine

namespace corvel {

class SoundEffectSO;

// A hero or gun entry of a loadout list that may be locked, with a one-time price. It sits on the
// entry's object beside its CharacterEntry or GunEntry and its toggle. The loadout follows the
// entry while its toggle is on and it is unlocked; a locked entry shows a dark picture, the lock
// and its price, and while it is toggled the list's shared buy button shows the price too.
class Unlockable : public engine::UiBehaviour {
  ENGINE_COMPONENT(Unlockable, engine::UiBehaviour)
 public:
  // At this price or above an entry is not for sale: it stays as the save left it.
  static constexpr int32_t kNotForSale = 99999;

  // 0: free, always unlocked.
  int32_t unlockCost = 0;
  // Authored with the entry; nothing reads it.
  engine::Ref<engine::Selectable> targetSelectable;
  engine::Ref<engine::Image> targetSprite;
  engine::Ref<engine::Image> lockSprite;
  engine::AssetRef<engine::Material> lockMaterial;
  // Shared by the entries of one list; their UnlockablesManager hands them out.
  engine::Ref<engine::Button> unlockButton;
  engine::Ref<engine::Text> unlockCostTMP;
  // The price on the entry itself, shown while locked (may be none).
  engine::Ref<engine::Text> priceTMP;
  engine::Ref<engine::Toggle> toggle;
  // Played when a purchase is confirmed.
  engine::AssetRef<SoundEffectSO> unlockSFX;

  // What the dialog asks before a purchase (a localisation key).
  static constexpr const char* kConfirmTip = "menu_order";
  // The kinds of item a purchase reports.
  static constexpr int32_t kHeroItem = 1;
  static constexpr int32_t kGunItem = 2;
  // Raised after every purchase with the kind of item and its name key: the hook of the
  // "unlock_item" telemetry event. Loading a save unlocks entries without raising it.
  static inline corvel::Event<int32_t, std::string_view> PurchasedEvent;

  void Fields(engine::Archive& a) override;
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  bool IsLocked() const { return _isLocked; }
  bool forSale() const { return unlockCost < kNotForSale; }
  bool free() const { return unlockCost <= 0; }

  void Lock();
  // Shows the entry unlocked; selects nothing (a save being applied unlocks entries in list
  // order, and the last of them must not become the loadout's choice).
  void Unlock();
  // The entry's hero or gun becomes the loadout's choice, unless it is locked.
  void SelectEntry();
  // Only the toggled entry drives the shared buy button: hidden for an unlocked entry or one not
  // for sale, else showing the price, bound to this entry and pressable exactly when the points
  // cover it.
  void UpdateUnlockButton(bool isOn);
  // The buy button: asks the scene's dialog, which buys on confirm.
  void OnClickUnlock();
  // The confirmed purchase: unlocks, chooses and toggles the entry, takes the price and saves
  // at once. Refused (with "Unlock Error!" in the log) when the points fall short or the entry
  // is already unlocked.
  void UnlockWithPoints();

  uint32_t handledEvents() const override { return kPointerDown; }
  void OnPointerDown(engine::PointerEventData&) override { SelectEntry(); }

 private:
  void OnToggleChanged(bool isOn);
  void OnPointsChanged(int pts);
  void RefreshUnlockButton();
  void ReportPurchase() const;
  void ShowLocked();

  engine::AssetRef<engine::Material> _originalMaterial;
  bool _isLocked = false;
  bool _subscribed = false;
};

}  // namespace corvel
