#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/data/asset_database.h"
#include "engine/math/vector.h"
#include "engine/object/component.h"
#include "engine/object/object.h"
#include "game/core/scene_pool_map.h"
#include "game/core/string_hash.h"

namespace engine {
class Archive;
}

namespace corvel {

// One pool as authored on the pooler.
struct ObjectPoolItem {
  std::string tag;
  engine::AssetRef<engine::GameObject> objectToPool;
  int amountToVis = -1;  // visible cap; 0 or less: none
  int createMax = 99999;
  int initCount = 4000;  // made in advance

  ObjectPoolItem() = default;
  ObjectPoolItem(std::string t, engine::GameObject* obj, int amountvis, int createmax);
  void Fields(engine::Archive& a);
};

// The battle's pool service: one pool per tag, the list of monster pools for the nearest and
// random monster queries, timed returns, and the shared millisecond clock (CDData::time), which
// only the shared pooler advances. The first pooler created is the shared one while it lives.
class ObjectPooler : public engine::Component {
  ENGINE_COMPONENT(ObjectPooler, engine::Component)
 public:
  using Pool = ScenePool<engine::Transform>;

  static inline ObjectPooler* SharedInstance = nullptr;
  // The template the shared pooler is made from.
  static constexpr const char* kResourceName = "ObjectPooler";

  // Makes the shared pooler from its template and keeps it across scene loads, unless one
  // exists: the first scene that needs pools makes it, and every later scene reuses it with
  // the objects it has pooled. Logs and makes nothing when the template is missing.
  static ObjectPooler* CreateSharedIfNeeded();

  std::vector<ObjectPoolItem> itemsToPool;

  void Fields(engine::Archive& a) override;
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

  // Registers a pool; a tag that has one keeps it. Makes initCount objects in advance.
  void AddObject(std::string_view tag, engine::GameObject* go, int visCount, int max,
                 int initCount);
  // Null when the tag's limit refuses (more than createMax taken) or the tag has no pool.
  engine::Transform* GetPooledObject(std::string_view tag);
  engine::Transform* GetPooledObject(std::string_view tag, engine::Vec3 pos);
  engine::Transform* GetPooledObject(std::string_view tag, engine::Vec3 pos,
                                     engine::Transform* parent);
  int GetPoolActiveCount(std::string_view tag) const;
  // Returns an object; nothing, or an object already returned, is ignored. An object of no pool
  // is only deactivated. A pending timed return of the object is dropped.
  void Release(engine::Transform* t);
  // Returns t once `time` more milliseconds have passed on the shared clock.
  void TimeOutRelease(engine::Transform* t, int time);
  // Returns everything taken and drops the pending timed returns.
  void ReleaseAll();
  // The taken monster nearest to root, or null; of equally near ones the first in pool order.
  // The answer is kept for the rest of the frame while root stays put and no monster is taken
  // or returned: aiming asks several times a frame and each scan visits the whole horde.
  engine::Transform* GetNearEnmey(const engine::Transform& root) const;
  // A random taken monster inside the box of half-extents radius around the hero (center is not
  // used), or null; each candidate is equally likely. An infinite radius means any monster.
  engine::Transform* GetRandomEnmey(engine::Vec3 center, engine::Vec2 radius);

  // The hero whose surroundings GetRandomEnmey searches; the player controller sets it.
  static void SetHero(engine::GameObject* hero) { hero_ = hero; }

  const ScenePoolMap<engine::Transform>& PoolMap() const { return _poolMap; }
  const std::vector<Pool*>& MonsterPoolList() const { return _monsterPoolList; }
  // The registered limits of a tag, or null.
  const ObjectPoolItem* FindItem(std::string_view tag) const;
  size_t pendingTimedReleases() const { return _timeOutReleaseDic.size(); }

 private:
  struct TimedRelease {
    int32_t due;
    engine::Ref<engine::GameObject> object;
  };
  static void AdvanceClock(float scaledSeconds);
  engine::Transform* Take(std::string_view tag, engine::Vec3 pos, engine::Transform* parent,
                          bool underContainer);
  void CancelTimedRelease(const engine::GameObject* go);
  engine::Transform* ScanNearest(engine::Vec3 origin) const;
  bool IsMonsterPool(const Pool* pool) const;

  std::unordered_map<std::string, ObjectPoolItem, StringHash, std::equal_to<>> _objectPoolItemDic;
  ScenePoolMap<engine::Transform> _poolMap;
  std::vector<Pool*> _monsterPoolList;
  std::vector<TimedRelease> _timeOutReleaseDic;  // ascending; equal dues in asking order
  std::vector<TimedRelease> _removeTimeList;
  std::vector<int> _randomList;

  // GetNearEnmey's last answer and what it was asked with.
  struct NearestCache {
    bool valid = false;
    int64_t frame = 0;
    const engine::Transform* root = nullptr;
    engine::Vec3 origin;
    engine::Ref<engine::GameObject> nearest;
  };
  mutable NearestCache _nearest;

  static inline double clockCarry_ = 0;  // milliseconds not yet added to the clock
  static inline engine::Ref<engine::GameObject> hero_;
};

}  // namespace corvel
