/*
 * Draws hero, gun and map records into the title screen's entries and descriptions, and stores the
 * chosen hero and gun. A record reaches a binding from the scene or through SetData, and Refresh
 * then copies it into whichever labels and images are set. OnSelect puts the hero or gun into
 * Loadout and its index into the preferences. MapEntry has no OnSelect of its own, so a map's
 * index is stored by its menu's SaveSelectIndex.
 */
#include "game/ui/menu/loadout_menus.h"

#include <fmt/format.h>

#include "engine/data/type_registry.h"
#include "engine/platform/preferences.h"
#include "engine/render/sprite.h"
#include "engine/ui/graphic.h"
#include "game/localisation/localization_system.h"
#include "game/progression/loadout/loadout.h"

namespace corvel::UI {

ENGINE_REGISTER_COMPONENT(CharacterMenu)
ENGINE_REGISTER_COMPONENT(GunMenu)
ENGINE_REGISTER_COMPONENT(GameModeMenu)
ENGINE_REGISTER_COMPONENT(CharacterEntry)
ENGINE_REGISTER_COMPONENT(GunEntry)
ENGINE_REGISTER_COMPONENT(MapEntry)
ENGINE_REGISTER_COMPONENT(CharacterDescription)
ENGINE_REGISTER_COMPONENT(GunDescription)
ENGINE_REGISTER_COMPONENT(MapDescription)

namespace {

void SetLabel(const engine::Ref<engine::Text>& label, std::string_view text) {
  if (engine::Text* t = label.Get()) t->SetText(text);
}

void SetPicture(const engine::Ref<engine::Image>& picture,
                const engine::AssetRef<engine::Sprite>& sprite) {
  if (engine::Image* image = picture.Get()) {
    image->sprite.Set(sprite.Get(), sprite.name());
    // The image may still hold a later frame of the sprite it showed before, so the new one starts
    // from its first.
    image->frame = 0;
  }
}

}  // namespace

void CharacterEntry::Fields(engine::Archive& a) {
  Super::Fields(a);
  a.Field("picture", picture);
}

void CharacterEntry::Refresh() {
  if (CharacterData* hero = data()) SetPicture(picture, hero->portrait);
}

void CharacterEntry::OnSelect() {
  // ToggleGroupMenu::Start also calls this for the starting entry, so Loadout is filled even if
  // the player presses nothing. By then the menu has set index, and has replaced playerPrefsKey
  // with its own key if that is not empty; StartIndex reads the choice back under the menu's key.
  Loadout::CharacterSelection = data();
  Loadout::CharacterIndex = index;
  engine::Preferences::Shared().SetInt(playerPrefsKey, index);
}

void GunEntry::Fields(engine::Archive& a) {
  Super::Fields(a);
  a.Field("picture", picture);
  a.Field("icon", icon);
}

// The icon belongs to the entry, so it is drawn whether or not a gun record is set.
void GunEntry::Refresh() { SetPicture(picture, icon); }

void GunEntry::OnSelect() {
  Loadout::GunSelection = data();
  Loadout::GunIndex = index;
  engine::Preferences::Shared().SetInt(playerPrefsKey, index);
}

void MapEntry::Fields(engine::Archive& a) {
  Super::Fields(a);
  a.Field("labelTMP", labelTMP);
  a.Field("picture", picture);
}

void MapEntry::Refresh() {
  if (MapData* map = data()) {
    SetLabel(labelTMP, map->nameString());
    SetPicture(picture, map->ground.tileSprite);
  }
}

void CharacterDescription::Fields(engine::Archive& a) {
  Super::Fields(a);
  a.Field("portrait", portrait);
  a.Field("nameTMP", nameTMP);
  a.Field("healthTMP", healthTMP);
  a.Field("descriptionTMP", descriptionTMP);
}

void CharacterDescription::Refresh() {
  CharacterData* hero = data();
  // The menu passes null when no toggle is on; the last hero's details then stay on screen.
  if (!hero) return;
  SetPicture(portrait, hero->portrait);
  SetLabel(nameTMP, hero->nameString());
  SetLabel(healthTMP, fmt::format("{}", hero->startHP));
  SetLabel(descriptionTMP, hero->description());
}

void GunDescription::Fields(engine::Archive& a) {
  Super::Fields(a);
  a.Field("nameTMP", nameTMP);
  a.Field("descriptionTMP", descriptionTMP);
  a.Field("damageTMP", damageTMP);
  a.Field("fireRateTMP", fireRateTMP);
  a.Field("projectilesTMP", projectilesTMP);
  a.Field("ammoTMP", ammoTMP);
  a.Field("reloadTimeTMP", reloadTimeTMP);
}

void GunDescription::Refresh() {
  Player::GunData* gun = data();
  if (!gun) return;
  SetLabel(nameTMP, gun->nameStringID.value());
  SetLabel(descriptionTMP, gun->descriptionStringID.value());
  // Rounded to a whole number and padded to two digits: 9 shows as 09, 12.6 as 13.
  SetLabel(damageTMP, fmt::format("{:02.0f}", gun->damage));
  // Shots per second is the inverse of the cooldown: 0.25 seconds gives 4.0. A cooldown of zero or
  // less shows 0.0 instead of dividing by it.
  SetLabel(fireRateTMP, fmt::format("{:.1f}", gun->shotCooldown > 0 ? 1 / gun->shotCooldown : 0));
  SetLabel(projectilesTMP, fmt::format("{:02d}", gun->numOfProjectiles));
  SetLabel(ammoTMP, fmt::format("{:02d}", gun->maxAmmo));
  SetLabel(reloadTimeTMP, fmt::format("{:.1f}", gun->reloadDuration));
}

void MapDescription::Fields(engine::Archive& a) {
  Super::Fields(a);
  a.Field("descriptionTMP", descriptionTMP);
}

void MapDescription::Refresh() {
  if (MapData* map = data()) SetLabel(descriptionTMP, map->description());
}

}  // namespace corvel::UI
