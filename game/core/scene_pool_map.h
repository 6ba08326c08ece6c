#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "game/core/scene_pool.h"
#include "game/core/string_hash.h"

namespace corvel {

// Pools by tag. Objects taken through the map are named after their tag, which is how a return
// finds its pool again. Every pool it makes activates on take and deactivates on return.
template <class T>
class ScenePoolMap {
 public:
  using Pool = ScenePool<T>;

  // A new pool; null when the tag already has one.
  Pool* Init(std::string_view tag, engine::GameObject* obj, engine::Transform* parent, int maxVis) {
    if (Find(tag)) return nullptr;
    return Make(tag, obj, parent, maxVis);
  }
  // One pool per (tag, template) pair, replacing existing pools of those tags.
  void Init(const std::vector<std::string>& tags, const std::vector<engine::GameObject*>& list,
            engine::Transform* parent, int maxVis) {
    for (size_t i = 0; i < tags.size() && i < list.size(); ++i)
      Make(tags[i], list[i], parent, maxVis);
  }
  // The tag's pool, its container moved to parent when one is given; made from temp when missing.
  Pool* getPool(std::string_view _url, engine::GameObject* temp = nullptr,
                engine::Transform* parent = nullptr, int maxVis = 1000) {
    if (Pool* pool = Find(_url)) {
      if (parent && pool->parent() != parent) pool->SetParent(parent);
      return pool;
    }
    return temp ? Make(_url, temp, parent, maxVis) : nullptr;
  }
  Pool* Find(std::string_view tag) const {
    auto it = poolDic.find(tag);
    return it == poolDic.end() ? nullptr : it->second.get();
  }

  T* Get(std::string_view _url, engine::Vec3 pos) {
    Pool* pool = Find(_url);
    return pool ? Named(pool->Get(pool->parent(), pos), _url) : nullptr;
  }
  T* Get(std::string_view _url, engine::Vec3 pos, engine::Transform* parent) {
    Pool* pool = Find(_url);
    return pool ? Named(pool->Get(parent, pos), _url) : nullptr;
  }
  // Returns t to the pool named like its object; false when there is none.
  bool Release(T* t) {
    Pool* pool = Find(detail::ObjectOf(t)->name());
    if (!pool) return false;
    pool->Release(t, true);
    return true;
  }
  void ReleaseAll() {
    for (auto& [tag, pool] : poolDic) pool->ReleaseAll();
  }
  void Destroy() {
    for (auto& [tag, pool] : poolDic) pool->Destroy();
  }

 private:
  Pool* Make(std::string_view tag, engine::GameObject* obj, engine::Transform* parent, int maxVis) {
    auto pool = std::make_unique<Pool>(obj, nullptr, nullptr, parent, true, maxVis);
    Pool* raw = pool.get();
    poolDic.insert_or_assign(std::string(tag), std::move(pool));
    return raw;
  }
  static T* Named(T* taken, std::string_view tag) {
    if (!taken) return nullptr;
    engine::GameObject* go = detail::ObjectOf(taken);
    if (go->name() != tag) go->SetName(std::string(tag));
    return taken;
  }

  std::unordered_map<std::string, std::unique_ptr<Pool>, StringHash, std::equal_to<>> poolDic;
};

}  // namespace corvel
