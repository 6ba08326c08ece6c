/*
 * Turns the JSON of the content folder into live objects, and live objects back into JSON. Load
 * registers data assets and templates, fills them, and builds each scene once as a trial;
 * BuildScene later builds a scene for play from the stored JSON. Both expand templates with
 * MergeTemplate, create objects with BuildNode and then link object references with ResolveRefs,
 * which needs the finished tree. Copying takes the same road: the original is written to JSON and
 * built again from it. Problems are gathered as text, so one bad field does not hide the next.
 */
#include "engine/data/content.h"

#include <algorithm>

#include "engine/data/archive.h"
#include "engine/data/data_asset.h"
#include "engine/data/json_files.h"
#include "engine/data/type_registry.h"
#include "engine/log/log.h"
#include "engine/object/world.h"

namespace engine {

namespace {

namespace fs = std::filesystem;

// Bounds the recursion of MergeTemplate. Levels of children count as well as templates based on
// templates, since both pass depth + 1.
constexpr int kMaxTemplateDepth = 16;
// Marks a node that came from a template, so its references resolve inside the copy.
constexpr const char* kTemplateRootKey = "$templateRoot";
// The keys BuildNode accepts on an object. A new object field must be added here too, or content
// that uses it is reported as wrong.
constexpr std::string_view kObjectKeys[] = {"name",     "tag",      "layer",         "active",
                                            "position", "rotation", "scale",         "components",
                                            "children", "template", kTemplateRootKey};

// Carried through the whole recursion, so references found in any node gather in one context and
// are resolved together at the end.
struct BuildState {
  World& world;
  LoadContext context;
};

// Builds the node and, by recursion, its children. Returns null when the node is not a JSON
// object, and then leaves `authoredActive` untouched; other problems are reported and the build
// goes on. `into` fills an object that already exists instead of creating one, as Load does for
// templates it has registered.
GameObject* BuildNode(BuildState& state, const nlohmann::json& node, Transform* parent,
                      const std::string& path, bool isRoot, bool asTemplate, bool& authoredActive,
                      GameObject* into = nullptr) {
  LoadContext& ctx = state.context;
  ctx.objectPath = path;
  if (!node.is_object()) {
    ctx.Error("", "an object must be a JSON object");
    return nullptr;
  }
  for (auto it = node.begin(); it != node.end(); ++it) {
    if (std::find(std::begin(kObjectKeys), std::end(kObjectKeys), it.key()) ==
        std::end(kObjectKeys)) {
      ctx.Error(it.key(), "unknown object field");
    }
  }
  std::string name = "GameObject";
  if (auto it = node.find("name"); it != node.end()) {
    if (it->is_string()) {
      name = it->get<std::string>();
    } else {
      ctx.Error("name", "expects a text");
    }
  }
  // Only a root can become a template object; the recursion passes false for its children, which
  // are created under their parent in the ordinary way.
  GameObject* go = into                   ? into
                   : isRoot && asTemplate ? state.world.CreateTemplateObject(name)
                                          : state.world.CreateObject(name, parent);
  bool active = true;
  if (auto it = node.find("active"); it != node.end()) {
    if (it->is_boolean()) {
      active = it->get<bool>();
    } else {
      ctx.Error("active", "expects true or false");
    }
  }
  // Roots stay inactive while they are built, so no hook runs on a half-built hierarchy.
  authoredActive = active;
  // Children and template roots take their flag at once. For other roots the caller applies
  // `authoredActive` after ResolveRefs.
  go->SetActive(isRoot && !asTemplate ? false : active);
  if (auto it = node.find("tag"); it != node.end()) {
    if (it->is_string()) {
      go->SetTag(it->get<std::string>());
    } else {
      ctx.Error("tag", "expects a text");
    }
  }
  // Both a name and a number must stay readable, because WriteNode falls back to the number when a
  // layer has no name.
  if (auto it = node.find("layer"); it != node.end()) {
    if (it->is_string()) {
      int layer = state.world.layers().NameToLayer(it->get_ref<const std::string&>());
      if (layer < 0) {
        ctx.Error("layer", "unknown layer '" + it->get<std::string>() + "'");
      } else {
        go->SetLayer(layer);
      }
    } else if (it->is_number_integer() && it->get<int>() >= 0 &&
               it->get<int>() < LayerTable::kCount) {
      go->SetLayer(it->get<int>());
    } else {
      ctx.Error("layer", "expects a layer name");
    }
  }
  // From a template's root downwards, references start at that object. The outer base comes back
  // once the subtree is built, so the siblings that follow are not resolved inside it.
  GameObject* savedBase = ctx.base;
  if (node.contains(kTemplateRootKey)) ctx.base = go;
  Archive objectFields = Archive::Reader(node, ctx, "");
  // Starts from the transform's present values, so whatever the reader leaves alone is written
  // back unchanged.
  Vec3 position = go->transform().localPosition();
  Vec3 scale = go->transform().localScale();
  float rotation = go->transform().localRotation();
  objectFields.Field("position", position);
  objectFields.Field("rotation", rotation);
  objectFields.Field("scale", scale);
  go->transform().SetLocalPosition(position);
  go->transform().SetLocalRotation(rotation);
  go->transform().SetLocalScale(scale);

  if (auto it = node.find("components"); it != node.end()) {
    if (!it->is_array()) {
      ctx.Error("components", "expects a list");
    } else {
      for (const auto& entry : *it) {
        ctx.objectPath = path;
        // The order of the tests matters: a const JSON object must not be indexed with a missing
        // key, so contains comes first. A bad entry is skipped and the remaining components are
        // still built.
        if (!entry.is_object() || !entry.contains("type") || !entry["type"].is_string()) {
          ctx.Error("components", "each component needs a \"type\"");
          continue;
        }
        const std::string& typeName = entry["type"].get_ref<const std::string&>();
        const TypeInfo* type = TypeRegistry::Find(typeName);
        // IsA guards the static_cast below, and a type without a create function cannot be made
        // from content.
        if (!type || !type->IsA(Component::StaticType()) || !type->create) {
          ctx.Error("", "unknown component type '" + typeName + "'");
          continue;
        }
        std::unique_ptr<Component> component(static_cast<Component*>(type->create()));
        Archive fields = Archive::Reader(entry, ctx, typeName);
        component->Fields(fields);
        // Has to follow Fields, which shows the archive the keys this component type knows.
        fields.CheckUnknownFields();
        go->AttachComponent(std::move(component), false);
      }
    }
  }
  if (auto it = node.find("children"); it != node.end()) {
    if (!it->is_array()) {
      ctx.Error("children", "expects a list");
    } else {
      for (const auto& child : *it) {
        // Looks ahead at the child's name, with the same fallback as above, only to form its path:
        // a child "Barrel" under "Tank/Turret" gets "Tank/Turret/Barrel".
        std::string childName =
            child.is_object() && child.contains("name") && child["name"].is_string()
                ? child["name"].get<std::string>()
                : std::string("GameObject");
        bool ignored;
        BuildNode(state, child, &go->transform(), path.empty() ? childName : path + "/" + childName,
                  false, false, ignored);
      }
    }
  }
  ctx.base = savedBase;
  return go;
}

// "" and "." name the root itself.
GameObject* FindBelow(GameObject* root, std::string_view path) {
  if (path.empty() || path == ".") return root;
  Transform* t = root->transform().Find(path);
  return t ? t->gameObject() : nullptr;
}

// Resolves object paths: inside a template or copy they start at `relativeRoot`; in a scene the
// first name is a scene root.
void ResolveRefs(LoadContext& ctx, const std::vector<GameObject*>& sceneRoots,
                 GameObject* relativeRoot) {
  for (const auto& ref : ctx.pendingRefs) {
    // A reference read inside a template instance tries that instance first, then the root of the
    // whole build if there is one. Scene builds pass no `relativeRoot`, so there an instance can
    // also reach other objects of the scene by a path from a scene root.
    GameObject* target = ref.base ? FindBelow(ref.base, ref.path) : nullptr;
    if (!target && relativeRoot) target = FindBelow(relativeRoot, ref.path);
    if (!target && !relativeRoot) {
      std::string_view path = ref.path;
      size_t slash = path.find('/');
      // For "Tank/Turret/Barrel" the slash is at 4: the root named "Tank" is sought, then
      // "Turret/Barrel" below it. Without a slash the root itself is the target. The first root of
      // that name decides, even if nothing is found below it. Roots that failed to build are null
      // and are passed over.
      for (GameObject* root : sceneRoots) {
        if (root && root->name() == path.substr(0, slash)) {
          target = slash == std::string_view::npos ? root : FindBelow(root, path.substr(slash + 1));
          break;
        }
      }
    }
    // The context still holds the path of an object built earlier, which need not own this
    // reference, so it is blanked while a message may be written.
    std::string savedPath = std::move(ctx.objectPath);
    ctx.objectPath.clear();
    if (!target) {
      ctx.Error(ref.where, "no object at path '" + ref.path + "'");
    } else if (ref.componentType) {
      Component* c = target->GetComponent(*ref.componentType);
      if (c) {
        // Writes through the address noted when the field was read, so the owner of that field
        // must still exist when references are resolved.
        ref.assign(ref.target, c);
      } else {
        ctx.Error(ref.where, "the object at '" + ref.path + "' has no " +
                                 std::string(ref.componentType->name));
      }
    } else {
      ref.assign(ref.target, target);
    }
    ctx.objectPath = std::move(savedPath);
  }
  ctx.pendingRefs.clear();
}

// The counterpart of BuildNode: it writes the object's present state under the keys BuildNode
// reads, so a copy shows changes made in play. A field added to one must be added to the other.
nlohmann::json WriteNode(const GameObject& go, SaveContext& save) {
  nlohmann::json node;
  node["name"] = go.name();
  node["tag"] = go.tag();
  const std::string& layerName = go.world().layers().Name(go.layer());
  if (layerName.empty()) {
    node["layer"] = go.layer();
  } else {
    node["layer"] = layerName;
  }
  node["active"] = go.activeSelf();
  const Transform& t = go.transform();
  node["position"] = {t.localPosition().x, t.localPosition().y, t.localPosition().z};
  node["rotation"] = t.localRotation();
  node["scale"] = {t.localScale().x, t.localScale().y, t.localScale().z};
  nlohmann::json components = nlohmann::json::array();
  for (const auto& c : go.components()) {
    // Components and children waiting to be destroyed are left out, or the copy would bring them
    // back.
    if (c->destroyQueued()) continue;
    nlohmann::json entry = nlohmann::json::object();
    entry["type"] = std::string(c->GetType().name);
    Archive fields = Archive::Writer(entry, save);
    c->Fields(fields);
    components.push_back(std::move(entry));
  }
  node["components"] = std::move(components);
  nlohmann::json children = nlohmann::json::array();
  for (const Transform* child : t.children()) {
    if (!child->gameObject()->destroyQueued())
      children.push_back(WriteNode(*child->gameObject(), save));
  }
  node["children"] = std::move(children);
  return node;
}

// True when the node or one below it is a template instance.
bool HasTemplate(const nlohmann::json& node) {
  if (!node.is_object()) return false;
  if (node.contains("template")) return true;
  // Only "children" is searched; a "template" key inside a component does not count.
  auto children = node.find("children");
  if (children == node.end() || !children->is_array()) return false;
  for (const auto& child : *children) {
    if (HasTemplate(child)) return true;
  }
  return false;
}

}  // namespace

Content& Content::Instance() {
  static Content content;
  return content;
}

// Also deletes the data assets the database owns. AssetRef holds a plain pointer, so nothing may
// use a reference to one of them afterwards. Template objects belong to the world and are not
// destroyed here.
void Content::Clear() {
  templates_.clear();
  writtenTemplates_.clear();
  scenes_.clear();
  sceneFiles_.clear();
  Assets().Clear();
}

// Returns a copy of the node with its templates expanded, the node's own fields laid over the
// template's. The stored JSON is not changed. Problems go to `errors` and some node is still
// returned, so the build can continue and find more. Callers start with depth 0.
nlohmann::json Content::MergeTemplate(const nlohmann::json& node, std::vector<std::string>& errors,
                                      const std::string& file, int depth) const {
  if (!node.is_object()) return node;
  if (!node.contains("template")) {
    // Instances may sit anywhere below a plain object.
    nlohmann::json copy = node;
    if (depth <= kMaxTemplateDepth && copy.contains("children") && copy["children"].is_array()) {
      for (auto& child : copy["children"]) {
        // Children without an instance stay as they were copied, which saves walking and copying
        // them again.
        if (HasTemplate(child)) child = MergeTemplate(child, errors, file, depth + 1);
      }
    }
    return copy;
  }
  const auto& nameNode = node["template"];
  if (!nameNode.is_string()) {
    errors.push_back(file + ": \"template\" expects a template name");
    return node;
  }
  auto it = templates_.find(nameNode.get<std::string>());
  if (it == templates_.end()) {
    errors.push_back(file + ": no template named '" + nameNode.get<std::string>() + "'");
    // A bare object keeps the place and name in the tree; the node's other fields are dropped.
    return nlohmann::json::object({{"name", node.value("name", std::string("GameObject"))}});
  }
  // Ends a template that includes itself: such a chain is expanded at depths 0 to 16, and at 17
  // the template's JSON comes back unexpanded.
  if (depth > kMaxTemplateDepth) {
    errors.push_back(file + ": templates nest too deeply (a template includes itself?)");
    return it->second;
  }
  // The template may be based on another one, so it is expanded first and the node's fields then
  // win over the whole chain.
  nlohmann::json merged = MergeTemplate(it->second, errors, file, depth + 1);
  for (auto field = node.begin(); field != node.end(); ++field) {
    const std::string& key = field.key();
    if (key == "template") continue;
    // Indexing adds a null entry when the template has no such list. Null is not an array, so the
    // last branch then stores the node's list whole.
    if (key == "components" && field->is_array() && merged["components"].is_array()) {
      // A component of a type the template has overrides its fields; others are added.
      for (const auto& entry : *field) {
        // Finds the first component of the same type, which may be one added by an earlier entry
        // of this node. An entry without a type matches nothing, is added, and is reported by
        // BuildNode.
        auto same = std::find_if(
            merged["components"].begin(), merged["components"].end(), [&](const nlohmann::json& c) {
              return entry.contains("type") && c.value("type", "") == entry["type"];
            });
        if (same == merged["components"].end()) {
          merged["components"].push_back(entry);
        } else {
          // Replaces the values named in the entry and keeps the rest: {"type": "Light", "range":
          // 5, "color": 1} updated with {"type": "Light", "range": 8} gives range 8 and color 1. A
          // nested object is replaced whole, not merged.
          same->update(entry);
        }
      }
    } else if (key == "children" && field->is_array() && merged["children"].is_array()) {
      // The node's children follow the template's. They are not matched by name, so a list here
      // adds children and does not alter those of the template.
      for (const auto& child : *field) merged["children"].push_back(child);
    } else {
      merged[key] = *field;
    }
  }
  if (merged.contains("children") && merged["children"].is_array()) {
    // Runs after the lists are joined, so instances among the node's own children are expanded
    // too.
    for (auto& child : merged["children"]) child = MergeTemplate(child, errors, file, depth + 1);
  }
  merged[kTemplateRootKey] = true;
  return merged;
}

// Builds one root and links its references. The root comes back inactive, so the caller can place
// it before applying `authoredActive`. Null means the node was not a JSON object.
GameObject* Content::BuildObject(World& world, const nlohmann::json& node, Transform* parent,
                                 const std::string& file, std::vector<std::string>& errors,
                                 bool& authoredActive) {
  // Copies of written objects hold no template instances, so they are read in place.
  nlohmann::json merged;
  // The assignment yields an lvalue, so both choices bind by reference and the plain case copies
  // nothing. `merged` is declared outside because `source` may refer to it until the build ends.
  const nlohmann::json& source =
      HasTemplate(node) ? (merged = MergeTemplate(node, errors, file, 0)) : node;
  BuildState state{world, LoadContext(file, &errors)};
  std::string name = source.is_object() ? source.value("name", std::string("GameObject"))
                                        : std::string("GameObject");
  GameObject* root = BuildNode(state, source, parent, name, true, false, authoredActive);
  // With the new root as `relativeRoot`, paths are looked up inside the copy and not among scene
  // roots.
  ResolveRefs(state.context, {}, root);
  return root;
}

// For anything but a template's root the result is `scratch_`, which the next such call
// overwrites, so it must not be kept. BuildObject reads it in place; that works because the copy's
// root is inactive and no hook can start another copy midway.
const nlohmann::json& Content::WrittenForm(const GameObject& original) {
  // Templates do not change at run time, so their written form is kept for the next copy.
  if (original.world().IsTemplate(&original) && !original.transform().parent()) {
    // The generation is part of the key, so a later object in the same slot does not get the form
    // of an earlier one. A new entry is empty until it is filled below.
    auto [it, added] = writtenTemplates_.try_emplace(
        std::make_pair(original.handleSlot(), original.handleGeneration()));
    if (added) it->second = WriteObject(original);
    return it->second;
  }
  scratch_ = WriteObject(original);
  return scratch_;
}

nlohmann::json Content::WriteObject(const GameObject& root) const {
  SaveContext save{&root.transform()};
  return WriteNode(root, save);
}

// Returns the problems found; an empty list means the content loaded. Names are registered before
// fields are read, so the order of files does not matter for them. Clear must run before a second
// Load, or names still registered are reported as duplicates.
std::vector<std::string> Content::Load(World& world, const fs::path& contentDir) {
  std::vector<std::string> errors;
  folder_ = contentDir;
  if (!fs::is_directory(contentDir)) {
    errors.push_back(contentDir.string() + ": the content folder does not exist");
    return errors;
  }

  // Data assets are made first (fields later), so templates and assets may name each other.
  struct PendingAsset {
    fs::path file;
    nlohmann::json json;
    // Owned by the AssetDatabase; used here to fill the asset in the later pass.
    DataAsset* asset;
  };
  std::vector<PendingAsset> assets;
  for (const fs::path& file : JsonFilesIn(contentDir / "data", true)) {
    nlohmann::json json;
    if (!ReadJsonFile(file, file.string(), json, errors)) continue;
    if (!json.is_object() || !json.contains("type") || !json["type"].is_string()) {
      errors.push_back(file.string() + ": a data asset needs a \"type\"");
      continue;
    }
    const std::string& typeName = json["type"].get_ref<const std::string&>();
    const TypeInfo* type = TypeRegistry::Find(typeName);
    if (!type || !type->IsA(DataAsset::StaticType()) || !type->create) {
      errors.push_back(file.string() + ": unknown data asset type '" + typeName + "'");
      continue;
    }
    std::unique_ptr<DataAsset> asset(static_cast<DataAsset*>(type->create()));
    std::string name = file.stem().string();
    asset->SetName(name);
    // Taken before the move empties `asset`. If the name is taken, Add destroys the new asset on
    // return, so `raw` is used only after success.
    DataAsset* raw = asset.get();
    // Filed under the base type, so data assets of different types share one set of names.
    if (!Assets().Add<DataAsset>(name, std::move(asset))) {
      errors.push_back(file.string() + ": another data asset is already named '" + name + "'");
      continue;
    }
    assets.push_back({file, std::move(json), raw});
  }

  std::vector<std::pair<fs::path, GameObject*>> templateRoots;
  for (const fs::path& file : JsonFilesIn(contentDir / "templates", true)) {
    nlohmann::json json;
    if (!ReadJsonFile(file, file.string(), json, errors)) continue;
    std::string name = file.stem().string();
    if (!templates_.emplace(name, json).second) {
      errors.push_back(file.string() + ": another template is already named '" + name + "'");
      continue;
    }
    // Registered now, filled below, so templates can refer to each other by name.
    GameObject* root = world.CreateTemplateObject(name);
    Assets().AddUnowned<GameObject>(name, root);
    templateRoots.emplace_back(file, root);
  }

  for (PendingAsset& p : assets) {
    LoadContext ctx(p.file.string(), &errors);
    Archive fields = Archive::Reader(p.json, ctx, "");
    p.asset->Fields(fields);
    fields.CheckUnknownFields();
    // A data asset has no object at which a path could start, so its references are reported and
    // not resolved.
    if (!ctx.pendingRefs.empty()) {
      errors.push_back(p.file.string() + ": data assets cannot refer to scene objects");
    }
  }

  for (auto& [file, root] : templateRoots) {
    std::string name = file.stem().string();
    // Merged only now, when the JSON of the other templates is stored, because a template may be
    // based on one from a later file.
    nlohmann::json merged = MergeTemplate(templates_[name], errors, file.string(), 0);
    merged["name"] = name;  // a template's object is named like its file
    BuildState state{world, LoadContext(file.string(), &errors)};
    bool active = true;
    // Fills the object registered above instead of making a new one, so pointers already obtained
    // from the database stay good.
    BuildNode(state, merged, nullptr, name, true, true, active, root);
    ResolveRefs(state.context, {}, root);
  }
  // Waits until data assets and templates are filled, so one asset's OnLoaded can read another.
  for (PendingAsset& p : assets) p.asset->OnLoaded();

  for (const fs::path& file : JsonFilesIn(contentDir / "scenes", true)) {
    nlohmann::json json;
    if (!ReadJsonFile(file, file.string(), json, errors)) continue;
    std::string name = file.stem().string();
    if (!json.is_object() || !json.contains("objects") || !json["objects"].is_array()) {
      errors.push_back(file.string() + ": a scene needs a list \"objects\"");
      continue;
    }
    scenes_[name] = std::move(json);
    sceneFiles_[name] = file.string();
  }
  // Scenes are built once without hooks, so their problems stop the start too.
  for (const auto& [name, json] : scenes_) {
    BuildState state{world, LoadContext(sceneFiles_[name], &errors)};
    std::vector<GameObject*> roots;
    for (const auto& node : json["objects"]) {
      nlohmann::json merged = MergeTemplate(node, errors, sceneFiles_[name], 0);
      bool active = true;
      std::string rootName = merged.value("name", std::string("GameObject"));
      // The trial makes its roots template objects, although a scene is not a template, to keep
      // hooks from running.
      roots.push_back(BuildNode(state, merged, nullptr, rootName, true, true, active));
    }
    ResolveRefs(state.context, roots, nullptr);
    for (GameObject* root : roots) {
      if (root) root->Destroy();
    }
  }
  // Destroy only queues the trial objects; this removes them before Load returns.
  world.FlushEndOfFrame();
  return errors;
}

bool Content::HasScene(std::string_view name) const { return scenes_.find(name) != scenes_.end(); }

std::vector<std::string> Content::SceneNames() const {
  std::vector<std::string> names;
  for (const auto& [name, json] : scenes_) names.push_back(name);
  return names;
}

// Returns false for an unknown scene or after any error, but objects that could be built stay in
// the world and are activated. Objects already in the world are not removed here.
bool Content::BuildScene(World& world, std::string_view name) {
  auto it = scenes_.find(name);
  if (it == scenes_.end()) {
    Log::Errorf("There is no scene named '{}'", name);
    return false;
  }
  std::vector<std::string> errors;
  const std::string& file = sceneFiles_[std::string(name)];
  BuildState state{world, LoadContext(file, &errors)};
  std::vector<GameObject*> roots;
  // Runs parallel to `roots`, so an entry is pushed even when BuildNode returned null.
  std::vector<bool> active;
  for (const auto& node : it->second["objects"]) {
    nlohmann::json merged = MergeTemplate(node, errors, file, 0);
    bool authored = true;
    std::string rootName = merged.value("name", std::string("GameObject"));
    roots.push_back(BuildNode(state, merged, nullptr, rootName, true, false, authored));
    active.push_back(authored);
  }
  ResolveRefs(state.context, roots, nullptr);
  for (const std::string& e : errors) Log::Error(e);
  // Activation waits until the whole scene is built and linked, so hooks of the first root can
  // already reach the last one.
  for (size_t i = 0; i < roots.size(); ++i) {
    if (roots[i]) roots[i]->SetActive(active[i]);
  }
  return errors.empty();
}

namespace {
// Errors are logged and the copy is still returned if a root could be built. Without a position or
// rotation it keeps the original's local values, now relative to `parent`.
GameObject* Copy(const GameObject& original, Transform* parent, const Vec3* position,
                 const float* rotation) {
  Content& content = Content::Instance();
  std::vector<std::string> errors;
  bool active = true;
  // No file stands behind a copy, so messages name the original instead.
  GameObject* copy = content.BuildObject(original.world(), content.WrittenForm(original), parent,
                                         "copy of " + original.name(), errors, active);
  for (const std::string& e : errors) Log::Error(e);
  if (!copy) return nullptr;
  // Placed while still inactive, so hooks started by SetActive see the final position and
  // rotation.
  if (position) copy->transform().SetPosition(*position);
  if (rotation) copy->transform().SetRotation(*rotation);
  copy->SetActive(active);
  return copy;
}
}  // namespace

GameObject* Instantiate(const GameObject& original, Transform* parent) {
  return Copy(original, parent, nullptr, nullptr);
}

GameObject* Instantiate(const GameObject& original, Transform* parent, Vec3 position,
                        float rotation) {
  return Copy(original, parent, &position, &rotation);
}

}  // namespace engine
