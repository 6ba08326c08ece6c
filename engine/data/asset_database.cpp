/*
 * Keeps untyped asset pointers in one name map per kind; the header's templates add the type key
 * and the casts, so one name can serve several kinds.
 */
#include "engine/data/asset_database.h"

namespace engine {

AssetDatabase& AssetDatabase::Instance() {
  static AssetDatabase database;
  return database;
}

bool AssetDatabase::AddRaw(std::type_index kind, std::string name, void* asset) {
  auto& names = byKind_[kind];
  return names.emplace(std::move(name), asset).second;
}

void* AssetDatabase::FindRaw(std::type_index kind, std::string_view name) const {
  auto k = byKind_.find(kind);
  if (k == byKind_.end()) return nullptr;
  auto it = k->second.find(name);
  return it == k->second.end() ? nullptr : it->second;
}

std::vector<std::string> AssetDatabase::NamesOf(std::type_index kind) const {
  std::vector<std::string> names;
  auto k = byKind_.find(kind);
  if (k == byKind_.end()) return names;
  for (const auto& [name, asset] : k->second) names.push_back(name);
  return names;
}

void AssetDatabase::Clear() {
  // Drops the raw pointers before their owners delete the assets. Unowned assets are merely
  // forgotten.
  byKind_.clear();
  owned_.clear();
}

}  // namespace engine
