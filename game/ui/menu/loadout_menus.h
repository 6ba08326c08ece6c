#pragma once

#include <string>

#include "engine/object/object.h"
#include "game/player/character_data.h"
#include "game/player/gun_data.h"
#include "game/progression/loadout/map_data.h"
#include "game/ui/menu/data_ui_binding.h"
#include "game/ui/menu/toggle_group_menu.h"

namespace engine {
class Image;
class Sprite;
class Text;
}  // namespace engine

// The title screen's choices of hero, gun and map.
namespace corvel::UI {

// The hero and gun menus leave the remembered index to their entries, which write it when the
// player presses them (and when the menu starts on them).
class CharacterMenu : public ToggleGroupMenu<CharacterData> {
  ENGINE_COMPONENT(CharacterMenu, ToggleGroupMenu<CharacterData>)
 public:
  void SaveSelectIndex(int) override {}
};

class GunMenu : public ToggleGroupMenu<Player::GunData> {
  ENGINE_COMPONENT(GunMenu, ToggleGroupMenu<Player::GunData>)
 public:
  void SaveSelectIndex(int) override {}
};

class GameModeMenu : public ToggleGroupMenu<MapData> {
  ENGINE_COMPONENT(GameModeMenu, ToggleGroupMenu<MapData>)
};

// Pressing it chooses its hero for the next battle. Its picture shows the hero's portrait.
class CharacterEntry : public DataUIBinding<CharacterData> {
  ENGINE_COMPONENT(CharacterEntry, DataUIBinding<CharacterData>)
 public:
  engine::Ref<engine::Image> picture;

  void Fields(engine::Archive& a) override;
  void Refresh() override;
  void OnSelect() override;
};

// Pressing it chooses its gun. A gun's data has no picture of its own, so the entry names one.
class GunEntry : public DataUIBinding<Player::GunData> {
  ENGINE_COMPONENT(GunEntry, DataUIBinding<Player::GunData>)
 public:
  engine::Ref<engine::Image> picture;
  engine::AssetRef<engine::Sprite> icon;

  void Fields(engine::Archive& a) override;
  void Refresh() override;
  void OnSelect() override;
};

// Pressing it chooses its map. Its picture shows a tile of the map's ground.
class MapEntry : public DataUIBinding<MapData> {
  ENGINE_COMPONENT(MapEntry, DataUIBinding<MapData>)
 public:
  engine::Ref<engine::Text> labelTMP;
  engine::Ref<engine::Image> picture;

  void Fields(engine::Archive& a) override;
  void Refresh() override;
};

// The hero the list highlights or the pointer hovers: portrait, name, starting hit points and
// description.
class CharacterDescription : public DataUIBinding<CharacterData> {
  ENGINE_COMPONENT(CharacterDescription, DataUIBinding<CharacterData>)
 public:
  engine::Ref<engine::Image> portrait;
  engine::Ref<engine::Text> nameTMP;
  engine::Ref<engine::Text> healthTMP;
  engine::Ref<engine::Text> descriptionTMP;

  void Fields(engine::Archive& a) override;
  void Refresh() override;
};

class GunDescription : public DataUIBinding<Player::GunData> {
  ENGINE_COMPONENT(GunDescription, DataUIBinding<Player::GunData>)
 public:
  engine::Ref<engine::Text> nameTMP;
  engine::Ref<engine::Text> descriptionTMP;
  engine::Ref<engine::Text> damageTMP;
  engine::Ref<engine::Text> fireRateTMP;
  engine::Ref<engine::Text> projectilesTMP;
  engine::Ref<engine::Text> ammoTMP;
  engine::Ref<engine::Text> reloadTimeTMP;

  void Fields(engine::Archive& a) override;
  void Refresh() override;
};

class MapDescription : public DataUIBinding<MapData> {
  ENGINE_COMPONENT(MapDescription, DataUIBinding<MapData>)
 public:
  engine::Ref<engine::Text> descriptionTMP;

  void Fields(engine::Archive& a) override;
  void Refresh() override;
};

}  // namespace corvel::UI
