#include <gtest/gtest.h>
#include <sys/mman.h>

#include <cstring>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/memory_log.h"
#include "tests/support/test_environment.h"

namespace corvel::app {
namespace {

std::vector<nlohmann::json> ReadLines(const std::filesystem::path& path) {
  std::vector<nlohmann::json> lines;
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
  return lines;
}

// A line for every whole minute of play, also for minutes a long frame jumped over, none before
// the first minute is full and none twice; then the end line with the last figures.
TEST(MemoryLog, WritesEachMinuteOfPlayOnceThenTheEnd) {
  const auto path = corvel::testing::IsolatedDataFolder() / "memory-minutes.jsonl";
  {
    MemoryLog log;
    ASSERT_EQ(log.Open(path.string()), "");
    log.AfterFrame(59.99, 0);
    log.AfterFrame(60.0, 0);
    log.AfterFrame(60.5, 0);
    log.AfterFrame(185.0, 2);
    log.Finish(190.25, 3);
  }
  const std::vector<nlohmann::json> lines = ReadLines(path);
  struct Expected {
    const char* at;
    int minute;
    int runsEnded;
  } expected[] = {{"minute", 1, 0}, {"minute", 2, 2}, {"minute", 3, 2}, {"end", 3, 3}};
  ASSERT_EQ(lines.size(), std::size(expected));
  for (size_t i = 0; i < lines.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(lines[i]["at"], expected[i].at);
    EXPECT_EQ(lines[i]["minute"], expected[i].minute);
    EXPECT_EQ(lines[i]["runsEnded"], expected[i].runsEnded);
    EXPECT_GT(lines[i]["residentKiB"].get<uint64_t>(), 0u);
    EXPECT_GE(lines[i]["peakKiB"].get<uint64_t>(), lines[i]["residentKiB"].get<uint64_t>());
  }
  EXPECT_DOUBLE_EQ(lines.back()["seconds"].get<double>(), 190.25);
}

// The resident figure follows memory that is really touched, and the peak remembers it once freed.
// The block is mapped directly: the heap could serve it from pages earlier tests left resident.
TEST(MemoryLog, ResidentMemoryFollowsTouchedPages) {
  const std::optional<MemoryUse> before = ReadMemoryUse();
  ASSERT_TRUE(before);
  constexpr size_t kBytes = 64u << 20;
  void* block = mmap(nullptr, kBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  ASSERT_NE(block, MAP_FAILED);
  std::memset(block, 1, kBytes);
  const std::optional<MemoryUse> during = ReadMemoryUse();
  munmap(block, kBytes);
  ASSERT_TRUE(during);
  EXPECT_GE(during->residentKiB, before->residentKiB + kBytes / 1024 / 2);
  const std::optional<MemoryUse> after = ReadMemoryUse();
  ASSERT_TRUE(after);
  EXPECT_GE(after->peakKiB, before->residentKiB + kBytes / 1024 / 2);
}

TEST(MemoryLog, AFileThatCannotBeWrittenIsNamed) {
  MemoryLog log;
  const std::string path =
      (corvel::testing::IsolatedDataFolder() / "no-such-folder" / "m.jsonl").string();
  EXPECT_EQ(log.Open(path).rfind("cannot write the memory log to " + path + ": ", 0), 0u);
  EXPECT_FALSE(log.open());
}

}  // namespace
}  // namespace corvel::app
