#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace corvel::app {

// What the player or a script asked for on the command line.
struct CommandLine {
  bool headless = false;
  bool touchMode = false;
  bool help = false;
  std::optional<uint64_t> seed;
  std::string dataDir;
  std::string scene;
  std::optional<int64_t> frames;
  std::optional<double> seconds;
  std::string summaryPath;  // "-" for standard output
  std::string screenshotPath;
  // One JSON line of resident memory per minute of play (kept out of the summary).
  std::string memoryLogPath;
  // The battle's loadout by asset names (empty: the menus' or the scene's choice).
  std::string map;
  std::string gun;
  std::string hero;
  std::optional<int> difficulty;
  // A column code of the localisation table ("en"): this run's language, not stored.
  std::string language;
  // The autoplay player plays `runs` runs, then the program ends.
  bool autoplay = false;
  int runs = 1;
  // How much faster than real time a window runs (headless runs go as fast as they can).
  double speed = 1;

  // A map, gun, hero or difficulty was given: the program goes straight into a battle.
  bool choosesLoadout() const {
    return !map.empty() || !gun.empty() || !hero.empty() || difficulty;
  }
};

struct ParseResult {
  CommandLine options;
  std::string error;  // empty when the arguments are good
};

ParseResult ParseCommandLine(const std::vector<std::string>& args);
std::string UsageText();

}  // namespace corvel::app
