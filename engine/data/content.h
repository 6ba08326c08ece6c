#pragma once

#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/vector.h"

namespace engine {

class World;
class GameObject;
class Transform;

// The authored content under content/: object templates, data assets and scenes (formats in
// docs/ARCHITECTURE.md). Loading checks everything, scenes included, and reports every problem.
class Content {
 public:
  static Content& Instance();

  // Loads data assets and templates and checks every scene. Returns the problems found, each
  // naming file, object path and field; the game must not start when there are any.
  std::vector<std::string> Load(World& world, const std::filesystem::path& contentDir);
  // Forgets everything loaded (tests load their own content).
  void Clear();

  // Builds the named scene into the world (the world's scene builder).
  bool BuildScene(World& world, std::string_view name);
  bool HasScene(std::string_view name) const;
  std::vector<std::string> SceneNames() const;
  const std::filesystem::path& folder() const { return folder_; }

  // Builds one object hierarchy from its JSON form; `errors` receives problems. The root stays
  // inactive until the caller activates it with SetActive(authoredActive).
  GameObject* BuildObject(World& world, const nlohmann::json& node, Transform* parent,
                          const std::string& file, std::vector<std::string>& errors,
                          bool& authoredActive);
  // The written form of an object, kept for templates.
  const nlohmann::json& WrittenForm(const GameObject& original);
  // The JSON form of an object hierarchy (references inside it are written as relative paths).
  nlohmann::json WriteObject(const GameObject& root) const;

 private:
  nlohmann::json MergeTemplate(const nlohmann::json& node, std::vector<std::string>& errors,
                               const std::string& file, int depth) const;

  std::filesystem::path folder_;
  std::map<std::string, nlohmann::json, std::less<>> templates_;
  std::map<std::string, nlohmann::json, std::less<>> scenes_;
  std::map<std::string, std::string, std::less<>> sceneFiles_;
  // By handle slot and generation, so a template made where a destroyed one lived is not confused
  // with it.
  std::map<std::pair<uint32_t, uint32_t>, nlohmann::json> writtenTemplates_;
  nlohmann::json scratch_;
};

// Copies a template or a scene object through its authored fields. The copy is named like the
// original; when the original is active its Awake and OnEnable run inside this call.
GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr);
GameObject* Instantiate(const GameObject& original, Transform* parent, Vec3 position,
                        float rotation);

}  // namespace engine
