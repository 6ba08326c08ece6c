#pragma once

#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class Component;

// Identifies a running routine; empty once the routine has finished or was stopped.
struct RoutineHandle {
  uint32_t slot = 0;
  uint32_t generation = 0;
  explicit operator bool() const { return generation != 0; }
  bool operator==(const RoutineHandle&) const = default;
};

enum class WaitKind : uint8_t {
  None,
  NextFrame,
  ScaledSeconds,
  RealSeconds,
  EndOfFrame,
  Until,
  Child
};

// A cooperative timed routine: a coroutine that co_awaits waits (WaitForSeconds, NextFrame, ...)
// or other routines, and is resumed by the scheduler in later frames.
class Routine {
 public:
  struct promise_type {
    WaitKind wait = WaitKind::None;
    double resumeAt = 0;
    bool (*until)(const void*) = nullptr;
    const void* untilContext = nullptr;
    RoutineHandle child;
    uint32_t slot = 0;  // the scheduler's record of this routine

    Routine get_return_object() {
      return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
    // Frames come from size-class free lists, so steady play reuses them.
    static void* operator new(std::size_t size);
    static void operator delete(void* p, std::size_t size);
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = {}; }
  Routine& operator=(Routine&& other) noexcept;
  Routine(const Routine&) = delete;
  ~Routine();

  Handle Release() {
    Handle h = handle_;
    handle_ = {};
    return h;
  }
  explicit operator bool() const { return static_cast<bool>(handle_); }

  // Awaiting a routine runs it as a child of the awaiting one, on the same owner.
  bool await_ready() const noexcept { return !handle_; }
  bool await_suspend(Handle parent);
  void await_resume() const noexcept {}

 private:
  Handle handle_;
};

namespace detail {
struct WaitBase {
  bool await_ready() const noexcept { return false; }
  void await_resume() const noexcept {}
};
}  // namespace detail

// Waits the given seconds of scaled time (frozen while the time scale is 0).
struct WaitForSeconds : detail::WaitBase {
  float seconds = 0;
  explicit WaitForSeconds(float s) : seconds(s) {}
  void await_suspend(Routine::Handle h) const;
};

// Waits the given seconds of real time.
struct WaitForSecondsRealtime : detail::WaitBase {
  float seconds = 0;
  explicit WaitForSecondsRealtime(float s) : seconds(s) {}
  void await_suspend(Routine::Handle h) const;
};

// Resumes in the next frame.
struct NextFrame : detail::WaitBase {
  void await_suspend(Routine::Handle h) const { h.promise().wait = WaitKind::NextFrame; }
};

// Resumes at the end of this frame, after everything has been updated.
struct WaitForEndOfFrame : detail::WaitBase {
  void await_suspend(Routine::Handle h) const { h.promise().wait = WaitKind::EndOfFrame; }
};

// Polls the condition once per frame and resumes when it holds.
template <class Predicate>
struct WaitUntil : detail::WaitBase {
  Predicate predicate;
  explicit WaitUntil(Predicate p) : predicate(std::move(p)) {}
  bool await_ready() const { return predicate(); }
  void await_suspend(Routine::Handle h) const {
    auto& p = h.promise();
    p.wait = WaitKind::Until;
    p.untilContext = this;
    p.until = [](const void* self) { return static_cast<const WaitUntil*>(self)->predicate(); };
  }
};

template <class Predicate>
auto WaitWhile(Predicate p) {
  return WaitUntil([p = std::move(p)] { return !p(); });
}

// Runs every routine of the world. One per world.
class RoutineScheduler {
 public:
  RoutineScheduler();
  ~RoutineScheduler();

  static RoutineScheduler& Current();

  RoutineHandle Start(Component* owner, Routine routine);
  void Stop(RoutineHandle handle);
  void StopAll(Component* owner);
  void StopEverything();
  bool IsRunning(RoutineHandle handle) const;

  // Resumes routines whose wait is over (after the frame's Update hooks).
  void Tick();
  // Resumes routines waiting for the end of the frame.
  void TickEndOfFrame();
  int runningCount() const { return running_; }

 private:
  friend class Routine;
  struct Record {
    Routine::Handle handle;
    Component* owner = nullptr;
    uint32_t generation = 0;
    RoutineHandle parent;
    int64_t lastRunFrame = -1;
    uint64_t lastRunTick = 0;
    bool alive = false;
  };

  RoutineHandle StartChild(Routine::Handle parent, Routine child);
  RoutineHandle Add(Component* owner, Routine::Handle h, RoutineHandle parent);
  // Runs the routine until its next wait; finishes it when it returns.
  void Resume(uint32_t slot);
  void Finish(uint32_t slot);
  bool Due(const Record& r, bool endOfFrame) const;

  std::vector<Record> records_;
  std::vector<uint32_t> free_;
  uint64_t tick_ = 1;
  int running_ = 0;
  RoutineScheduler* previous_;
};

}  // namespace engine
