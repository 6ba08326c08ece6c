#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/object/layers.h"

namespace engine {

// Which pairs of layers touch (report contacts) and which of the touching solid pairs also push
// each other apart. Symmetric. Content form (content/physics/layer_matrix.json):
//   {"touch": [["Bullet", "Monster"], ...], "push": [["Monster", "Monster"], ...]}
// A pair under "push" touches as well; pairs listed nowhere do not touch.
class LayerMatrix {
 public:
  // Every layer touches and pushes every layer.
  LayerMatrix();
  // No layer touches any.
  static LayerMatrix Empty();

  void SetTouch(int a, int b, bool touch);
  // Pushing implies touching; clearing push keeps the touch.
  void SetPush(int a, int b, bool push);
  bool Touches(int a, int b) const { return (touch_[a] >> b) & 1u; }
  bool Pushes(int a, int b) const { return (push_[a] >> b) & 1u; }
  uint32_t TouchMask(int layer) const { return touch_[layer]; }
  uint32_t PushMask(int layer) const { return push_[layer]; }
  const std::array<uint32_t, LayerTable::kCount>& touchMasks() const { return touch_; }

  // Reads the matrix from its JSON form, naming layers through `layers`. On any problem the
  // errors (each naming `fileName`) are appended, `out` is left as it was and false returned.
  static bool Parse(const nlohmann::json& node, std::string_view fileName, const LayerTable& layers,
                    LayerMatrix& out, std::vector<std::string>& errors);
  // Reads a file; every problem is also logged as an error.
  static bool Load(const std::filesystem::path& file, const LayerTable& layers, LayerMatrix& out,
                   std::vector<std::string>& errors);

  bool operator==(const LayerMatrix&) const = default;

 private:
  std::array<uint32_t, LayerTable::kCount> touch_{};
  std::array<uint32_t, LayerTable::kCount> push_{};
};

}  // namespace engine
