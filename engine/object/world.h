#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/object/game_object.h"
#include "engine/object/layers.h"
#include "engine/object/signal.h"
#include "engine/time/delayed_calls.h"
#include "engine/time/routine.h"

namespace engine {

// A subsystem driven by the frame loop (physics, rendering, input, audio, tweens). Each hook runs
// once per frame (FixedStep once per physics step) at the point named in docs/ARCHITECTURE.md.
class EngineSystem {
 public:
  virtual ~EngineSystem() = default;
  virtual void BeginFrame() {}
  virtual void FixedStep() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void Render() {}
  virtual void EndFrame() {}
  // Before the current scene's objects are torn down by a scene load or at shutdown.
  virtual void OnSceneUnloading() {}
};

struct WorldConfig {
  bool headless = true;
  float fixedDeltaTime = 0.02f;
  // Most physics steps one frame may run; the rest of a long frame is dropped.
  int maxStepsPerFrame = 8;
  // Longest scaled frame step, so a stall does not fast-forward the game.
  float maxDeltaTime = 1.0f / 3.0f;
};

// Progress of a scene load started with LoadSceneAsync.
struct SceneLoadOperation {
  std::string sceneName;
  float progress = 0;
  bool isDone = false;
};

// Builds a scene's objects by name; returns false (after logging why) when there is none.
using SceneBuilder = std::function<bool(class World&, std::string_view sceneName)>;

// The engine's one world: owns every scene object, runs the lifecycle and the frame loop.
class World {
 public:
  explicit World(WorldConfig config = {});
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  static World& Current();
  static bool HasCurrent();
  // The current world's layers (content reading layer names uses them); with no world, a table
  // that names only "Default".
  static const LayerTable& CurrentLayers();

  const WorldConfig& config() const { return config_; }
  bool headless() const { return config_.headless; }
  LayerTable& layers() { return layers_; }
  RoutineScheduler& routines() { return routines_; }
  DelayedCalls& delayedCalls() { return delayedCalls_; }

  // A new, active object at the scene root or under parent.
  GameObject* CreateObject(std::string name, Transform* parent = nullptr);
  // A template object: never updated, never found by scene queries, kept across scene loads.
  GameObject* CreateTemplateObject(std::string name);
  bool IsTemplate(const GameObject* go) const;
  // Keeps a root object (and its children) alive across scene loads.
  void DontDestroyOnLoad(GameObject* go);

  // Scene-wide lookups over active scene objects (templates excluded).
  GameObject* FindWithTag(std::string_view tag) const;
  void FindAllWithTag(std::string_view tag, std::vector<GameObject*>& out) const;
  GameObject* Find(std::string_view name) const;
  template <class T>
  T* FindFirstOfType(bool includeInactive = false) const {
    return static_cast<T*>(FindFirstOfType(T::StaticType(), includeInactive));
  }
  Component* FindFirstOfType(const TypeInfo& type, bool includeInactive) const;
  template <class T>
  void FindAllOfType(std::vector<T*>& out, bool includeInactive = false) const {
    ForEachOfType(T::StaticType(), includeInactive,
                  [&](Component* c) { out.push_back(static_cast<T*>(c)); });
  }
  void ForEachOfType(const TypeInfo& type, bool includeInactive,
                     const std::function<void(Component*)>& fn) const;
  // Scene roots in creation order (templates excluded).
  const std::vector<GameObject*>& roots() const { return roots_; }
  int objectCount() const { return static_cast<int>(objects_.size()); }
  // Moves whenever a component joins or leaves any object: a system that keeps what objects'
  // components hear (visibility, contacts) reads the objects again only then.
  uint64_t componentChanges() const { return componentChanges_; }

  // Systems, looked up by type.
  template <class T>
  T* AddSystem(std::unique_ptr<T> system) {
    T* raw = system.get();
    systems_.push_back({std::type_index(typeid(T)), std::move(system)});
    return raw;
  }
  template <class T>
  T* GetSystem() const {
    for (const auto& s : systems_) {
      if (s.type == std::type_index(typeid(T))) return static_cast<T*>(s.system.get());
    }
    return nullptr;
  }

