/*
 * Builds the type records, each holding the ids of its whole base chain by depth, so that IsA
 * compares a single id.
 */
#include "engine/object/type_info.h"

namespace engine {

// Counts from 1, so the zeros left in unused chain entries match no registered type.
uint16_t TypeInfo::NextId() {
  static uint16_t next = 0;
  return ++next;
}

TypeInfo TypeInfo::Make(std::string_view name, const TypeInfo* base, Reflected* (*create)()) {
  TypeInfo info;
  info.name = name;
  info.id = NextId();
  info.base = base;
  info.create = create;
  if (base) {
    info.depth = static_cast<uint16_t>(base->depth + 1);
    info.chain = base->chain;
    info.hasFixedUpdate = base->hasFixedUpdate;
    info.hasUpdate = base->hasUpdate;
    info.hasLateUpdate = base->hasLateUpdate;
    info.executionOrder = base->executionOrder;
  }
  info.chain[info.depth] = info.id;
  return info;
}

const TypeInfo& Reflected::StaticType() {
  static const TypeInfo info = TypeInfo::Make("Reflected", nullptr, nullptr);
  return info;
}

}  // namespace engine
