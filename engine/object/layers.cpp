/*
 * Turns layer names into bit masks through a linear search of one fixed table.
 */
#include "engine/object/layers.h"

namespace engine {

LayerTable::LayerTable() { names_[0] = "Default"; }

void LayerTable::SetName(int layer, std::string name) {
  if (layer >= 0 && layer < kCount) names_[layer] = std::move(name);
}

int LayerTable::NameToLayer(std::string_view name) const {
  // Unnamed slots hold empty strings, so an empty name would otherwise match the first of them.
  if (name.empty()) return -1;
  for (int i = 0; i < kCount; ++i) {
    if (names_[i] == name) return i;
  }
  return -1;
}

uint32_t LayerTable::GetMask(std::initializer_list<std::string_view> names) const {
  uint32_t mask = 0;
  // An unknown name gives -1, which MaskOf turns into 0; a name on layer 3 adds 8.
  for (std::string_view n : names) mask |= MaskOf(NameToLayer(n));
  return mask;
}

uint32_t LayerTable::MaskOfNames(const std::vector<std::string>& names, std::string* error) const {
  uint32_t mask = 0;
  for (const std::string& name : names) {
    if (name == "Everything") {
      // Later names can't change a full mask, but the loop goes on so unknown ones are still
      // reported.
      mask = ~0u;
    } else if (name == "Nothing") {
      // Clears nothing: bits from other names in the list stay set.
      continue;
    } else if (int layer = NameToLayer(name); layer >= 0) {
      mask |= MaskOf(layer);
    } else if (error) {
      *error += (error->empty() ? "" : "; ") + ("unknown layer '" + name + "'");
    }
  }
  return mask;
}

}  // namespace engine
