#pragma once

#include <string>
#include <vector>

#include "engine/data/asset_database.h"
#include "engine/object/object.h"
#include "game/ui/menu/data_ui_binding.h"
#include "game/ui/menu/toggle_group_menu.h"
#include "game/ui/menu/widget.h"
#include "game/upgrades/powerups/powerup.h"
#include "game/upgrades/powerups/powerup_tree_ui_data.h"

namespace engine {
class Image;
class Sprite;
class Text;
}  // namespace engine

namespace corvel::UI {

// The choice menus of powerups: the level-up menu and the devil deal.
class PowerupMenu : public ToggleGroupMenu<Powerup> {
  ENGINE_COMPONENT(PowerupMenu, ToggleGroupMenu<Powerup>)
};

// A powerup's icon over the background of its rank in its tree.
class PowerupIcon : public DataUIBinding<Powerup> {
  ENGINE_COMPONENT(PowerupIcon, DataUIBinding<Powerup>)
 public:
  std::vector<engine::AssetRef<engine::Sprite>> SptBgs;
  engine::Ref<engine::Image> Bg;
  engine::Ref<engine::Image> iconImage;

  void Fields(engine::Archive& a) override;
  void Refresh() override;
};

// A powerup's tree: the icons of its four members.
class PowerupTreeUI : public DataUIBinding<PowerupTreeUIData> {
  ENGINE_COMPONENT(PowerupTreeUI, DataUIBinding<PowerupTreeUIData>)
 public:
  engine::Ref<PowerupIcon> startingPowerup;
  engine::Ref<PowerupIcon> leftPowerup;
  engine::Ref<PowerupIcon> rightPowerup;
  engine::Ref<PowerupIcon> finalPowerup;

  void Fields(engine::Archive& a) override;
  void Refresh() override;
};

// A powerup card or the description beside a menu: icon, name and description, and its tree
// when it belongs to one.
class PowerupDescription : public DataUIBinding<Powerup> {
  ENGINE_COMPONENT(PowerupDescription, DataUIBinding<Powerup>)
 public:
  engine::Ref<engine::Image> icon;
  engine::Ref<engine::Text> nameTMP;
  engine::Ref<engine::Text> descriptionTMP;
  engine::Ref<PowerupTreeUI> powerupTreeUI;

  void Fields(engine::Archive& a) override;
  void Refresh() override;
};

// A powerup with the names of its prerequisites ("A + B").
class SynergyDescription : public DataUIBinding<Powerup> {
  ENGINE_COMPONENT(SynergyDescription, DataUIBinding<Powerup>)
 public:
  engine::Ref<engine::Image> icon;
  engine::Ref<engine::Text> nameTMP;
  engine::Ref<engine::Text> descriptionTMP;
  engine::Ref<engine::Text> prereqsTMP;

  void Fields(engine::Archive& a) override;
  void Refresh() override;
  static std::string PrereqNames(const Powerup& powerup);
};

struct PowerupProperties : IUIProperties {
  explicit PowerupProperties(Powerup* p) : powerup(p) {}
  Powerup* powerup = nullptr;
};

// The chest screen's card.
class PowerupWidget : public Widget<PowerupProperties> {
  ENGINE_COMPONENT(PowerupWidget, Widget<PowerupProperties>)
 public:
  engine::Ref<engine::Image> icon;
  engine::Ref<engine::Text> nameTMP;
  engine::Ref<engine::Text> descriptionTMP;

  void Fields(engine::Archive& a) override;
  void SetProperties(const PowerupProperties& properties) override;
};

// Draws a powerup's icon, name and description into the fields that are set.
void ShowPowerup(const Powerup& powerup, engine::Image* icon, engine::Text* nameTMP,
                 engine::Text* descriptionTMP);

}  // namespace corvel::UI
