/*
 * Draws powerup records into icons, cards, trees and synergy texts. The bound views read their
 * record through data() in Refresh and leave the display as it was when there is none;
 * PowerupWidget gets its record through SetProperties instead. ShowPowerup fills the icon, name
 * and description that the cards have in common. Tree data flows down from a PowerupDescription to
 * its PowerupTreeUI, which hands one record to each of its icons.
 */
#include "game/ui/menu/powerup_menu.h"

#include "engine/data/type_registry.h"
#include "engine/render/sprite.h"
#include "engine/ui/graphic.h"

namespace corvel::UI {

ENGINE_REGISTER_COMPONENT(PowerupMenu)
ENGINE_REGISTER_COMPONENT(PowerupIcon)
ENGINE_REGISTER_COMPONENT(PowerupTreeUI)
ENGINE_REGISTER_COMPONENT(PowerupDescription)
ENGINE_REGISTER_COMPONENT(SynergyDescription)
ENGINE_REGISTER_COMPONENT(PowerupWidget)

void ShowPowerup(const Powerup& powerup, engine::Image* icon, engine::Text* nameTMP,
                 engine::Text* descriptionTMP) {
  if (icon) icon->sprite = powerup.icon;
  if (nameTMP) nameTMP->SetText(powerup.nameString());
  if (descriptionTMP) descriptionTMP->SetText(powerup.description());
}

void PowerupIcon::Fields(engine::Archive& a) {
  Super::Fields(a);
  a.Field("SptBgs", SptBgs);
  a.Field("Bg", Bg);
  a.Field("iconImage", iconImage);
}

void PowerupIcon::Refresh() {
  Powerup* powerup = data();
  if (!powerup) return;
  int level = powerup->Level();
  engine::Image* bg = Bg.Get();
  // The level is the index of the background: with three sprites, levels 0 to 2 each have one,
  // while -1 or 3 leaves the current background in place.
  if (bg && level >= 0 && level < static_cast<int>(SptBgs.size())) bg->sprite = SptBgs[level];
  if (engine::Image* image = iconImage.Get()) image->sprite = powerup->icon;
}

void PowerupTreeUI::Fields(engine::Archive& a) {
  Super::Fields(a);
  a.Field("startingPowerup", startingPowerup);
  a.Field("leftPowerup", leftPowerup);
  a.Field("rightPowerup", rightPowerup);
  a.Field("finalPowerup", finalPowerup);
}

void PowerupTreeUI::Refresh() {
  PowerupTreeUIData* tree = data();
  if (!tree) return;
  // An icon that isn't set is skipped, but an empty powerup slot is still passed on, as null.
  auto set = [](const engine::Ref<PowerupIcon>& icon, const engine::AssetRef<Powerup>& p) {
    if (PowerupIcon* i = icon.Get()) i->SetData(p.Get());
  };
  set(startingPowerup, tree->startingPowerup);
  set(leftPowerup, tree->leftPowerup);
  set(rightPowerup, tree->rightPowerup);
  set(finalPowerup, tree->finalPowerup);
}

void PowerupDescription::Fields(engine::Archive& a) {
  Super::Fields(a);
  a.Field("icon", icon);
  a.Field("nameTMP", nameTMP);
  a.Field("descriptionTMP", descriptionTMP);
  a.Field("powerupTreeUI", powerupTreeUI);
}

void PowerupDescription::Refresh() {
  Powerup* powerup = data();
  if (!powerup) return;
  ShowPowerup(*powerup, icon.Get(), nameTMP.Get(), descriptionTMP.Get());
  if (PowerupTreeUI* tree = powerupTreeUI.Get()) {
    PowerupTreeUIData* treeData = powerup->powerupTreeUIData.Get();
    // Set both ways because one description can show several powerups in turn: a powerup without a
    // tree must hide the tree of the one before, and the next one with a tree must bring it back.
    tree->gameObject()->SetActive(treeData != nullptr);
    if (treeData) tree->SetData(treeData);
  }
}

void SynergyDescription::Fields(engine::Archive& a) {
  Super::Fields(a);
  a.Field("icon", icon);
  a.Field("nameTMP", nameTMP);
  a.Field("descriptionTMP", descriptionTMP);
  a.Field("prereqsTMP", prereqsTMP);
}

std::string SynergyDescription::PrereqNames(const Powerup& powerup) {
  std::string names;
  for (const auto& prereq : powerup.prereqs) {
    if (!prereq) continue;
    // The separator goes in front of a name once something has been written, so empty slots leave
    // no stray plus: A, empty, B gives "A + B". Without prerequisites the result is empty.
    if (!names.empty()) names += " + ";
    names += prereq->nameString();
  }
  return names;
}

void SynergyDescription::Refresh() {
  Powerup* powerup = data();
  if (!powerup) return;
  ShowPowerup(*powerup, icon.Get(), nameTMP.Get(), descriptionTMP.Get());
  // The text is set even when there are no names, which clears the prerequisites of the powerup
  // shown before.
  if (engine::Text* prereqs = prereqsTMP.Get()) prereqs->SetText(PrereqNames(*powerup));
}

void PowerupWidget::Fields(engine::Archive& a) {
  Super::Fields(a);
  a.Field("icon", icon);
  a.Field("nameTMP", nameTMP);
  a.Field("descriptionTMP", descriptionTMP);
}

void PowerupWidget::SetProperties(const PowerupProperties& properties) {
  // A null powerup leaves the card as it was.
  if (properties.powerup) {
    ShowPowerup(*properties.powerup, icon.Get(), nameTMP.Get(), descriptionTMP.Get());
  }
}

}  // namespace corvel::UI

// The method is inherited from the ToggleGroupMenu template and is registered here under the
// concrete type.
ENGINE_REGISTER_METHOD(corvel::UI::PowerupMenu, OnConfirmClicked)
