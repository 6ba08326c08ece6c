#pragma once

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>

namespace corvel::app {

// The process's resident memory now and at its highest, and the heap blocks in use, in KiB.
// Empty where the system does not tell (no /proc). A rising heap is a leak; resident memory
// rising over a flat heap is the allocator holding freed pages.
struct MemoryUse {
  uint64_t residentKiB = 0;
  uint64_t peakKiB = 0;
  uint64_t heapKiB = 0;
};
std::optional<MemoryUse> ReadMemoryUse();

// Writes one JSON line per whole minute of play (scaled game time, so menus and result screens
// do not count) with the resident memory then, and a last line when the program ends. Kept apart
// from the summary: these figures differ from run to run. Reading takes no heap memory and lines
// are written between frames, so the log leaves the summary's allocation count alone.
class MemoryLog {
 public:
  MemoryLog() = default;
  MemoryLog(const MemoryLog&) = delete;
  MemoryLog& operator=(const MemoryLog&) = delete;
  ~MemoryLog();

  // Returns an error message naming the file when it cannot be written, else empty.
  std::string Open(const std::string& path);
  bool open() const { return file_ != nullptr; }

  // After each frame: writes the lines of the minutes of play completed since the last call.
  void AfterFrame(double playSeconds, int runsEnded);
  void Finish(double playSeconds, int runsEnded);

 private:
  void Write(const char* what, long long minute, double playSeconds, int runsEnded);

  std::FILE* file_ = nullptr;
  long long minutesLogged_ = 0;
};

}  // namespace corvel::app
