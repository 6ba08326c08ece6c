/*
 * Registers the built-in materials, then loads sprites and animator controllers, and reports
 * success only if no step appended to the shared error list.
 */
#include "engine/render/render_content.h"

#include "engine/render/animator.h"
#include "engine/render/material.h"
#include "engine/render/sprite.h"

namespace engine {

bool LoadRenderContent(const std::string& contentDir, std::vector<std::string>& errors) {
  // The list may already hold errors from earlier loads, so only growth counts: 2 entries before
  // and 2 after returns true, 2 and 3 returns false.
  size_t before = errors.size();
  RegisterBuiltinMaterials();
  // A sprite error does not stop the controllers from loading, so one run collects the errors of
  // both.
  LoadSprites(contentDir, errors);
  LoadAnimatorControllers(contentDir, errors);
  return errors.size() == before;
}

}  // namespace engine
