#include "game/core/object_pooler.h"

#include <algorithm>
#include <cmath>

#include "engine/data/archive.h"
#include "engine/data/content.h"
#include "engine/data/type_registry.h"
#include "engine/log/log.h"
#include "engine/object/world.h"
#include "engine/time/random.h"
#include "engine/time/time.h"
#include "game/core/cd_data.h"
#include "game/core/rounding.h"
#include "game/core/tag_layer_util.h"

namespace corvel {

ENGINE_REGISTER_COMPONENT(ObjectPooler)

ObjectPoolItem::ObjectPoolItem(std::string t, engine::GameObject* obj, int amountvis, int createmax)
    : tag(std::move(t)),
      objectToPool(obj, obj ? obj->name() : std::string()),
      amountToVis(amountvis),
      createMax(createmax) {}

void ObjectPoolItem::Fields(engine::Archive& a) {
  a.Field("tag", tag);
  a.Field("objectToPool", objectToPool);
  a.Field("amountToVis", amountToVis);
  a.Field("createMax", createMax);
  a.Field("initCount", initCount);
}

void ObjectPooler::Fields(engine::Archive& a) {
  Super::Fields(a);
  a.Field("itemsToPool", itemsToPool);
}

void ObjectPooler::Awake() {
  if (!SharedInstance) SharedInstance = this;
  TagLayerUtil::Init();
  _removeTimeList.reserve(64);
  _timeOutReleaseDic.reserve(256);
  _randomList.reserve(1024);
  for (const ObjectPoolItem& item : itemsToPool) {
    AddObject(item.tag, item.objectToPool.Get(), item.amountToVis, item.createMax, item.initCount);
  }
}

ObjectPooler* ObjectPooler::CreateSharedIfNeeded() {
  if (SharedInstance) return SharedInstance;
  const engine::GameObject* resource = engine::Assets().Find<engine::GameObject>(kResourceName);
  if (!resource) {
    engine::Log::Errorf("There is no object template '{}' to make the object pooler from",
                        kResourceName);
    return nullptr;
  }
  engine::GameObject* made = engine::Instantiate(*resource);
  made->world().DontDestroyOnLoad(made);
  return made->GetComponent<ObjectPooler>();
}

void ObjectPooler::OnDestroy() {
  if (SharedInstance == this) SharedInstance = nullptr;
}

void ObjectPooler::AdvanceClock(float scaledSeconds) {
  // The fraction of a millisecond is carried to the next frame; dropping it each frame would run
  // the clock slow (by 4 % at 60 frames a second).
  clockCarry_ += static_cast<double>(scaledSeconds) * 1000;
  int whole = FloorToInt(clockCarry_);
  clockCarry_ -= whole;
  CDData::time += whole;
}

void ObjectPooler::Update() {
  _removeTimeList.clear();
  // Only the shared pooler moves the clock, so a second pooler cannot make it run faster.
  if (SharedInstance == this) AdvanceClock(engine::Time::deltaTime());
  auto due =
      std::upper_bound(_timeOutReleaseDic.begin(), _timeOutReleaseDic.end(), CDData::time,
                       [](int32_t now, const TimedRelease& entry) { return now < entry.due; });
  // Taken out before the returns run, so a return that asks for another timed return is safe.
  _removeTimeList.assign(_timeOutReleaseDic.begin(), due);
  _timeOutReleaseDic.erase(_timeOutReleaseDic.begin(), due);
  for (const TimedRelease& entry : _removeTimeList) {
    if (engine::GameObject* go = entry.object.Get()) Release(&go->transform());
  }
}

void ObjectPooler::AddObject(std::string_view tag, engine::GameObject* go, int visCount, int max,
                             int initCount) {
  if (_poolMap.Find(tag)) return;
  if (!go) {
    engine::Log::Errorf("The object pool '{}' cannot be made: it has no object template", tag);
    return;
  }
  _objectPoolItemDic.insert_or_assign(std::string(tag),
                                      ObjectPoolItem(std::string(tag), go, visCount, max));
  engine::GameObject* container =
      gameObject()->world().CreateObject(std::string(tag), &transform());
  Pool* pool = _poolMap.Init(tag, go, &container->transform(), visCount);
  if (go->layer() == TagLayerUtil::Monster || go->layer() == TagLayerUtil::VisibleInFogMonster) {
    _monsterPoolList.push_back(pool);
  }
  pool->Prewarm(initCount);
}

const ObjectPoolItem* ObjectPooler::FindItem(std::string_view tag) const {
  auto it = _objectPoolItemDic.find(tag);
  return it == _objectPoolItemDic.end() ? nullptr : &it->second;
}

engine::Transform* ObjectPooler::GetPooledObject(std::string_view tag) {
  return Take(tag, engine::Vec3{}, nullptr, true);
}

engine::Transform* ObjectPooler::GetPooledObject(std::string_view tag, engine::Vec3 pos) {
  return Take(tag, pos, nullptr, true);
}

engine::Transform* ObjectPooler::GetPooledObject(std::string_view tag, engine::Vec3 pos,
                                                 engine::Transform* parent) {
  return Take(tag, pos, parent, false);
}

engine::Transform* ObjectPooler::Take(std::string_view tag, engine::Vec3 pos,
                                      engine::Transform* parent, bool underContainer) {
  const ObjectPoolItem* item = FindItem(tag);
  const Pool* pool = _poolMap.Find(tag);
  if (!item || !pool) {
    engine::Log::Errorf("No object pool is registered under the tag '{}'", tag);
    return nullptr;
  }
  // "Greater than": createMax + 1 objects may be out at once.
  if (pool->countActive() > item->createMax) return nullptr;
  if (IsMonsterPool(pool)) _nearest.valid = false;
  return underContainer ? _poolMap.Get(tag, pos) : _poolMap.Get(tag, pos, parent);
}

int ObjectPooler::GetPoolActiveCount(std::string_view tag) const {
  const Pool* pool = _poolMap.Find(tag);
  return pool ? pool->countActive() : 0;
}

void ObjectPooler::CancelTimedRelease(const engine::GameObject* go) {
  if (_timeOutReleaseDic.empty()) return;
  // Handles compare without resolving each entry; a live object has exactly one handle.
  const engine::Ref<engine::GameObject> ref(const_cast<engine::GameObject*>(go));
  std::erase_if(_timeOutReleaseDic,
                [&ref](const TimedRelease& entry) { return entry.object == ref; });
}

void ObjectPooler::Release(engine::Transform* t) {
  if (!t || !t->gameObject()->activeSelf()) return;
  // A timed return still pending would otherwise take the object back from its next user.
  CancelTimedRelease(t->gameObject());
  // A return may reorder a monster list, and so which of two equally near monsters comes first.
  const int layer = t->gameObject()->layer();
  if (layer == TagLayerUtil::Monster || layer == TagLayerUtil::VisibleInFogMonster ||
      _nearest.nearest == t->gameObject()) {
    _nearest.valid = false;
  }
  if (!_poolMap.Release(t)) t->gameObject()->SetActive(false);
}

void ObjectPooler::TimeOutRelease(engine::Transform* t, int time) {
  if (!t) return;
  // Several returns may fall due in one millisecond (a crowd's hit sounds do); equal dues keep
  // the order they were asked in. One return per millisecond would fall behind for good.
  const int32_t due = CDData::time + time;
  auto at =
      std::upper_bound(_timeOutReleaseDic.begin(), _timeOutReleaseDic.end(), due,
                       [](int32_t key, const TimedRelease& entry) { return key < entry.due; });
  _timeOutReleaseDic.insert(at, TimedRelease{due, t->gameObject()});
}

void ObjectPooler::ReleaseAll() {
  _timeOutReleaseDic.clear();
  _nearest.valid = false;
  _poolMap.ReleaseAll();
}

bool ObjectPooler::IsMonsterPool(const Pool* pool) const {
  return std::find(_monsterPoolList.begin(), _monsterPoolList.end(), pool) !=
         _monsterPoolList.end();
}

engine::Transform* ObjectPooler::GetNearEnmey(const engine::Transform& root) const {
  const engine::Vec3 origin = root.position();
  const int64_t frame = engine::Time::frameCount();
  if (_nearest.valid && _nearest.frame == frame && _nearest.root == &root &&
      _nearest.origin == origin) {
    // A kept answer destroyed since (not returned) is looked for again; a kept null stays.
    if (engine::GameObject* kept = _nearest.nearest.Get()) return &kept->transform();
    if (_nearest.nearest == engine::Ref<engine::GameObject>()) return nullptr;
  }
  engine::Transform* nearest = ScanNearest(origin);
  _nearest = {true, frame, &root, origin, nearest ? nearest->gameObject() : nullptr};
  return nearest;
}

constexpr size_t kScanAhead = 8;

engine::Transform* ObjectPooler::ScanNearest(engine::Vec3 origin) const {
  engine::Transform* nearest = nullptr;
  float nearestSq = 0;
  for (const Pool* pool : _monsterPoolList) {
    const auto& list = pool->ActiveList();
    for (size_t i = 0; i < list.size(); ++i) {
      // Monsters lie apart in memory: asking a few ahead overlaps the waits for them.
      if (i + kScanAhead < list.size()) {
        engine::Prefetch(list[i + kScanAhead].item);
        list[i + kScanAhead].object.Prefetch();
      }
      const Pool::Element& e = list[i];
      if (!e.object.Get()) continue;
      float sq = (e.item->position() - origin).SqrMagnitude();
      if (!nearest || sq < nearestSq) {
        nearest = e.item;
        nearestSq = sq;
      }
    }
  }
  return nearest;
}

engine::Transform* ObjectPooler::GetRandomEnmey(engine::Vec3 /*center*/, engine::Vec2 radius) {
  _randomList.clear();
  engine::GameObject* hero = hero_.Get();
  if (!hero) return nullptr;
  engine::Vec3 h = hero->transform().position();
  int start = 0;
  for (const Pool* pool : _monsterPoolList) {
    const auto& list = pool->ActiveList();
    for (int i = 0; i < static_cast<int>(list.size()); ++i) {
      if (!list[i].object.Get()) continue;
      engine::Vec3 p = list[i].item->position();
      if (std::fabs(p.x - h.x) < radius.x && std::fabs(p.y - h.y) < radius.y) {
        _randomList.push_back(start + i);
      }
    }
    start += static_cast<int>(list.size());
  }
  if (_randomList.empty()) return nullptr;
  int k = _randomList[engine::Random::Range(0, static_cast<int>(_randomList.size()))];
  for (const Pool* pool : _monsterPoolList) {
    int count = static_cast<int>(pool->ActiveList().size());
    if (k < count) return pool->ActiveList()[k].item;
    k -= count;
  }
  return nullptr;
}

}  // namespace corvel
