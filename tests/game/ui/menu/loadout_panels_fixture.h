#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/data/asset_database.h"
#include "engine/data/content.h"
#include "engine/data/data_asset.h"
#include "engine/input/input_system.h"
#include "engine/object/game_object.h"
#include "engine/object/world.h"
#include "engine/platform/preferences.h"
#include "engine/runtime/engine_setup.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/interaction.h"
#include "engine/ui/rect_transform.h"
#include "game/progression/loadout/loadout.h"
#include "game/ui/menu/panel.h"
#include "tests/support/content_scope.h"

namespace corvel::UI::test {

// The title's loadout and mode panels, made from their real templates with the game's real
// content under a screen-space canvas in a headless 1280 x 720 world, stepped 60 frames a second.
// The lists' remembered indices are set before the panels are made, as an earlier visit would
// have left them.
struct LoadoutPanels {
  static constexpr int kWidth = 1280;
  static constexpr int kHeight = 720;

  struct Remembered {
    int characterIndex = -1;  // -1: nothing stored
    int gunIndex = -1;
    int mapIndex = -1;
  };

  LoadoutPanels() : LoadoutPanels(Remembered{}) {}
  explicit LoadoutPanels(Remembered remembered) : world(engine::WorldConfig{.headless = true}) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    Loadout::Clear();
    Remember("CharacterIndex", remembered.characterIndex);
    Remember("GunIndex", remembered.gunIndex);
    Remember("MapIndex", remembered.mapIndex);
    engine::EngineOptions options;
    options.headless = true;
    options.audio = false;
    options.width = kWidth;
    options.height = kHeight;
    engine::EngineSetup setup = engine::InstallEngine(world, options);
    for (const std::string& p : setup.problems) ADD_FAILURE() << p;
    systems = setup.interaction;

    world.CreateObject("EventSystem")->AddComponent<engine::EventSystem>();
    engine::GameObject* canvasObject = world.CreateObject("Canvas");
    canvasObject->AddComponent<engine::RectTransform>();
    canvasObject->AddComponent<engine::Canvas>()->UpdateLayout(kWidth, kHeight);
    loadout = Place("LoadoutPanel", canvasObject);
    mode = Place("ModeSelectPanel", canvasObject);
    Frames(2);
  }
  ~LoadoutPanels() {
    Loadout::Clear();
    for (const char* key : {"CharacterIndex", "GunIndex", "MapIndex"}) {
      engine::Preferences::Shared().DeleteKey(key);
    }
  }
  LoadoutPanels(const LoadoutPanels&) = delete;
  LoadoutPanels& operator=(const LoadoutPanels&) = delete;

  void Frames(int count = 1) {
    for (int i = 0; i < count; ++i) {
      now += 1.0 / 60.0;
      world.RunFrame(1.0f / 60.0f, now);
    }
  }
  engine::ScriptedInput& script() { return systems.input->scripted(); }
  // Runs frames until the scripted input has played everything, plus one.
  void Play() {
    for (int guard = 0; guard < 10000 && !script().idle(); ++guard) Frames();
    Frames();
  }
  // The middle of a UI object on the screen.
  static engine::Vec2 Middle(const engine::GameObject* go) {
    return go->GetComponent<engine::RectTransform>()->screenRect().center();
  }
  // Shows a panel as its title state does, and lets its tweens finish.
  void Show(engine::GameObject* panel) {
    panel->GetComponent<Panel>()->Show();
    Frames(30);
  }
  void Click(const engine::GameObject* go) {
    script().Click(Middle(go));
    Play();
  }

  // A component at a path below the loadout panel ("CharacterMenu/Kestra").
  template <class T>
  T* InLoadout(std::string_view path) const {
    return Below<T>(loadout, path);
  }
  template <class T>
  T* InMode(std::string_view path) const {
    return Below<T>(mode, path);
  }

  // A data asset of the content by name, when it is of that class.
  template <class T>
  static T* Data(std::string_view name) {
    engine::DataAsset* asset = engine::Assets().Find<engine::DataAsset>(name);
    return asset && asset->GetType().IsA(T::StaticType()) ? static_cast<T*>(asset) : nullptr;
  }

  corvel::test::ContentScope content;
  engine::World world;
  engine::InteractionSystems systems;
  engine::GameObject* loadout = nullptr;
  engine::GameObject* mode = nullptr;
  double now = 0;

 private:
  static void Remember(const char* key, int index) {
    if (index < 0) {
      engine::Preferences::Shared().DeleteKey(key);
    } else {
      engine::Preferences::Shared().SetInt(key, index);
    }
  }
  static engine::GameObject* Place(const char* templateName, engine::GameObject* canvas) {
    const engine::GameObject* original = engine::Assets().Find<engine::GameObject>(templateName);
    EXPECT_NE(original, nullptr) << templateName;
    return original ? engine::Instantiate(*original, &canvas->transform()) : nullptr;
  }
  template <class T>
  static T* Below(engine::GameObject* root, std::string_view path) {
    engine::Transform* t = root ? root->transform().Find(path) : nullptr;
    T* found = t ? t->gameObject()->GetComponent<T>() : nullptr;
    EXPECT_NE(found, nullptr) << path;
    return found;
  }
};

}  // namespace corvel::UI::test
