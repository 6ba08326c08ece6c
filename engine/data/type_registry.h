#pragma once

#include <string_view>
#include <vector>

#include "engine/object/type_info.h"

namespace engine {

// Reflected classes that content may name, by class name.
class TypeRegistry {
 public:
  static bool Register(const TypeInfo& type, int executionOrder = 0);
  static const TypeInfo* Find(std::string_view name);
  static std::vector<const TypeInfo*> All();
};

}  // namespace engine

#define ENGINE_REGISTRY_JOIN2(a, b) a##b
#define ENGINE_REGISTRY_JOIN(a, b) ENGINE_REGISTRY_JOIN2(a, b)

// Makes a component or data asset class loadable by its class name. Use once, in its .cpp file.
#define ENGINE_REGISTER_TYPE(Type)                                             \
  namespace {                                                                  \
  [[maybe_unused]] const bool ENGINE_REGISTRY_JOIN(registered_, __COUNTER__) = \
      ::engine::TypeRegistry::Register(Type::StaticType());                    \
  }
#define ENGINE_REGISTER_COMPONENT(Type) ENGINE_REGISTER_TYPE(Type)
#define ENGINE_REGISTER_ASSET(Type) ENGINE_REGISTER_TYPE(Type)
// As above, with the order in which the type's hooks run relative to others (lower first).
#define ENGINE_REGISTER_COMPONENT_ORDERED(Type, order)                         \
  namespace {                                                                  \
  [[maybe_unused]] const bool ENGINE_REGISTRY_JOIN(registered_, __COUNTER__) = \
      ::engine::TypeRegistry::Register(Type::StaticType(), order);             \
  }
