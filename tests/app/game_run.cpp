/*
 * Runs the game binary as a child process through the shell and collects its exit code, printed
 * text and JSON summary. The summary is read after the process has ended.
 */
#include "tests/app/game_run.h"

#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "tests/support/test_environment.h"

namespace corvel::app::test {

std::filesystem::path FreshDataFolder(const std::string& name) {
  const std::filesystem::path folder = corvel::testing::IsolatedDataFolder() / name;
  // Clears what an earlier run left behind; a folder that does not exist yet is no error here.
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  return folder;
}

GameRun RunGame(const std::filesystem::path& dataDir, const std::string& arguments) {
  const std::filesystem::path summaryPath = dataDir / "summary.json";
  // Otherwise a run that writes no summary would be credited with the previous one.
  std::filesystem::remove(summaryPath);
  const std::string command = std::string(CORVEL_GAME_BINARY) + " --headless --data-dir '" +
                              dataDir.string() + "' --summary '" + summaryPath.string() + "' " +
                              arguments + " 2>&1";
  GameRun run;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return run;
  char buffer[512];
  while (size_t read = fread(buffer, 1, sizeof buffer, pipe)) run.output.append(buffer, read);
  const int status = pclose(pipe);
  // pclose gives a wait status, not the exit code: exit 2 is unpacked to 2, and anything but a
  // normal exit becomes -1.
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::ifstream file(summaryPath);
  if (!file) return run;
  std::stringstream text;
  text << file.rdbuf();
  run.summaryText = text.str();
  // The false turns parse exceptions off, so malformed text gives a discarded value, turned into
  // null below.
  run.summary = nlohmann::ordered_json::parse(run.summaryText, nullptr, false);
  if (run.summary.is_discarded()) run.summary = nullptr;
  return run;
}

}  // namespace corvel::app::test
