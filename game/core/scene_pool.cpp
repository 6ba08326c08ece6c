/*
 * Does the engine work of a scene pool that does not depend on the pooled type: copying the
 * template, hiding sprites, clearing trails and logging. ScenePool calls in here when it prewarms,
 * when a take reuses or copies an object, and when its visible cap is reached. Nothing is
 * remembered between calls; the counts and lists stay with the pool.
 */
#include "game/core/scene_pool.h"

#include "engine/data/content.h"
#include "engine/log/log.h"
#include "engine/object/world.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/trail_renderer.h"

namespace corvel::detail {

namespace {
std::string_view PoolName(const engine::Transform* container) {
  return container ? std::string_view(container->gameObject()->name()) : std::string_view("(root)");
}
}  // namespace

engine::GameObject* CopyPoolTemplate(const engine::GameObject& original, engine::Transform* parent,
                                     engine::Vec3 position) {
  return engine::Instantiate(original, parent, position, 0);
}

void PrewarmCopies(const engine::GameObject& original, engine::Transform* parent, int count,
                   const std::function<void(engine::GameObject*)>& made) {
  // Copies are made under an inactive holder, so none of their hooks runs, then switched off and
  // moved under the container.
  engine::World& world = original.world();
  engine::GameObject* holder = world.CreateObject("prewarm " + original.name());
  holder->SetActive(false);
  for (int i = 0; i < count; ++i) {
    engine::GameObject* copy = engine::Instantiate(original, &holder->transform());
    if (!copy) break;
    // Under the holder the copy is inactive only through its parent; moved to an active container
    // while still switched on, it would wake at once.
    copy->SetActive(false);
    copy->transform().SetParent(parent, true);
    made(copy);
  }
  // The copies have been moved out by now, so only the empty holder goes.
  holder->Destroy();
}

void HideFirstSprite(engine::GameObject& root) {
  if (auto* sprite = root.GetComponentInChildren<engine::SpriteRenderer>()) {
    sprite->SetEnabled(false);
  }
}

void ClearTrails(engine::GameObject& root) {
  // Inactive objects are included because a reused one is cleared before the pool switches it on.
  root.ForEachInSubtree(engine::TrailRenderer::StaticType(), true, [](engine::Component* trail) {
    static_cast<engine::TrailRenderer*>(trail)->Clear();
  });
}

void LogMissingTemplate(const engine::Transform* container) {
  engine::Log::Errorf("The object pool {} has no template to copy", PoolName(container));
}

void LogLostElement(const engine::Transform* container) {
  engine::Log::Warningf("An object of the pool {} was destroyed instead of returned",
                        PoolName(container));
}

}  // namespace corvel::detail
