/*
 * Owns every scene object and drives its components' hooks through a frame. Activation collects a
 * subtree's components, wakes them and enables them; enabling puts each into the update lists its
 * type needs and, until it has started, into the start queue. RunFrame empties that queue before
 * each pass that could call a new component, since the lists skip whatever has not started. Queued
 * destruction and scene loads wait for FlushEndOfFrame, after the systems have ended their frame.
 * Hooks may re-enter much of this, so lists are walked by index, swapped out or copied first.
 */
#include "engine/object/world.h"

#include <algorithm>

#include "engine/log/log.h"
#include "engine/object/prefetch.h"
#include "engine/time/time.h"

namespace engine {

namespace {
// Each World remembers the one it replaced and restores it on destruction, so nested worlds must
// end in reverse order of construction.
World* currentWorld = nullptr;

// Parent before children, siblings in order. The children vectors are iterated live, so fn must
// not add or remove siblings of the object it is given or of that object's ancestors.
template <class Fn>
void VisitSubtree(GameObject* go, Fn&& fn) {
  fn(go);
  for (Transform* child : go->transform().children()) VisitSubtree(child->gameObject(), fn);
}
}  // namespace

// ---- update lists ----

constexpr size_t kPrefetchAhead = 8;

// Keeps the buckets in ascending order. With orders -10, 0 and 50, asking for 20 stops at 50 and
// inserts before it. The reference holds only until the next insertion.
World::UpdateList::Bucket& World::UpdateList::BucketFor(int order) {
  auto it = std::lower_bound(buckets_.begin(), buckets_.end(), order,
                             [](const Bucket& b, int o) { return b.order < o; });
  if (it == buckets_.end() || it->order != order) {
    it = buckets_.insert(it, Bucket{order, {}, 0});
    it->items.reserve(64);
  }
  return *it;
}

// The component must not be in this list already. Its slot remembers the index, so Remove needs no
// search.
void World::UpdateList::Add(Component* c) {
  Bucket& b = BucketFor(c->GetType().executionOrder);
  c->updateSlots()[phase_] = static_cast<int>(b.items.size());
  b.items.push_back(c);
}

// Leaves a hole instead of erasing, so other components' slots and the index of a pass in progress
// stay right. A slot below zero means not listed, which lets DisableComponent call this for all
// three lists.
void World::UpdateList::Remove(Component* c) {
  int& slot = c->updateSlots()[phase_];
  if (slot < 0) return;
  Bucket& b = BucketFor(c->GetType().executionOrder);
  b.items[slot] = nullptr;
  ++b.holes;
  slot = -1;
  if (!running_) CompactBucket(b);
}

template <class Fn>
void World::UpdateList::Run(Fn&& fn) {
  running_ = true;
  for (size_t bi = 0; bi < buckets_.size(); ++bi) {
    // Fixed before the bucket's pass: with 5 items, one that a hook adds at index 5 waits for the
    // next pass. The vector cannot shrink meanwhile, because compaction is refused while running_
    // is set.
    size_t count = buckets_[bi].items.size();
    for (size_t i = 0; i < count; ++i) {
      // Fetched again each turn, since a hook may enable a component that needs a new bucket, and
      // that insertion can reallocate buckets_.
      const std::vector<Component*>& items = buckets_[bi].items;
      // Components lie all over the heap and each hook first waits for its component and then
      // for its object (most read the transform); asking for components well ahead, and for the
      // objects of those halfway there (whose components have come by then), overlaps the waits.
      if (i + kPrefetchAhead < items.size() && items[i + kPrefetchAhead]) {
        Prefetch(items[i + kPrefetchAhead]);
      }
      if (i + kPrefetchAhead / 2 < items.size() && items[i + kPrefetchAhead / 2]) {
        Prefetch(items[i + kPrefetchAhead / 2]->gameObject());
      }
      Component* c = items[i];
      if (c && c->started_) fn(c);
    }
  }
  running_ = false;
  // Must follow the clearing of running_, or Compact would return at once and the holes left
  // during the pass would stay.
  Compact();
}

void World::UpdateList::Compact() {
  if (running_) return;
  for (Bucket& b : buckets_) CompactBucket(b);
}

// With 100 slots, 24 holes are left alone (96 < 100), while 25 are closed and 75 slots remain.
void World::UpdateList::CompactBucket(Bucket& b) {
  // A hole costs a null test per pass, closing them rewrites every slot kept; so a bucket closes
  // its holes once they make up a quarter of it (pools switch thousands of objects off a frame).
  if (b.holes == 0 || b.holes * 4 < static_cast<int>(b.items.size())) return;
  // Survivors slide down in order, so components of equal order still run as they were enabled.
  // Each one moved gets its new slot, which Remove relies on.
  size_t out = 0;
  for (size_t i = 0; i < b.items.size(); ++i) {
    Component* c = b.items[i];
    if (!c) continue;
    if (out != i) {
      c->updateSlots()[phase_] = static_cast<int>(out);
      b.items[out] = c;
    }
    ++out;
  }
  b.items.resize(out);
  b.holes = 0;
}

// ---- world ----

World::World(WorldConfig config) : config_(config), previous_(currentWorld) {
  currentWorld = this;
  Time::Reset(config_.fixedDeltaTime);
  objects_.reserve(1024);
  startQueue_.reserve(256);
  startBatch_.reserve(256);
}

// Listeners and systems hear of the unloading while the objects still exist.
World::~World() {
  sceneUnloading_.Raise();
  for (auto& s : systems_) s.system->OnSceneUnloading();
  // UnloadScene passes over persistent roots; without the flag it takes them too.
  for (auto& r : roots_) r->persistent_ = false;
  UnloadScene();
  // Walks a copy, because DestroyNow removes each template from templates_ through RemoveRoot.
  for (GameObject* t : std::vector<GameObject*>(templates_)) DestroyNow(t);
  routines_.StopEverything();
  systems_.clear();
  // Comes last, so hooks run by the teardown above still reach this world through Current().
  currentWorld = previous_;
}

// Needs a living world; ask HasCurrent() first when there may be none.
World& World::Current() { return *currentWorld; }
bool World::HasCurrent() { return currentWorld != nullptr; }

const LayerTable& World::CurrentLayers() {
  static const LayerTable defaults;
  return currentWorld ? currentWorld->layers_ : defaults;
}

// objects_ takes ownership. The stored index lets DestroyNow remove the object without a search.
void World::Register(GameObject* go) {
  go->worldIndex_ = static_cast<int>(objects_.size());
  objects_.emplace_back(go);
}

GameObject* World::CreateObject(std::string name, Transform* parent) {
  auto* go = new GameObject(*this, std::move(name));
  Register(go);
  if (parent) {
    // Linked directly, without SetParent. A new transform starts dirty, flagged as changed and
    // marked, so the parent's childrenMarked_ stays true if it was set.
    go->transform_.parent_ = parent;
    parent->children_.push_back(&go->transform_);
    go->template_ = false;
    go->activeInHierarchy_ = parent->gameObject()->activeInHierarchy_;
  } else {
    roots_.push_back(go);
    go->activeInHierarchy_ = true;
  }
  return go;
}

// Kept out of roots_, so the queries and UnloadScene never meet it. Objects created under it copy
// its inactive state.
GameObject* World::CreateTemplateObject(std::string name) {
  auto* go = new GameObject(*this, std::move(name));
  Register(go);
  go->template_ = true;
  go->activeInHierarchy_ = false;
  templates_.push_back(go);
  return go;
}

// Only the root of a template carries the flag, so the answer for a child comes from the top of
// its chain.
bool World::IsTemplate(const GameObject* go) const {
  const Transform* root = &go->transform();
  while (root->parent()) root = root->parent();
  return root->gameObject()->template_;
}

void World::DontDestroyOnLoad(GameObject* go) {
  // UnloadScene tests the flag on roots only, so the object has to become one to survive; its
  // world placement is kept.
  if (go->transform().parent()) go->transform().SetParent(nullptr, true);
  go->persistent_ = true;
}

void World::RemoveRoot(GameObject* go) {
  auto it = std::find(roots_.begin(), roots_.end(), go);
  if (it != roots_.end()) roots_.erase(it);
  auto tt = std::find(templates_.begin(), templates_.end(), go);
  if (tt != templates_.end()) templates_.erase(tt);
}

// Keeps the lists in step with the hierarchy: a parentless object is in roots_ or templates_, a
// child in neither. Both flags mean something on a root only, so they are dropped when it gains a
// parent.
void World::OnObjectReparented(GameObject* go) {
  bool isRoot = go->transform().parent() == nullptr;
  bool listed = std::find(roots_.begin(), roots_.end(), go) != roots_.end() ||
                std::find(templates_.begin(), templates_.end(), go) != templates_.end();
  if (isRoot && !listed) {
    roots_.push_back(go);
  } else if (!isRoot && listed) {
    RemoveRoot(go);
    go->template_ = false;
    go->persistent_ = false;
  }
}

// ---- lifecycle ----

void World::Activate(GameObject* root) {
  // Awake or OnEnable may activate another object and re-enter here. One buffer per nesting depth
  // keeps the inner call from clearing the batch the outer one is walking.
  if (static_cast<int>(activationScratch_.size()) <= activationDepth_) {
    activationScratch_.emplace_back().reserve(16);
  }
  std::vector<Component*>& batch = activationScratch_[activationDepth_++];
  batch.clear();
  bool mixedOrders = false;
  int firstOrder = 0;
  auto collect = [&](auto& self, GameObject* go) -> void {
    // An object switched off itself hides its whole subtree. The parents of root are not checked,
    // so the caller must know they are active.
    if (!go->activeSelf_) return;
    go->activeInHierarchy_ = true;
    for (const auto& c : go->components_) {
      if (c->destroyQueued_) continue;
      int order = c->GetType().executionOrder;
      if (batch.empty()) firstOrder = order;
      // Orders 0, 0, 5 set this at the third component; 0, 0, 0 never do, and the sort is skipped.
      mixedOrders |= order != firstOrder;
      batch.push_back(c.get());
    }
    for (Transform* child : go->transform_.children()) self(self, child->gameObject());
  };
  // The whole subtree is flagged active before the first hook runs, so an Awake already sees its
  // children as active.
  collect(collect, root);
  if (mixedOrders) SortByExecutionOrder(batch);
  for (size_t i = 0; i < batch.size(); ++i) {
    Component* c = batch[i];
    if (!c->gameObject_->activeInHierarchy_) continue;  // switched off by an earlier hook
    if (!c->awoken_) {
      c->awoken_ = true;
      c->Awake();
    }
    // Tested again because Awake may have switched the object off or enabled the component
    // already. Each component is woken and enabled before the next one wakes.
    if (c->enabled_ && !c->running_ && c->gameObject_->activeInHierarchy_) EnableComponent(c);
  }
  batch.clear();
  --activationDepth_;
}

void World::Deactivate(GameObject* root) {
  // One buffer per depth, as in Activate, since OnDisable may re-enter.
  if (static_cast<int>(activationScratch_.size()) <= activationDepth_) {
    activationScratch_.emplace_back().reserve(16);
  }
  std::vector<Component*>& batch = activationScratch_[activationDepth_++];
  batch.clear();
  auto collect = [&](auto& self, GameObject* go) -> void {
    // A branch already inactive was handled when it went dark, so its components get no second
    // OnDisable.
    if (!go->activeInHierarchy_) return;
    go->activeInHierarchy_ = false;
    for (const auto& c : go->components_) batch.push_back(c.get());
    for (Transform* child : go->transform_.children()) self(self, child->gameObject());
  };
  collect(collect, root);
  for (Component* c : batch) {
    if (c->running_) DisableComponent(c);
    // Also for components that were not running. Delayed calls are left pending here; only
    // destruction cancels them.
    routines_.StopAll(c);
  }
  batch.clear();
  --activationDepth_;
}

void World::EnableComponent(Component* c) {
  // State and lists are settled before OnEnable, so a hook that disables its own component has
  // everything in place to undo.
  c->running_ = true;
  const TypeInfo& type = c->GetType();
  if (type.hasFixedUpdate) fixedUpdates_.Add(c);
  if (type.hasUpdate) updates_.Add(c);
  if (type.hasLateUpdate) lateUpdates_.Add(c);
  // Switching off and on before the first start must not queue the component twice.
  if (!c->started_ && !c->startQueued_) {
    c->startQueued_ = true;
    startQueue_.push_back(c);
  }
  c->OnEnable();
}

// A pending start stays queued; RunPendingStarts drops it if the component is still off by then.
void World::DisableComponent(Component* c) {
  c->running_ = false;
  fixedUpdates_.Remove(c);
  updates_.Remove(c);
  lateUpdates_.Remove(c);
  c->OnDisable();
}

void World::SortByExecutionOrder(std::vector<Component*>& list) {
  // Queued starts of destroyed components are nulls; they would start nothing.
  std::erase(list, nullptr);
  auto earlier = [](const Component* a, const Component* b) {
    return a->GetType().executionOrder < b->GetType().executionOrder;
  };
  if (std::is_sorted(list.begin(), list.end(), earlier)) return;
  // Stable by the position as a second key: std::sort needs no buffer, where std::stable_sort
  // would allocate on every pool take. The keys sit in one array, so the sort reads no component.
  sortKeys_.clear();
  for (size_t i = 0; i < list.size(); ++i) {
    sortKeys_.push_back({list[i]->GetType().executionOrder, static_cast<uint32_t>(i), list[i]});
  }
  // Orders 5, 0, 5 at positions 0, 1, 2 come out as positions 1, 0, 2: the two fives keep their
  // order.
  std::sort(sortKeys_.begin(), sortKeys_.end(), [](const SortKey& a, const SortKey& b) {
    return a.order != b.order ? a.order < b.order : a.position < b.position;
  });
  for (size_t i = 0; i < list.size(); ++i) list[i] = sortKeys_[i].component;
}

void World::RunPendingStarts() {
  while (!startQueue_.empty()) {
    // Start may enable further components. They land in the emptied queue, not in the batch being
    // walked, and the outer loop starts them in this same call.
    startBatch_.swap(startQueue_);
    startQueue_.clear();
    SortByExecutionOrder(startBatch_);
    for (Component* c : startBatch_) {
      if (!c) continue;
      // Cleared even when the start is skipped, or EnableComponent would never queue the component
      // again.
      c->startQueued_ = false;
      // A component switched off before its first frame starts when it is next enabled.
      if (c->running_ && !c->started_) {
        c->started_ = true;
        c->Start();
      }
    }
    startBatch_.clear();
  }
}

// Null and repeated requests are ignored. The object lives on until FlushEndOfFrame, so the hook
// that asked can finish its work on it.
void World::QueueDestroy(GameObject* go) {
  if (!go || go->destroyQueued_) return;
  go->destroyQueued_ = true;
  destroyQueue_.push_back(go);
}

void World::QueueDestroy(Component* c) {
  if (!c || c->destroyQueued_) return;
  c->destroyQueued_ = true;
  componentDestroyQueue_.push_back(c);
}

void World::DestroyComponentNow(Component* c) {
  if (c->running_) DisableComponent(c);
  routines_.StopAll(c);
  delayedCalls_.CancelAll(c);
  // A component that never woke gets no OnDestroy.
  if (c->awoken_) c->OnDestroy();
  // Overwritten with null rather than erased; SortByExecutionOrder drops the nulls later.
  if (c->startQueued_) std::replace(startQueue_.begin(), startQueue_.end(), c, (Component*)nullptr);
  auto& list = c->gameObject_->components_;
  auto it = std::find_if(list.begin(), list.end(), [c](const auto& p) { return p.get() == c; });
  if (it != list.end()) {
    // Frees the component, so c must not be touched from here on.
    list.erase(it);
    ++componentChanges_;
  }
}

void World::DestroyNow(GameObject* go) {
  // Takes the whole subtree dark first, so every running component has had OnDisable before the
  // first OnDestroy.
  if (go->activeInHierarchy_) Deactivate(go);
  // Children first, so a parent's OnDestroy still finds its object intact.
  while (!go->transform_.children().empty()) {
    // Each call unlinks its object from this list, which is what ends the loop; going from the
    // back shifts no siblings.
    DestroyNow(go->transform_.children().back()->gameObject());
  }
  for (const auto& c : go->components_) {
    routines_.StopAll(c.get());
    delayedCalls_.CancelAll(c.get());
    if (c->awoken_) c->OnDestroy();
    if (c->startQueued_) {
      std::replace(startQueue_.begin(), startQueue_.end(), c.get(), (Component*)nullptr);
    }
  }
  Transform* parent = go->transform_.parent_;
  if (parent) {
    auto& siblings = parent->children_;
    siblings.erase(std::find(siblings.begin(), siblings.end(), &go->transform_));
  } else {
    RemoveRoot(go);
  }
  // Read only now, since destroying the children may have moved this object within objects_.
  int index = go->worldIndex_;
  std::unique_ptr<GameObject> owned = std::move(objects_[index]);
  if (index + 1 != static_cast<int>(objects_.size())) {
    // The last object fills the gap. Removing index 2 of 5 moves index 4 there and sets its
    // worldIndex_ to 2, so objects_ keeps no creation order.
    objects_[index] = std::move(objects_.back());
    objects_[index]->worldIndex_ = index;
  }
  objects_.pop_back();
}

void World::FlushEndOfFrame() {
  // OnDestroy may queue more, so this repeats until both queues are empty.
  while (!componentDestroyQueue_.empty() || !destroyQueue_.empty()) {
    std::vector<Ref<Component>> components;
    components.swap(componentDestroyQueue_);
    for (const Ref<Component>& ref : components) {
      if (Component* c = ref.Get()) DestroyComponentNow(c);
    }
    destroyBatch_.swap(destroyQueue_);
    destroyQueue_.clear();
    for (const Ref<GameObject>& ref : destroyBatch_) {
      // A child queued along with its parent may already have gone with it, hence the test of the
      // handle.
      if (GameObject* go = ref.Get()) DestroyNow(go);
    }
    destroyBatch_.clear();
  }
  if (pendingLoad_) {
    // An asynchronous load asked for in frame N counts down at the end of N and runs at the end of
    // N+1.
    if (pendingLoadDelay_ > 0) {
      --pendingLoadDelay_;
      pendingLoad_->progress = 0.5f;
    } else {
      PerformSceneLoad();
    }
  }
}

void World::UnloadScene() {
  // Collected first, because DestroyNow edits roots_; held as handles, because a hook may destroy
  // another root on the way.
  std::vector<Ref<GameObject>> doomed;
  for (GameObject* r : roots_) {
    if (!r->persistent_) doomed.push_back(r);
  }
  // Everything goes dark first, then everything is destroyed, as when an application closes.
  for (const auto& ref : doomed) {
    if (GameObject* go = ref.Get(); go && go->activeInHierarchy_) Deactivate(go);
  }
  for (const auto& ref : doomed) {
    if (GameObject* go = ref.Get()) DestroyNow(go);
  }
  destroyQueue_.clear();
}

// Only records the request; FlushEndOfFrame carries it out. A second call before then replaces the
// first.
void World::LoadScene(std::string_view name) {
  pendingScene_ = std::string(name);
  pendingLoad_ = std::make_shared<SceneLoadOperation>();
  pendingLoad_->sceneName = pendingScene_;
  pendingLoadDelay_ = 0;
}

std::shared_ptr<SceneLoadOperation> World::LoadSceneAsync(std::string_view name) {
  LoadScene(name);
  // The load completes at the end of the next frame, so a loading display gets to draw.
  pendingLoadDelay_ = 1;
  return pendingLoad_;
}

void World::PerformSceneLoad() {
  // Moving the request out empties pendingLoad_, so a load asked for while this one runs is kept
  // for a later flush.
  std::shared_ptr<SceneLoadOperation> op = std::move(pendingLoad_);
  std::string name = std::move(pendingScene_);
  sceneUnloading_.Raise();
  for (auto& s : systems_) s.system->OnSceneUnloading();
  UnloadScene();
  activeScene_ = name;
  // Without a builder the old scene is gone all the same, and the operation still reports that it
  // is done.
  if (!sceneBuilder_) {
    Log::Errorf("Cannot load scene {}: no scene builder is installed", name);
  } else {
    sceneBuilder_(*this, name);
  }
  op->progress = 1;
  op->isDone = true;
  activeSceneChanged_.Raise(activeScene_);
}

void World::NotifyApplicationQuit() {
  // RunFrame calls this every frame once quitting is requested; the flag lets the hooks run once.
  if (quitNotified_) return;
  quitNotified_ = true;
  ForEachAwokenComponent([](Component& c) { c.OnApplicationQuit(); });
}

void World::NotifyApplicationPause(bool paused) {
  ForEachAwokenComponent([paused](Component& c) { c.OnApplicationPause(paused); });
}

// Includes components that are switched off, as long as they have been woken.
void World::ForEachAwokenComponent(const std::function<void(Component&)>& call) {
  // Indexing: a callback may create objects, which join the end of the list.
  for (size_t i = 0; i < objects_.size(); ++i) {
    GameObject* go = objects_[i].get();
    if (go->template_) continue;
    for (size_t k = 0; k < go->components_.size(); ++k) {
      if (go->components_[k]->awoken_) call(*go->components_[k]);
    }
  }
}

// ---- queries ----

GameObject* World::FindWithTag(std::string_view tag) const {
  GameObject* found = nullptr;
  for (GameObject* r : roots_) {
    VisitSubtree(r, [&](GameObject* go) {
      // The walk cannot stop early, so the test of found keeps the first match, parents before
      // children.
      if (!found && go->activeInHierarchy_ && go->tag_ == tag) found = go;
    });
    if (found) break;
  }
  return found;
}

void World::FindAllWithTag(std::string_view tag, std::vector<GameObject*>& out) const {
  for (GameObject* r : roots_) {
    VisitSubtree(r, [&](GameObject* go) {
      if (go->activeInHierarchy_ && go->tag_ == tag) out.push_back(go);
    });
  }
}

GameObject* World::Find(std::string_view name) const {
  GameObject* found = nullptr;
  for (GameObject* r : roots_) {
    VisitSubtree(r, [&](GameObject* go) {
      if (!found && go->activeInHierarchy_ && go->name_ == name) found = go;
    });
    if (found) break;
  }
  return found;
}

Component* World::FindFirstOfType(const TypeInfo& type, bool includeInactive) const {
  Component* found = nullptr;
  for (GameObject* r : roots_) {
    VisitSubtree(r, [&](GameObject* go) {
      if (found || (!includeInactive && !go->activeInHierarchy_)) return;
      if (Component* c = go->GetComponent(type)) found = c;
    });
    if (found) break;
  }
  return found;
}

void World::ForEachOfType(const TypeInfo& type, bool includeInactive,
                          const std::function<void(Component*)>& fn) const {
  for (GameObject* r : roots_) {
    VisitSubtree(r, [&](GameObject* go) {
      if (!includeInactive && !go->activeInHierarchy_) return;
      for (const auto& c : go->components_) {
        // Derived types match too, and components awaiting destruction are passed over. The lists
        // are iterated live, so fn must not add or remove components or objects.
        if (c->GetType().IsA(type) && !c->destroyQueued_) fn(c.get());
      }
    });
  }
}

// ---- the frame ----

void World::RunFrame(float realDeltaSeconds, double realNowSeconds) {
  // Limits what one long frame can advance: with a maximum of 0.1, a stall of 2 seconds counts as
  // 0.1.
  float delta = std::min(realDeltaSeconds, config_.maxDeltaTime);
  Time::BeginFrame(delta, realNowSeconds);
  for (auto& s : systems_) s.system->BeginFrame();
  RunPendingStarts();

  // Unspent time carries over. With steps of 0.02, 0.05 runs two steps and leaves 0.01 for the
  // next frame.
  fixedAccumulator_ += Time::deltaTime();
  int steps = 0;
  while (fixedAccumulator_ >= config_.fixedDeltaTime && steps < config_.maxStepsPerFrame) {
    Time::SetInFixedStep(true);
    // Repeated before each step, so a component enabled during the previous one starts in time for
    // this FixedUpdate.
    RunPendingStarts();
    fixedUpdates_.Run([](Component* c) { c->FixedUpdate(); });
    for (auto& s : systems_) s.system->FixedStep();
    Time::SetInFixedStep(false);
    fixedAccumulator_ -= config_.fixedDeltaTime;
    ++steps;
  }
  if (steps == config_.maxStepsPerFrame) {
    // At the step limit the backlog is cut to one step at most, so slow frames cannot pile it up.
    // With 5 steps of 0.02 and 0.3 waiting, 0.2 is left and becomes 0.02.
    fixedAccumulator_ = std::min<double>(fixedAccumulator_, config_.fixedDeltaTime);
  }

  // Catches components enabled by the fixed steps, which Update would otherwise skip this frame.
  RunPendingStarts();
  updates_.Run([](Component* c) { c->Update(); });
  routines_.Tick();
  delayedCalls_.RunDue(Time::time());
  for (auto& s : systems_) s.system->Update();
  lateUpdates_.Run([](Component* c) { c->LateUpdate(); });
  for (auto& s : systems_) s.system->LateUpdate();
  for (auto& s : systems_) s.system->Render();
  routines_.TickEndOfFrame();
  for (auto& s : systems_) s.system->EndFrame();
  FlushEndOfFrame();
  if (quitRequested_) NotifyApplicationQuit();
}

}  // namespace engine
