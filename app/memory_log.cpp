#include "app/memory_log.h"

#include <fcntl.h>
#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string_view>

namespace corvel::app {

namespace {

// The number of KiB on the line of /proc/self/status that starts with `key`, such as "VmRSS:".
// The text ends in a null character, so the number can be read in place.
std::optional<uint64_t> StatusKiB(std::string_view text, std::string_view key) {
  for (size_t at = 0; at < text.size();) {
    const size_t end = std::min(text.find('\n', at), text.size());
    if (text.substr(at, end - at).starts_with(key)) {
      return std::strtoull(text.data() + at + key.size(), nullptr, 10);
    }
    at = end + 1;
  }
  return std::nullopt;
}

}  // namespace

std::optional<MemoryUse> ReadMemoryUse() {
  // Both figures from one read, so the peak is never below the resident size beside it. Plain
  // system calls into a stack buffer: a stream would allocate.
  const int fd = ::open("/proc/self/status", O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  char text[8192];
  size_t length = 0;
  ssize_t got = 0;
  while (length < sizeof(text) - 1 &&
         (got = ::read(fd, text + length, sizeof(text) - 1 - length)) > 0) {
    length += static_cast<size_t>(got);
  }
  ::close(fd);
  text[length] = '\0';
  const std::string_view status(text, length);
  const std::optional<uint64_t> resident = StatusKiB(status, "VmRSS:");
  const std::optional<uint64_t> peak = StatusKiB(status, "VmHWM:");
  if (!resident || !peak) return std::nullopt;
  // The allocator's own count, taken without allocating: small blocks plus mapped large ones.
  const struct mallinfo2 heap = mallinfo2();
  return MemoryUse{*resident, *peak, (heap.uordblks + heap.hblkhd) / 1024};
}

MemoryLog::~MemoryLog() {
  if (file_) std::fclose(file_);
}

std::string MemoryLog::Open(const std::string& path) {
  file_ = std::fopen(path.c_str(), "w");
  if (!file_) return "cannot write the memory log to " + path + ": " + std::strerror(errno);
  if (!ReadMemoryUse()) {
    std::fclose(file_);
    file_ = nullptr;
    return "cannot read this process's memory use (/proc/self/status) for " + path;
  }
  return {};
}

void MemoryLog::AfterFrame(double playSeconds, int runsEnded) {
  if (!file_) return;
  while (playSeconds >= static_cast<double>(minutesLogged_ + 1) * 60.0) {
    ++minutesLogged_;
    Write("minute", minutesLogged_, playSeconds, runsEnded);
  }
}

void MemoryLog::Finish(double playSeconds, int runsEnded) {
  if (!file_) return;
  Write("end", minutesLogged_, playSeconds, runsEnded);
  std::fclose(file_);
  file_ = nullptr;
}

void MemoryLog::Write(const char* what, long long minute, double playSeconds, int runsEnded) {
  const std::optional<MemoryUse> use = ReadMemoryUse();
  if (!use) return;
  std::fprintf(
      file_,
      "{\"at\": \"%s\", \"minute\": %lld, \"seconds\": %.3f, \"runsEnded\": %d, "
      "\"residentKiB\": %llu, \"peakKiB\": %llu, \"heapKiB\": %llu}\n",
      what, minute, playSeconds, runsEnded, static_cast<unsigned long long>(use->residentKiB),
      static_cast<unsigned long long>(use->peakKiB), static_cast<unsigned long long>(use->heapKiB));
  // Flushed at once, so a run that crashes still leaves its figures.
  std::fflush(file_);
}

}  // namespace corvel::app
