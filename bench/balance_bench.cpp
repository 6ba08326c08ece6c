// How hard the maps are, as the autoplay meets them: seeds 1 to 10 on every map at Darkness 0, 5,
// 10 and 15, each run the real game binary headless with the autoplay, in a save folder of its
// own (a new player's: no runes, nothing unlocked). Several runs play at once (--jobs, by default
// the core count). Per map and Darkness level it prints the median time survived, the median
// level and the share of runs survived, with the shortest run and the lowest level beside them.
// It measures and asserts nothing; it fails only when a run could not be played (the game
// exited badly or wrote no summary). Error lines a run logged are reported beside the table.
//
// Options: --jobs=N, --seeds=N (seeds 1 to N), --maps=A,B, --darkness=0,5,10,15,
// --game=PATH (the game binary; by default the one built beside this program) and --runs (also
// list every run: result, time, level, kills and the powerups taken).
#include <fcntl.h>
#include <fmt/format.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

struct Options {
  int jobs = std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
  int seeds = 10;
  std::vector<std::string> maps{"AshenMoor", "FrozenHollow", "TrainingYard"};
  std::vector<int> darkness{0, 5, 10, 15};
  std::string game = CORVEL_GAME_BINARY;
  bool listRuns = false;
};

struct Run {
  std::string map;
  int darkness = 0;
  int seed = 0;
  // Filled once it has been played.
  bool played = false;
  std::string problem;
  bool survived = false;
  int secondsSurvived = 0;
  int level = 0;
  int kills = 0;
  // Error lines the game logged: the run still counts, and they are reported.
  int errors = 0;
  std::vector<std::string> powerups;
};

std::optional<int> WholeNumber(std::string_view text, int lowest, int highest) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  if (value < lowest || value > highest) return std::nullopt;
  return value;
}

std::vector<std::string_view> SplitCommas(std::string_view text) {
  std::vector<std::string_view> parts;
  while (true) {
    const size_t comma = text.find(',');
    parts.push_back(text.substr(0, comma));
    if (comma == std::string_view::npos) return parts;
    text.remove_prefix(comma + 1);
  }
}

// Reads the options; on a bad one prints why and returns nothing.
std::optional<Options> ParseOptions(int argc, char** argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    const size_t equals = arg.find('=');
    const std::string_view name = arg.substr(0, equals);
    const std::string_view value =
        equals == std::string_view::npos ? std::string_view{} : arg.substr(equals + 1);
    bool good = true;
    if (name == "--jobs") {
      const std::optional<int> n = WholeNumber(value, 1, 256);
      good = n.has_value();
      if (n) o.jobs = *n;
    } else if (name == "--seeds") {
      const std::optional<int> n = WholeNumber(value, 1, 10000);
      good = n.has_value();
      if (n) o.seeds = *n;
    } else if (name == "--maps") {
      o.maps.clear();
      for (std::string_view map : SplitCommas(value)) {
        good = good && !map.empty();
        o.maps.emplace_back(map);
      }
    } else if (name == "--darkness") {
      o.darkness.clear();
      for (std::string_view level : SplitCommas(value)) {
        const std::optional<int> n = WholeNumber(level, 0, 15);
        good = good && n.has_value();
        if (n) o.darkness.push_back(*n);
      }
    } else if (name == "--game") {
      good = !value.empty();
      o.game = value;
    } else if (arg == "--runs") {
      o.listRuns = true;
    } else {
      fmt::print(stderr,
                 "balance_bench: unknown option '{}' (known: --jobs=N, --seeds=N, --maps=A,B, "
                 "--darkness=0,5, --game=PATH, --runs)\n",
                 arg);
      return std::nullopt;
    }
    if (!good) {
      fmt::print(stderr, "balance_bench: '{}' does not parse\n", arg);
      return std::nullopt;
    }
  }
  return o;
}

// "mm:ss" as the summary writes the time survived.
std::optional<int> Seconds(const std::string& clock) {
  const size_t colon = clock.find(':');
  if (colon == std::string::npos) return std::nullopt;
  const std::optional<int> minutes = WholeNumber(std::string_view(clock).substr(0, colon), 0, 999);
  const std::optional<int> seconds = WholeNumber(std::string_view(clock).substr(colon + 1), 0, 59);
  if (!minutes || !seconds) return std::nullopt;
  return *minutes * 60 + *seconds;
}

// m:ss with the seconds rounded to the nearest whole one, and the seconds after it when asked.
std::string Clock(double seconds, bool withSeconds = false) {
  const long whole = std::lround(seconds);
  const std::string clock = fmt::format("{}:{:02}", whole / 60, whole % 60);
  return withSeconds ? fmt::format("{} ({} s)", clock, whole) : clock;
}

