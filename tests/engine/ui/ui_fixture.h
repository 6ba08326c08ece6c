#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/data/content.h"
#include "engine/input/input_system.h"
#include "engine/object/game_object.h"
#include "engine/object/world.h"
#include "engine/render/render_system.h"
#include "engine/ui/canvas.h"
#include "engine/ui/interaction.h"
#include "engine/ui/rect_transform.h"

namespace engine::test {

// A headless world with presentation (1280 x 720 screen) and every interaction system.
struct UiWorld {
  explicit UiWorld(bool touchMode = false) : world(WorldConfig{.headless = true}) {
    PresentationOptions presentation;
    presentation.headless = true;
    render = InstallPresentation(world, presentation);
    InteractionOptions options;
    options.headless = true;
    options.touchMode = touchMode;
    options.audio = false;
    std::vector<std::string> problems;
    systems = InstallInteraction(world, options, problems);
    for (const auto& p : problems) ADD_FAILURE() << p;
  }

  void Frames(int count = 1) {
    for (int i = 0; i < count; ++i) {
      now += 1.0 / 60.0;
      world.RunFrame(1.0f / 60.0f, now);
    }
  }
  // Runs frames until the scripted input has played everything, plus one.
  void Play() {
    for (int guard = 0; guard < 10000 && !script().idle(); ++guard) Frames();
    Frames();
  }
  ScriptedInput& script() { return systems.input->scripted(); }

  // A canvas of the reference size 800 x 450 (scale 1.6 on this screen).
  GameObject* MakeCanvas() {
    GameObject* go = world.CreateObject("Canvas");
    go->AddComponent<Canvas>();
    return go;
  }
  // A child with a rect transform at a position (canvas units from the parent's centre).
  template <class... Components>
  GameObject* Make(std::string name, GameObject* parent, Vec2 position, Vec2 size) {
    GameObject* go = world.CreateObject(std::move(name), &parent->transform());
    auto* rt = go->AddComponent<RectTransform>();
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(position);
    (go->AddComponent<Components>(), ...);
    return go;
  }
  static Vec2 CenterOf(GameObject* go) {
    return go->GetComponent<RectTransform>()->screenRect().center();
  }
  // By path from a scene root, active or not.
  GameObject* Find(std::string_view path) {
    size_t slash = path.find('/');
    GameObject* root = nullptr;
    for (GameObject* r : world.roots()) {
      if (r->name() == path.substr(0, slash)) root = r;
    }
    if (!root || slash == std::string_view::npos) return root;
    Transform* t = root->transform().Find(path.substr(slash + 1));
    return t ? t->gameObject() : nullptr;
  }

  World world;
  RenderSystem* render = nullptr;
  InteractionSystems systems;
  double now = 0;
};

}  // namespace engine::test
