/*
 * Holds the parts of Archive that need no template: error messages, the search for unvisited keys,
 * colours and object references. Archive supplies the field path of a message and LoadContext puts
 * the file and object in front. References are read in two ways: text paths are queued in the
 * LoadContext with the address to fill, while handles to live objects are resolved at once.
 */
#include "engine/data/archive.h"

#include <algorithm>
#include <cstdio>

#include "engine/data/data_asset.h"
#include "engine/object/game_object.h"

namespace engine {

// Empty parts drop out together with their colon, so a sound file, having no object path, reports
// as "sounds/jump.json: voices: ...". With no error list the message is dropped.
void LoadContext::Error(std::string_view where, std::string_view message) {
  if (!errors) return;
  std::string line = file;
  if (!objectPath.empty()) line += ": " + objectPath;
  if (!where.empty()) line += ": " + std::string(where);
  line += ": " + std::string(message);
  errors->push_back(std::move(line));
}

Archive Archive::Reader(const nlohmann::json& node, LoadContext& context, std::string scope) {
  Archive a;
  a.readNode_ = &node;
  a.load_ = &context;
  a.scope_ = std::move(scope);
  return a;
}

Archive Archive::Writer(nlohmann::json& node, SaveContext& context) {
  Archive a;
  a.writeNode_ = &node;
  a.save_ = &context;
  return a;
}

std::string Archive::Where(std::string_view field) const {
  if (field.empty()) return scope_;
  if (scope_.empty()) return std::string(field);
  // An index attaches without a dot: scope "voices" and "[2]" make "voices[2]".
  if (field.front() == '[') return scope_ + std::string(field);
  return scope_ + "." + std::string(field);
}

void Archive::Error(std::string_view field, std::string_view message) {
  if (load_) load_->Error(Where(field), message);
}

// Call this after Fields has run, since each Field call records its key as visited; any earlier
// and good keys would be reported.
void Archive::CheckUnknownFields() {
  if (!readNode_ || !readNode_->is_object()) return;
  for (auto it = readNode_->begin(); it != readNode_->end(); ++it) {
    const std::string& key = it.key();
    if (key == "type") continue;
    if (std::find(visited_.begin(), visited_.end(), key) == visited_.end()) {
      Error(key, "unknown field");
    }
  }
}

namespace detail {

std::string KindName(const nlohmann::json& j) {
  switch (j.type()) {
    case nlohmann::json::value_t::null: return "null";
    case nlohmann::json::value_t::boolean: return "true/false";
    case nlohmann::json::value_t::number_integer:
    case nlohmann::json::value_t::number_unsigned: return "a whole number";
    case nlohmann::json::value_t::number_float: return "a number";
    case nlohmann::json::value_t::string: return "a text";
    case nlohmann::json::value_t::array: return "a list";
    case nlohmann::json::value_t::object: return "an object";
    default: return "something else";
  }
}

namespace {
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}
}  // namespace

bool ReadColor(const nlohmann::json& j, Color& c) {
  if (j.is_string()) {
    const std::string& s = j.get_ref<const std::string&>();
    if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return false;
    float parts[4] = {1, 1, 1, 1};
    // "#FF8000" runs i = 0 to 2 and leaves alpha at 1; nine characters run to i = 3.
    for (size_t i = 0; i * 2 + 1 < s.size(); ++i) {
      int hi = HexDigit(s[1 + i * 2]), lo = HexDigit(s[2 + i * 2]);
      if (hi < 0 || lo < 0) return false;
      parts[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    c = {parts[0], parts[1], parts[2], parts[3]};
    return true;
  }
  // List values are taken as they are, with no division by 255 and no clamping.
  if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
    for (const auto& e : j) {
      if (!e.is_number()) return false;
    }
    c = {j[0].get<float>(), j[1].get<float>(), j[2].get<float>(),
         j.size() == 4 ? j[3].get<float>() : 1.0f};
    return true;
  }
  return false;
}

std::string ColorToString(const Color& c) {
  // Adding 0.5 rounds to the nearest: 0.5 becomes 128, or 80 in hex. Values outside 0..1 are
  // clamped, so they do not survive a round trip.
  auto byte = [](float v) { return static_cast<int>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
  char text[10];
  std::snprintf(text, sizeof text, "#%02X%02X%02X%02X", byte(c.r), byte(c.g), byte(c.b), byte(c.a));
  return text;
}

DataAsset* FindDataAsset(std::string_view name) { return Assets().Find<DataAsset>(name); }

bool ReadObjectRef(const nlohmann::json& j, void* ref, const TypeInfo* componentType,
                   void (*assign)(void*, Object*), Archive& a) {
  if (j.is_null()) return true;
  if (j.is_string()) {
    // Resolved once the whole hierarchy has been built.
    if (LoadContext* context = a.loadContext()) {
      // The entry holds the field's address, so the field must not move or die before the
      // references are resolved.
      context->pendingRefs.push_back({j.get<std::string>(), componentType, ref, assign,
                                      context->objectPath + ": " + a.Where(""), context->base});
    }
    return true;
  }
  if (j.is_object() && j.contains("$slot") && j.contains("$generation")) {
    // A reference out of a copied hierarchy keeps pointing at the original target.
    Object* target = Object::Resolve(j["$slot"].get<uint32_t>(), j["$generation"].get<uint32_t>());
    // A target that no longer resolves leaves the field as it was, without an error.
    if (target) assign(ref, target);
    return true;
  }
  return false;
}

void WriteObjectRef(nlohmann::json& j, const Object* target, const GameObject* go, Archive& a) {
  if (!target || !go) {
    j = nullptr;
    return;
  }
  const SaveContext* context = a.saveContext();
  if (context && context->root && go->transform().IsChildOf(context->root)) {
    // Climbs from the object to the root, putting each name in front. The root's own name is left
    // out, so Hand under Arm under the root is "Arm/Hand", and the root itself is ".".
    std::string path;
    for (const Transform* t = &go->transform(); t != context->root; t = t->parent()) {
      path = path.empty() ? t->gameObject()->name() : t->gameObject()->name() + "/" + path;
    }
    j = path.empty() ? std::string(".") : path;
    return;
  }
  // Pairs that each start with a string make a JSON object here, not a list.
  j = {{"$slot", target->handleSlot()}, {"$generation", target->handleGeneration()}};
}

}  // namespace detail
}  // namespace engine
