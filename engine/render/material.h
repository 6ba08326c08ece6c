#pragma once

#include "engine/data/archive.h"
#include "engine/data/data_asset.h"
#include "engine/math/vector.h"

namespace engine {

enum class MaterialKind {
  Normal,  // the sprite's own colours, multiplied by the renderer's tint
  Flash,   // the sprite's shape in the material's flat colour (hit flashes, locked pictures)
};

// How a sprite's pixels are drawn. A data asset: authored as {"type": "Material", "kind": "Flash",
// "color": "#FFFFFF"} under content/data/, and two are built in: "SpriteDefault" (Normal) and
// "SpriteFlash" (white Flash).
class Material : public DataAsset {
  ENGINE_REFLECTED(Material, DataAsset)
 public:
  MaterialKind kind = MaterialKind::Normal;
  Color color = Color::White();

  void Fields(Archive& a) override;
};

// Adds the built-in materials unless assets of those names exist already.
void RegisterBuiltinMaterials();

}  // namespace engine

ENGINE_ENUM_NAMES(engine::MaterialKind, "Normal", "Flash");
