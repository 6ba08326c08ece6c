/*
 * Keeps two symmetric bit tables, one mask per layer, for which layers touch and which push, and
 * fills them from JSON. Load reads the file and hands the parsed node to Parse, which builds a
 * fresh matrix through the setters and copies it out only if no error was added. The setters keep
 * push a subset of touch.
 */
#include "engine/physics/layer_matrix.h"

#include <fmt/format.h>

#include <fstream>

#include "engine/log/log.h"

namespace engine {

LayerMatrix::LayerMatrix() {
  touch_.fill(~0u);
  push_.fill(~0u);
}

LayerMatrix LayerMatrix::Empty() {
  LayerMatrix m;
  m.touch_.fill(0);
  m.push_.fill(0);
  return m;
}

void LayerMatrix::SetTouch(int a, int b, bool touch) {
  // Layers out of range are ignored, as they would index past the arrays.
  if (a < 0 || b < 0 || a >= LayerTable::kCount || b >= LayerTable::kCount) return;
  if (touch) {
    // Both directions are set so that a lookup works in either order: layers 3 and 5 set bit 5 of
    // touch_[3] and bit 3 of touch_[5].
    touch_[a] |= 1u << b;
    touch_[b] |= 1u << a;
  } else {
    touch_[a] &= ~(1u << b);
    touch_[b] &= ~(1u << a);
    // Push goes along with touch, so no pair is left pushing without touching.
    push_[a] &= ~(1u << b);
    push_[b] &= ~(1u << a);
  }
}

void LayerMatrix::SetPush(int a, int b, bool push) {
  if (a < 0 || b < 0 || a >= LayerTable::kCount || b >= LayerTable::kCount) return;
  if (push) {
    SetTouch(a, b, true);
    push_[a] |= 1u << b;
    push_[b] |= 1u << a;
  } else {
    push_[a] &= ~(1u << b);
    push_[b] &= ~(1u << a);
  }
}

bool LayerMatrix::Parse(const nlohmann::json& node, std::string_view fileName,
                        const LayerTable& layers, LayerMatrix& out,
                        std::vector<std::string>& errors) {
  // The caller's list may already hold errors, so success is judged by whether it grew, not by
  // whether it is empty.
  size_t errorsBefore = errors.size();
  auto error = [&](std::string_view where, std::string_view message) {
    errors.push_back(fmt::format("{}: {}: {}", fileName, where, message));
  };
  if (!node.is_object()) {
    errors.push_back(
        fmt::format("{}: expects an object with \"touch\" and \"push\" lists", fileName));
    return false;
  }
  for (const auto& [key, value] : node.items()) {
    if (key != "touch" && key != "push") error(key, "unknown key (known: touch, push)");
  }
  // A default-constructed matrix would let unlisted pairs touch and push.
  LayerMatrix made = Empty();
  for (const char* key : {"touch", "push"}) {
    auto it = node.find(key);
    if (it == node.end()) continue;
    if (!it->is_array()) {
      error(key, "expects a list of layer name pairs");
      continue;
    }
    for (size_t i = 0; i < it->size(); ++i) {
      const auto& pair = (*it)[i];
      std::string where = fmt::format("{}[{}]", key, i);
      if (!pair.is_array() || pair.size() != 2 || !pair[0].is_string() || !pair[1].is_string()) {
        error(where, "expects a pair of layer names such as [\"Monster\", \"Monster\"]");
        continue;
      }
      int a = layers.NameToLayer(pair[0].get_ref<const std::string&>());
      int b = layers.NameToLayer(pair[1].get_ref<const std::string&>());
      // Both names are checked before the pair is skipped, so two unknown layers give two errors.
      for (int k = 0; k < 2; ++k) {
        if ((k == 0 ? a : b) < 0) {
          error(where, fmt::format("unknown layer '{}'", pair[k].get_ref<const std::string&>()));
        }
      }
      if (a < 0 || b < 0) continue;
      if (std::string_view(key) == "push") {
        made.SetPush(a, b, true);
      } else {
        made.SetTouch(a, b, true);
      }
    }
  }
  if (errors.size() != errorsBefore) return false;
  out = made;
  return true;
}

bool LayerMatrix::Load(const std::filesystem::path& file, const LayerTable& layers,
                       LayerMatrix& out, std::vector<std::string>& errors) {
  size_t errorsBefore = errors.size();
  std::ifstream in(file);
  bool ok = false;
  if (!in) {
    errors.push_back(fmt::format("{}: cannot open the layer matrix file", file.string()));
  } else {
    // With exceptions turned off, bad JSON comes back as a discarded value.
    nlohmann::json node = nlohmann::json::parse(in, nullptr, false);
    if (node.is_discarded()) {
      errors.push_back(fmt::format("{}: not valid JSON", file.string()));
    } else {
      ok = Parse(node, file.string(), layers, out, errors);
    }
  }
  // Starts past the caller's earlier errors, so those are not logged here.
  for (size_t i = errorsBefore; i < errors.size(); ++i) Log::Error(errors[i]);
  return ok;
}

}  // namespace engine
