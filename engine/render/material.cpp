/*
 * Stores a material's kind and colour, and registers the two built-in materials by name.
 */
#include "engine/render/material.h"

#include "engine/data/type_registry.h"

ENGINE_REGISTER_ASSET(engine::Material);

namespace engine {

void Material::Fields(Archive& a) {
  Super::Fields(a);
  a.Field("kind", kind);
  a.Field("color", color);
}

void RegisterBuiltinMaterials() {
  auto add = [](const char* name, MaterialKind kind) {
    // An asset already held under the name is kept, so a repeated call adds nothing.
    if (Assets().Find<DataAsset>(name)) return;
    auto material = std::make_unique<Material>();
    material->SetName(name);
    material->kind = kind;
    Assets().Add<DataAsset>(name, std::move(material));
  };
  add("SpriteDefault", MaterialKind::Normal);
  add("SpriteFlash", MaterialKind::Flash);
}

}  // namespace engine