// Starts the game on one run, its output and summary in the run's own folder.
pid_t Start(const Options& o, const Run& run, const fs::path& folder) {
  fs::create_directories(folder / "data");
  const std::vector<std::string> args{o.game,
                                      "--headless",
                                      "--autoplay",
                                      "--seed",
                                      std::to_string(run.seed),
                                      "--map",
                                      run.map,
                                      "--difficulty",
                                      std::to_string(run.darkness),
                                      "--data-dir",
                                      (folder / "data").string(),
                                      "--summary",
                                      (folder / "summary.json").string()};
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  const std::string log = (folder / "output.txt").string();
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, log.c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
  pid_t pid = -1;
  const int error = posix_spawn(&pid, o.game.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  return error == 0 ? pid : -1;
}

// Reads what an ended run left behind.
void Collect(Run& run, int status, const fs::path& folder) {
  run.played = true;
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    // The game's last words usually say why.
    std::ifstream output(folder / "output.txt");
    std::string said;
    for (std::string line; std::getline(output, line);) {
      if (!line.empty()) said = line;
    }
    run.problem = WIFEXITED(status) ? fmt::format("exit status {}", WEXITSTATUS(status))
                                    : fmt::format("signal {}", WTERMSIG(status));
    if (!said.empty()) run.problem += ": " + said;
    return;
  }
  std::ifstream in(folder / "summary.json");
  const nlohmann::json summary = nlohmann::json::parse(in, nullptr, false);
  if (!summary.is_object()) {
    run.problem = "no summary";
    return;
  }
  const std::optional<int> seconds = Seconds(summary.value("timeSurvived", std::string()));
  const std::string result = summary.value("result", std::string());
  if (!seconds || (result != "survived" && result != "died")) {
    run.problem = fmt::format("the run did not end (result '{}')", result);
    return;
  }
  run.errors = summary.value("errors", 0);
  run.survived = result == "survived";
  run.secondsSurvived = *seconds;
  run.level = summary.value("level", 0);
  run.kills = summary.value("kills", 0);
  for (const auto& name : summary.value("powerups", nlohmann::json::array())) {
    if (name.is_string()) run.powerups.push_back(name.get<std::string>());
  }
}

// Plays every run, at most o.jobs at once. Returns false when the work folder could not be made.
bool PlayAll(const Options& o, std::vector<Run>& runs) {
  std::error_code error;
  const fs::path work = fs::temp_directory_path(error) / fmt::format("balance_bench.{}", getpid());
  fs::remove_all(work, error);
  if (!fs::create_directories(work, error)) {
    fmt::print(stderr, "balance_bench: cannot make the folder {}\n", work.string());
    return false;
  }
  std::map<pid_t, size_t> playing;
  size_t next = 0;
  while (next < runs.size() || !playing.empty()) {
    while (next < runs.size() && static_cast<int>(playing.size()) < o.jobs) {
      const pid_t pid = Start(o, runs[next], work / std::to_string(next));
      if (pid < 0) {
        runs[next].played = true;
        runs[next].problem = fmt::format("could not start {}", o.game);
      } else {
        playing.emplace(pid, next);
      }
      ++next;
    }
    if (playing.empty()) continue;
    int status = 0;
    const pid_t pid = waitpid(-1, &status, 0);
    const auto it = playing.find(pid);
    if (it == playing.end()) continue;
    Collect(runs[it->second], status, work / std::to_string(it->second));
    playing.erase(it);
  }
  fs::remove_all(work, error);
  return true;
}

double Median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const size_t middle = values.size() / 2;
  return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

std::string Level(double level) {
  return level == static_cast<int>(level) ? fmt::format("{}", static_cast<int>(level))
                                          : fmt::format("{:.1f}", level);
}

// One row per map and Darkness level, in the order the options name them.
void PrintTable(const Options& o, const std::vector<Run>& runs) {
  fmt::print(
      "| map | Darkness | median time survived | median level | survived |"
      " shortest run | lowest level |\n");
  fmt::print("| --- | ---: | ---: | ---: | ---: | ---: | ---: |\n");
  for (const std::string& map : o.maps) {
    for (const int darkness : o.darkness) {
      std::vector<double> seconds;
      std::vector<double> levels;
      int survived = 0;
      for (const Run& run : runs) {
        if (run.map != map || run.darkness != darkness || !run.problem.empty()) continue;
        seconds.push_back(run.secondsSurvived);
        levels.push_back(run.level);
        survived += run.survived ? 1 : 0;
      }
      if (seconds.empty()) continue;
      const double median = Median(seconds);
      fmt::print("| {} | {} | {} | {} | {}/{} ({:.0f} %) | {} | {} |\n", map, darkness,
                 Clock(median, true), Level(Median(levels)), survived, seconds.size(),
                 100.0 * survived / static_cast<double>(seconds.size()),
                 Clock(*std::min_element(seconds.begin(), seconds.end())),
                 *std::min_element(levels.begin(), levels.end()));
    }
  }
}

void PrintRuns(const std::vector<Run>& runs) {
  for (const Run& run : runs) {
    if (!run.problem.empty()) continue;
    std::string taken;
    for (const std::string& name : run.powerups) taken += (taken.empty() ? "" : " ") + name;
    fmt::print("{} Darkness {} seed {}: {} at {} level {} kills {}: {}\n", run.map, run.darkness,
               run.seed, run.survived ? "survived" : "died", Clock(run.secondsSurvived), run.level,
               run.kills, taken);
  }
}

}  // namespace

int main(int argc, char** argv) {
  const std::optional<Options> options = ParseOptions(argc, argv);
  if (!options) return 2;
  std::vector<Run> runs;
  for (const std::string& map : options->maps) {
    for (const int darkness : options->darkness) {
      for (int seed = 1; seed <= options->seeds; ++seed) {
        Run& run = runs.emplace_back();
        run.map = map;
        run.darkness = darkness;
        run.seed = seed;
      }
    }
  }
  fmt::print("{} runs of the autoplay ({} at a time) with {}\n", runs.size(), options->jobs,
             options->game);
  std::fflush(stdout);
  if (!PlayAll(*options, runs)) return 1;
  if (options->listRuns) PrintRuns(runs);
  PrintTable(*options, runs);
  int failed = 0;
  for (const Run& run : runs) {
    if (run.errors > 0) {
      fmt::print(stderr, "balance_bench: {} at Darkness {} with seed {} logged {} error lines\n",
                 run.map, run.darkness, run.seed, run.errors);
    }
    if (run.problem.empty()) continue;
    fmt::print(stderr, "balance_bench: {} at Darkness {} with seed {} was not measured: {}\n",
               run.map, run.darkness, run.seed, run.problem);
    ++failed;
  }
  return failed == 0 ? 0 : 1;
}
