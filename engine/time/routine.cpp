#include "engine/time/routine.h"

#include <algorithm>
#include <cstddef>
#include <exception>
#include <new>

#include "engine/log/log.h"
#include "engine/object/component.h"
#include "engine/time/time.h"

namespace engine {

namespace {

// Coroutine frames by 64-byte size class; freed frames are kept for the next routine. A class
// grows a block at a time, each as large as all its blocks before (at least kFirstBlock frames),
// and its free list holds room for every frame it made, so a crowd of routines running at once
// for the first time costs a few allocations, not one per routine. The classes of the common
// small frames get their first block with the first routine: a kind of routine first started
// late in a fight (the first gem flying in) allocates nothing.
constexpr std::size_t kClassBytes = 64;
constexpr std::size_t kClasses = 64;
constexpr std::size_t kFirstBlock = 64;
constexpr std::size_t kReadyClasses = 8;  // frames up to 512 bytes

struct FrameClass {
  std::vector<void*> free;
  std::vector<void*> blocks;
  std::size_t made = 0;

  void* Take(std::size_t bytes) {
    if (free.empty()) Grow(bytes);
    void* p = free.back();
    free.pop_back();
    return p;
  }
  void Grow(std::size_t bytes) {
    const std::size_t more = std::max(kFirstBlock, made);
    const std::size_t blockBytes = more * bytes;
    auto* block = static_cast<std::byte*>(::operator new(blockBytes));
    blocks.push_back(block);
    made += more;
    free.reserve(made);
    for (std::size_t i = more; i-- > 0;) free.push_back(block + i * bytes);
  }
};

struct FrameClasses {
  FrameClass classes[kClasses];
  FrameClasses() {
    for (std::size_t c = 1; c <= kReadyClasses; ++c) classes[c].Grow(c * kClassBytes);
  }
  ~FrameClasses() {
    for (FrameClass& c : classes) {
      for (void* block : c.blocks) ::operator delete(block);
    }
  }
};

FrameClass& FramesOf(std::size_t sizeClass) {
  static FrameClasses frames;
  return frames.classes[sizeClass];
}

RoutineScheduler* currentScheduler = nullptr;

}  // namespace

void* Routine::promise_type::operator new(std::size_t size) {
  std::size_t sizeClass = (size + kClassBytes - 1) / kClassBytes;
  if (sizeClass >= kClasses) return ::operator new(size);
  return FramesOf(sizeClass).Take(sizeClass * kClassBytes);
}

void Routine::promise_type::operator delete(void* p, std::size_t size) {
  std::size_t sizeClass = (size + kClassBytes - 1) / kClassBytes;
  if (sizeClass >= kClasses) {
    ::operator delete(p);
    return;
  }
  FramesOf(sizeClass).free.push_back(p);
}

void Routine::promise_type::unhandled_exception() {
  try {
    throw;
  } catch (const std::exception& e) {
    Log::Errorf("A timed routine failed: {}", e.what());
  } catch (...) {
    Log::Error("A timed routine failed");
  }
}

Routine& Routine::operator=(Routine&& other) noexcept {
  if (this != &other) {
    if (handle_) handle_.destroy();
    handle_ = other.handle_;
    other.handle_ = {};
  }
  return *this;
}

Routine::~Routine() {
  if (handle_) handle_.destroy();
}

bool Routine::await_suspend(Handle parent) {
  RoutineHandle child = RoutineScheduler::Current().StartChild(parent, std::move(*this));
  if (!RoutineScheduler::Current().IsRunning(child)) return false;  // finished at once
  parent.promise().wait = WaitKind::Child;
  parent.promise().child = child;
  return true;
}

void WaitForSeconds::await_suspend(Routine::Handle h) const {
  h.promise().wait = WaitKind::ScaledSeconds;
  h.promise().resumeAt = Time::time() + seconds;
}

void WaitForSecondsRealtime::await_suspend(Routine::Handle h) const {
  h.promise().wait = WaitKind::RealSeconds;
  h.promise().resumeAt = Time::realtimeSinceStartup() + seconds;
}

RoutineScheduler::RoutineScheduler() : previous_(currentScheduler) {
  records_.reserve(256);
  records_.emplace_back();  // slot 0 is never used, so empty handles never match
  currentScheduler = this;
}

RoutineScheduler::~RoutineScheduler() {
  StopEverything();
  currentScheduler = previous_;
}

RoutineScheduler& RoutineScheduler::Current() { return *currentScheduler; }

RoutineHandle RoutineScheduler::Add(Component* owner, Routine::Handle h, RoutineHandle parent) {
  uint32_t slot;
  if (!free_.empty()) {
    slot = free_.back();
    free_.pop_back();
  } else {
    slot = static_cast<uint32_t>(records_.size());
    records_.emplace_back();
  }
  Record& r = records_[slot];
  r.handle = h;
  r.owner = owner;
  r.generation = r.generation + 1 == 0 ? 1 : r.generation + 1;
  r.parent = parent;
  r.alive = true;
  h.promise().slot = slot;
  ++running_;
  if (owner) ++owner->routineCount();
  RoutineHandle handle{slot, r.generation};
  Resume(slot);
  return handle;
}

RoutineHandle RoutineScheduler::Start(Component* owner, Routine routine) {
  Routine::Handle h = routine.Release();
  if (!h) return {};
  return Add(owner, h, {});
}

RoutineHandle RoutineScheduler::StartChild(Routine::Handle parent, Routine child) {
  Routine::Handle h = child.Release();
  uint32_t parentSlot = parent.promise().slot;
  Component* owner = parentSlot ? records_[parentSlot].owner : nullptr;
  RoutineHandle parentHandle{parentSlot, parentSlot ? records_[parentSlot].generation : 0};
  return Add(owner, h, parentHandle);
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
  return handle.slot > 0 && handle.slot < records_.size() && records_[handle.slot].alive &&
         records_[handle.slot].generation == handle.generation;
}

void RoutineScheduler::Resume(uint32_t slot) {
  Routine::Handle h = records_[slot].handle;
  records_[slot].lastRunFrame = Time::frameCount();
  records_[slot].lastRunTick = tick_;
  h.promise().wait = WaitKind::None;
  h.resume();
  if (!h.done()) return;
  RoutineHandle parent = records_[slot].parent;
  Finish(slot);
  // A parent waiting on this routine carries on at once, as a call would.
  if (IsRunning(parent)) {
    auto& promise = records_[parent.slot].handle.promise();
    if (promise.wait == WaitKind::Child) Resume(parent.slot);
  }
}

void RoutineScheduler::Finish(uint32_t slot) {
  Record& r = records_[slot];
  if (!r.alive) return;
  r.alive = false;
  Routine::Handle h = r.handle;
  r.handle = {};
  if (r.owner) --r.owner->routineCount();
  r.owner = nullptr;
  --running_;
  free_.push_back(slot);
  h.destroy();
}

void RoutineScheduler::Stop(RoutineHandle handle) {
  if (!IsRunning(handle)) return;
  auto& promise = records_[handle.slot].handle.promise();
  if (promise.wait == WaitKind::Child) Stop(promise.child);
  Finish(handle.slot);
}

void RoutineScheduler::StopAll(Component* owner) {
  if (!owner || owner->routineCount() == 0) return;
  for (uint32_t i = 1; i < records_.size() && owner->routineCount() > 0; ++i) {
    if (records_[i].alive && records_[i].owner == owner) Finish(i);
  }
}

void RoutineScheduler::StopEverything() {
  for (uint32_t i = 1; i < records_.size(); ++i) Finish(i);
}

bool RoutineScheduler::Due(const Record& r, bool endOfFrame) const {
  const auto& p = r.handle.promise();
  if (endOfFrame) return p.wait == WaitKind::EndOfFrame;
  switch (p.wait) {
    case WaitKind::None:
    case WaitKind::NextFrame: return true;
    case WaitKind::ScaledSeconds: return Time::time() >= p.resumeAt;
    case WaitKind::RealSeconds: return Time::realtimeSinceStartup() >= p.resumeAt;
    case WaitKind::Until: return p.until(p.untilContext);
    case WaitKind::Child: return !IsRunning(p.child);
    case WaitKind::EndOfFrame: return false;
  }
  return false;
}

void RoutineScheduler::Tick() {
  uint32_t count = static_cast<uint32_t>(records_.size());
  for (uint32_t i = 1; i < count; ++i) {
    Record& r = records_[i];
    // A routine never resumes twice in one frame: "wait one frame" means the next frame.
    if (!r.alive || r.lastRunFrame == Time::frameCount() || !Due(r, false)) continue;
    Resume(i);
  }
}

void RoutineScheduler::TickEndOfFrame() {
  ++tick_;
  uint32_t count = static_cast<uint32_t>(records_.size());
  for (uint32_t i = 1; i < count; ++i) {
    Record& r = records_[i];
    if (!r.alive || r.lastRunTick == tick_ || !Due(r, true)) continue;
    Resume(i);
  }
}

}  // namespace engine
