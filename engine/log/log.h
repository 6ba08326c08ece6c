#pragma once

#include <fmt/format.h>
#include <cstdio>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

// The process-wide log. Lines go to standard error; tests install a capture to assert on them.
class Log {
 public:
  static void Write(LogLevel level, std::string_view message);
  static void Info(std::string_view message) { Write(LogLevel::Info, message); }
  static void Warning(std::string_view message) { Write(LogLevel::Warning, message); }
  static void Error(std::string_view message) { Write(LogLevel::Error, message); }

  template <class... Args>
  static void Infof(fmt::format_string<Args...> f, Args&&... args) {
    Info(fmt::format(f, std::forward<Args>(args)...));
  }
  template <class... Args>
  static void Warningf(fmt::format_string<Args...> f, Args&&... args) {
    Warning(fmt::format(f, std::forward<Args>(args)...));
  }
  template <class... Args>
  static void Errorf(fmt::format_string<Args...> f, Args&&... args) {
    Error(fmt::format(f, std::forward<Args>(args)...));
  }

  // Number of error lines written since start-up (reported in the run summary).
  static int ErrorCount();
  // Lines below this level are not printed (they are still captured).
  static void SetMinimumLevel(LogLevel level);
  // When set, info lines are dropped from standard error (quiet headless runs).
  static LogLevel MinimumLevel();
};

struct LogLine {
  LogLevel level;
  std::string message;
};

// Collects log lines while it lives; nests (the innermost capture receives lines).
class LogCapture {
 public:
  explicit LogCapture(bool alsoPrint = false);
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<LogLine>& Lines() const { return lines_; }
  bool Contains(LogLevel level, std::string_view text) const;
  int Count(LogLevel level) const;
  void Clear() { lines_.clear(); }

 private:
  friend class Log;
  std::vector<LogLine> lines_;
  bool alsoPrint_;
  LogCapture* previous_;
};

}  // namespace engine
