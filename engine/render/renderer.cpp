/*
 * Keeps a renderer's sorting layer as both a name and an index, and ties the renderer to its
 * world's render system while it is enabled. The name is what goes through the archive; the index
 * is looked up again after reading or on enabling. Visibility comes from a stored flag or from a
 * fresh query to that system.
 */
#include "engine/render/renderer.h"

#include "engine/data/archive.h"
#include "engine/log/log.h"
#include "engine/object/game_object.h"
#include "engine/object/world.h"
#include "engine/render/render_system.h"
#include "engine/render/sorting_layers.h"

namespace engine {

void Renderer::SetSortingLayer(std::string_view name) {
  int index = SortingLayers::IndexOf(name);
  if (index < 0) {
    Log::Errorf("{}: unknown sorting layer '{}' (known: {})",
                gameObject() ? gameObject()->name() : std::string("renderer"), name,
                SortingLayers::KnownList());
    return;
  }
  sortingLayer_ = std::string(name);
  sortingLayerIndex_ = index;
}

void Renderer::Fields(Archive& a) {
  Super::Fields(a);
  a.Field("sortingLayer", sortingLayer_);
  a.Field("sortingOrder", sortingOrder);
  // Writing leaves the index alone. After reading an unknown name the index is -1.
  if (a.reading()) {
    sortingLayerIndex_ = SortingLayers::IndexOf(sortingLayer_);
    if (sortingLayerIndex_ < 0) {
      a.Error("sortingLayer", "unknown sorting layer '" + sortingLayer_ +
                                  "' (known: " + SortingLayers::KnownList() + ")");
    }
  }
}

bool Renderer::isVisible() const {
  // The visibility pass keeps the answer only for renderers whose object hears it; the others
  // are measured when asked.
  if (hears) return visible_;
  const auto* system = gameObject()->world().GetSystem<RenderSystem>();
  // Without a render system nothing counts as seen.
  return system && system->SeesNow(*this);
}

void Renderer::OnEnable() {
  // A renderer that was never read from an archive still has index -1 beside the name "Default",
  // so it is resolved before AddRenderer sees it.
  if (sortingLayerIndex_ < 0) sortingLayerIndex_ = SortingLayers::IndexOf(sortingLayer_);
  if (auto* system = gameObject()->world().GetSystem<RenderSystem>()) system->AddRenderer(this);
}

void Renderer::OnDisable() {
  if (auto* system = gameObject()->world().GetSystem<RenderSystem>()) system->RemoveRenderer(this);
}

}  // namespace engine
