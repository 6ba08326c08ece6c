/*
 * Connects method names written in content to callable code. Registered methods sit in one shared
 * list; reading a PersistentCall looks its component and method up once, and Call then uses the
 * stored pointers. Registration has to be finished before content is read, because the list is a
 * vector and a later push_back could move the entries that bound points to.
 */
#include "engine/data/scene_event.h"

#include <map>

#include "engine/data/type_registry.h"
#include "engine/log/log.h"

namespace engine {

namespace {
// Built on first use, so registrations run by static initialisers find it ready in whatever order
// they come.
std::vector<MethodRegistry::Method>& Methods() {
  static std::vector<MethodRegistry::Method> methods;
  return methods;
}
}  // namespace

bool MethodRegistry::Register(const TypeInfo& type, std::string_view name, ArgKind arg,
                              Invoker invoke) {
  Methods().push_back({&type, std::string(name), arg, invoke});
  return true;
}

const MethodRegistry::Method* MethodRegistry::Find(const TypeInfo& type, std::string_view name) {
  // Walks from the class towards its bases, so a method registered on the derived class hides one
  // of the same name on a base.
  for (const TypeInfo* t = &type; t; t = t->base) {
    for (const Method& m : Methods()) {
      if (m.type == t && m.name == name) return &m;
    }
  }
  return nullptr;
}

void PersistentCall::Fields(Archive& a) {
  a.Field("target", target);
  a.Field("component", component);
  a.Field("method", method);
  if (a.reading()) {
    const TypeInfo* type = TypeRegistry::Find(component);
    componentType = type;
    bound = type ? MethodRegistry::Find(*type, method) : nullptr;
    if (!type) {
      a.Error("component", "unknown component type '" + component + "'");
    } else if (!bound) {
      a.Error("method", component + " has no method '" + method + "' that content can call");
    }
    // The bound method decides the argument's type, which is why component and method are read
    // first.
    int i = 0;
    float f = 0;
    bool b = false;
    std::string text;
    if (bound) {
      switch (bound->arg) {
        case MethodRegistry::ArgKind::None: break;
        case MethodRegistry::ArgKind::Int: a.Field("argument", i); break;
        case MethodRegistry::ArgKind::Float: a.Field("argument", f); break;
        case MethodRegistry::ArgKind::Bool: a.Field("argument", b); break;
        case MethodRegistry::ArgKind::Text: a.Field("argument", text); break;
      }
    }
    // Only a key that is present makes a constant argument.
    if (bound && a.HasKey("argument")) {
      switch (bound->arg) {
        case MethodRegistry::ArgKind::None: break;
        case MethodRegistry::ArgKind::Int: argument = i; break;
        case MethodRegistry::ArgKind::Float: argument = f; break;
        case MethodRegistry::ArgKind::Bool: argument = b; break;
        case MethodRegistry::ArgKind::Text: argument = text; break;
      }
    }
  } else {
    std::visit(
        [&](const auto& value) {
          using V = std::decay_t<decltype(value)>;
          if constexpr (!std::is_same_v<V, std::monostate>) {
            V copy = value;
            a.Field("argument", copy);
          }
        },
        argument);
  }
}

void PersistentCall::Call(const EventArgument& dynamic) const {
  GameObject* go = target.Get();
  // An empty target or an unresolved method makes the call do nothing, without a log line.
  if (!go || !bound) return;
  Component* c = go->GetComponent(*componentType);
  if (!c) {
    Log::Errorf("{} has no {} to call {} on", go->name(), component, method);
    return;
  }
  bound->invoke(c, std::holds_alternative<std::monostate>(argument) ? dynamic : argument);
}

}  // namespace engine