  // Scenes. Loading replaces every non-persistent object at the end of the frame.
  void SetSceneBuilder(SceneBuilder builder) { sceneBuilder_ = std::move(builder); }
  void LoadScene(std::string_view name);
  std::shared_ptr<SceneLoadOperation> LoadSceneAsync(std::string_view name);
  const std::string& activeSceneName() const { return activeScene_; }
  // Raised before the scene's objects are torn down, and after a new scene has been built.
  Signal<>& sceneUnloading() { return sceneUnloading_; }
  Signal<const std::string&>& activeSceneChanged() { return activeSceneChanged_; }

  // One whole frame: events, physics steps, updates, routines, rendering, end of frame.
  void RunFrame(float realDeltaSeconds, double realNowSeconds);
  // Ends the frame loop after this frame, telling every component the application quits.
  void Quit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }
  // Runs OnApplicationQuit on every component (once).
  void NotifyApplicationQuit();
  // Tells every awoken component that the application goes to the background or comes back.
  void NotifyApplicationPause(bool paused);

  // Lifecycle plumbing used by GameObject and Component.
  void Activate(GameObject* root);
  void Deactivate(GameObject* root);
  void EnableComponent(Component* c);
  void DisableComponent(Component* c);
  void QueueDestroy(GameObject* go);
  void QueueDestroy(Component* c);
  void OnObjectReparented(GameObject* go);
  // Runs the pending Start hooks (also called by tests that step by hand).
  void RunPendingStarts();
  // Destroys what was queued for destruction and performs a pending scene load.
  void FlushEndOfFrame();

 private:
  friend class GameObject;  // counts the components it attaches

  void ForEachAwokenComponent(const std::function<void(Component&)>& call);
  class UpdateList {
   public:
    explicit UpdateList(int phase) : phase_(phase) {}
    void Add(Component* c);
    void Remove(Component* c);
    template <class Fn>
    void Run(Fn&& fn);
    void Compact();

   private:
    struct Bucket {
      int order;
      std::vector<Component*> items;
      int holes = 0;
    };
    Bucket& BucketFor(int order);
    void CompactBucket(Bucket& b);
    int phase_;
    std::vector<Bucket> buckets_;
    bool running_ = false;
  };

  void Register(GameObject* go);
  // Stable by execution order, in O(n log n) and without allocating once the scratch has grown.
  void SortByExecutionOrder(std::vector<Component*>& list);
  void DestroyNow(GameObject* go);
  void DestroyComponentNow(Component* c);
  void UnloadScene();
  void PerformSceneLoad();
  void RemoveRoot(GameObject* go);

  WorldConfig config_;
  LayerTable layers_;
  RoutineScheduler routines_;
  DelayedCalls delayedCalls_;
  std::vector<std::unique_ptr<GameObject>> objects_;  // roots own nothing; the world owns all
  std::vector<GameObject*> roots_;
  std::vector<GameObject*> templates_;
  UpdateList fixedUpdates_{0};
  UpdateList updates_{1};
  UpdateList lateUpdates_{2};
  std::vector<Component*> startQueue_;
  std::vector<Component*> startBatch_;
  struct SortKey {
    int order;
    uint32_t position;
    Component* component;
  };
  std::vector<SortKey> sortKeys_;
  std::vector<Ref<GameObject>> destroyQueue_;
  std::vector<Ref<GameObject>> destroyBatch_;
  std::vector<Ref<Component>> componentDestroyQueue_;
  // Scratch lists for (possibly nested) activations, reused so pool takes allocate nothing.
  std::deque<std::vector<Component*>> activationScratch_;  // deque: growing keeps references
  int activationDepth_ = 0;
  struct SystemEntry {
    std::type_index type;
    std::unique_ptr<EngineSystem> system;
  };
  std::vector<SystemEntry> systems_;
  SceneBuilder sceneBuilder_;
  std::string activeScene_;
  std::string pendingScene_;
  std::shared_ptr<SceneLoadOperation> pendingLoad_;
  int pendingLoadDelay_ = 0;
  Signal<> sceneUnloading_;
  Signal<const std::string&> activeSceneChanged_;
  uint64_t componentChanges_ = 0;
  double fixedAccumulator_ = 0;
  bool quitRequested_ = false;
  bool quitNotified_ = false;
  World* previous_;
};

}  // namespace engine
