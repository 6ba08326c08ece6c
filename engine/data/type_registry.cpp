/*
 * Keeps one process-wide table from class name to type description. It stores pointers to the
 * registered TypeInfo objects, so these must live as long as the table is used.
 */
#include "engine/data/type_registry.h"

#include <map>
#include <string>

#include "engine/data/archive.h"

namespace engine {

namespace {
std::map<std::string, const TypeInfo*, std::less<>>& Table() {
  static std::map<std::string, const TypeInfo*, std::less<>> table;
  return table;
}
}  // namespace

bool TypeRegistry::Register(const TypeInfo& type, int executionOrder) {
  type.executionOrder = executionOrder;
  // Registering a name again replaces the earlier entry.
  Table()[std::string(type.name)] = &type;
  return true;
}

const TypeInfo* TypeRegistry::Find(std::string_view name) {
  auto it = Table().find(name);
  return it == Table().end() ? nullptr : it->second;
}

std::vector<const TypeInfo*> TypeRegistry::All() {
  std::vector<const TypeInfo*> all;
  for (const auto& [name, type] : Table()) all.push_back(type);
  return all;
}

// Gives null both for an unknown name and for a type without a create function.
Reflected* CreateByTypeName(std::string_view name) {
  const TypeInfo* type = TypeRegistry::Find(name);
  return type && type->create ? type->create() : nullptr;
}

}  // namespace engine
