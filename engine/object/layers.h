#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The project's 32 named layers. An object is on one layer; masks have one bit per layer.
class LayerTable {
 public:
  static constexpr int kCount = 32;

  LayerTable();
  void SetName(int layer, std::string name);
  const std::string& Name(int layer) const { return names_[layer]; }
  // Index of the named layer, or -1.
  int NameToLayer(std::string_view name) const;
  // Bit mask of the named layers; unknown names add nothing.
  uint32_t GetMask(std::initializer_list<std::string_view> names) const;
  // Bit mask of authored layer names ("Everything" and "Nothing" allowed); each unknown name is
  // added to `error` and left out of the mask.
  uint32_t MaskOfNames(const std::vector<std::string>& names, std::string* error) const;
  static uint32_t MaskOf(int layer) { return layer >= 0 && layer < kCount ? 1u << layer : 0u; }

 private:
  std::array<std::string, kCount> names_;
};

}  // namespace engine
