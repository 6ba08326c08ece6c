/*
 * Counts, captures and prints log messages through state shared by the whole process. Captures
 * form a stack linked by previous_: the newest one receives the lines, and its destructor hands
 * over to the one before.
 */
#include "engine/log/log.h"

namespace engine {

namespace {
int errorCount = 0;
LogLevel minimumLevel = LogLevel::Info;
LogCapture* activeCapture = nullptr;

const char* LevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  return "";
}
}  // namespace

void Log::Write(LogLevel level, std::string_view message) {
  // Counted before any filtering, so captured or unprinted errors still raise the total.
  if (level == LogLevel::Error) ++errorCount;
  bool print = level >= minimumLevel;
  if (activeCapture) {
    // The minimum level limits printing only; a capture also gets the lines below it.
    activeCapture->lines_.push_back({level, std::string(message)});
    print = print && activeCapture->alsoPrint_;
  }
  if (print) {
    // The explicit length is needed because a string_view need not end in a null character.
    std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(message.size()),
                 message.data());
  }
}

int Log::ErrorCount() { return errorCount; }
void Log::SetMinimumLevel(LogLevel level) { minimumLevel = level; }
LogLevel Log::MinimumLevel() { return minimumLevel; }

LogCapture::LogCapture(bool alsoPrint) : alsoPrint_(alsoPrint), previous_(activeCapture) {
  activeCapture = this;
}

// Captures must end in reverse order of creation, or activeCapture could point to a destroyed one.
LogCapture::~LogCapture() { activeCapture = previous_; }

bool LogCapture::Contains(LogLevel level, std::string_view text) const {
  for (const LogLine& line : lines_) {
    if (line.level == level && line.message.find(text) != std::string::npos) return true;
  }
  return false;
}

int LogCapture::Count(LogLevel level) const {
  int n = 0;
  for (const LogLine& line : lines_) n += line.level == level;
  return n;
}

}  // namespace engine
