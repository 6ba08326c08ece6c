#pragma once

#include <cstddef>
#include <cstdint>
#include <new>
#include <vector>

#include "engine/object/object_heap.h"
#include "engine/object/prefetch.h"

namespace engine {

// Base of scene objects and components: owns a slot in the handle table, so that references
// held elsewhere (Ref<T>) can tell when the object is gone. Made in the object heap.
class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  static void* operator new(std::size_t size) { return ObjectHeap::Allocate(size); }
  static void* operator new(std::size_t size, std::align_val_t alignment) {
    return ObjectHeap::Allocate(size, static_cast<std::size_t>(alignment));
  }
  static void operator delete(void* block, std::size_t size) noexcept {
    ObjectHeap::Free(block, size);
  }
  static void operator delete(void* block, std::size_t size, std::align_val_t alignment) noexcept {
    ObjectHeap::Free(block, size, static_cast<std::size_t>(alignment));
  }

  uint32_t handleSlot() const { return slot_; }
  uint32_t handleGeneration() const { return generation_; }

  // The object a (slot, generation) pair names, or null once that object is destroyed. Inline:
  // every Ref read comes here, thousands of times a frame.
  static Object* Resolve(uint32_t slot, uint32_t generation) {
    if (slot >= handles_.size()) return nullptr;
    const Handle& h = handles_[slot];
    return h.generation == generation ? h.object : nullptr;
  }
  // Asks for a slot's entry ahead of a Resolve, for loops over many references.
  static void PrefetchHandle(uint32_t slot) {
    if (slot < handles_.size()) Prefetch(&handles_[slot]);
  }

 private:
  struct Handle {
    Object* object = nullptr;
    uint32_t generation = 0;
  };
  // Empty vectors are constant-initialised, so objects made during static start-up find them.
  static inline std::vector<Handle> handles_;
  static inline std::vector<uint32_t> freeHandles_;

  uint32_t slot_;
  uint32_t generation_;
};

// A generation-checked reference: reads as empty once its target has been destroyed.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(const T* target) { Set(target); }

  void Set(const T* target) {
    if (target) {
      slot_ = target->handleSlot();
      generation_ = target->handleGeneration();
    } else {
      slot_ = 0;
      generation_ = 0;
    }
  }
  Ref& operator=(const T* target) {
    Set(target);
    return *this;
  }

  T* Get() const {
    if (generation_ == 0) return nullptr;
    return static_cast<T*>(Object::Resolve(slot_, generation_));
  }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool operator==(const Ref& other) const {
    return slot_ == other.slot_ && generation_ == other.generation_;
  }
  bool operator==(const T* other) const { return Get() == other; }
  void Reset() { slot_ = generation_ = 0; }
  void Prefetch() const { Object::PrefetchHandle(slot_); }
  // True when the reference was set to something, whether or not it still lives.
  bool WasSet() const { return generation_ != 0; }

 private:
  uint32_t slot_ = 0;
  uint32_t generation_ = 0;
};

}  // namespace engine
