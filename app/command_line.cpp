/*
 * Turns the argument strings into options in one pass from left to right and stops at the first
 * one it cannot accept, leaving a message in the result's error. Options that take a value pull
 * the next argument through a shared lambda, and numbers go through ParseNumber. Only form and
 * range are judged here; whether a scene, loadout or language exists is settled in RunApplication,
 * once the content is loaded. An option given twice keeps its later value.
 */
#include "app/command_line.h"

#include <fmt/format.h>
#include <charconv>
#include <cmath>

#include "game/progression/loadout/loadout.h"

namespace corvel::app {

namespace {

// Accepts the text only if the number fills it: for "12x" from_chars stops at the x, so ptr is not
// end. Empty text, a leading space or plus sign and a value too large for T fail too, and so does
// a minus sign when T is unsigned. For floating types "inf" and "nan" get through, so callers add
// isfinite.
template <class T>
bool ParseNumber(const std::string& text, T& out) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end;
}

}  // namespace

// The difficulty's 0 to 15 is plain text here, while the parser takes its limit from
// Loadout::kMaxDifficultyLevel; a change to one needs the other.
std::string UsageText() {
  return "usage: corvel [options]\n"
         "  --headless        no window or audio device; fixed 1/60 s frames, as fast as possible\n"
         "  --touch           play as on a phone: touch joysticks only, no desktop aiming keys\n"
         "  --seed N          seed of the random generator (replays a run)\n"
         "  --data-dir DIR    folder for the save file and preferences\n"
         "  --scene NAME      scene to start in\n"
         "  --frames N        stop after N frames\n"
         "  --seconds S       stop after S seconds of game time\n"
         "  --summary FILE    write a JSON summary at exit ('-' for standard output)\n"
         "  --screenshot FILE save the frame as a PNG (the last one, or frame N of --frames)\n"
         "  --memory-log FILE write the resident memory at each minute of play to FILE\n"
         "  --map NAME        map of the battle (asset name, e.g. AshenMoor)\n"
         "  --gun NAME        gun of the hero (asset name, e.g. RevolverData)\n"
         "  --hero NAME       hero (asset name, e.g. Mirel)\n"
         "  --difficulty N    difficulty (Darkness) level, 0 to 15\n"
         "  --language CODE   show this run in a language of the text table (e.g. en, fr)\n"
         "  --autoplay        let the autoplay player play (through the same input as a person)\n"
         "  --runs N          with --autoplay: end after N runs, their points saved (default 1)\n"
         "  --speed X         run the window X times faster than real time\n"
         "  --help            show this text\n";
}

// Expects args without the program's name, which would count as an unknown argument. After an
// error the options hold what was read up to then. --help only sets a flag, so a bad argument
// after it is still reported.
ParseResult ParseCommandLine(const std::vector<std::string>& args) {
  ParseResult result;
  CommandLine& o = result.options;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // Takes the next argument whatever it looks like, so in "--frames -5" the -5 reaches the range
    // check. Moving i makes the loop skip the value, while arg still refers to the option and
    // names it in messages. On false the error is already set.
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) {
        result.error = fmt::format("{} needs a value", arg);
        return false;
      }
      out = args[++i];
      return true;
    };
    std::string text;
    if (arg == "--headless") {
      o.headless = true;
    } else if (arg == "--touch") {
      o.touchMode = true;
    } else if (arg == "--autoplay") {
      o.autoplay = true;
    } else if (arg == "--runs") {
      if (!value(text)) return result;
      if (!ParseNumber(text, o.runs) || o.runs < 1) {
        result.error = fmt::format("--runs expects a whole number of one or more, not '{}'", text);
        return result;
      }
    } else if (arg == "--speed") {
      if (!value(text)) return result;
      // isfinite is what stops nan here: both comparisons are false for it.
      if (!ParseNumber(text, o.speed) || !std::isfinite(o.speed) || o.speed <= 0 || o.speed > 100) {
        result.error =
            fmt::format("--speed expects a number above 0 and up to 100, not '{}'", text);
        return result;
      }
    } else if (arg == "--help" || arg == "-h") {
      o.help = true;
    } else if (arg == "--seed") {
      uint64_t seed = 0;
      if (!value(text)) return result;
      if (!ParseNumber(text, seed)) {
        result.error = fmt::format("--seed expects a whole number of zero or more, not '{}'", text);
        return result;
      }
      // Set only after a good parse; left empty, it makes RunApplication take a seed from the
      // clock. 0 counts as a given seed.
      o.seed = seed;
    } else if (arg == "--data-dir") {
      if (!value(o.dataDir)) return result;
      // An empty string means "not given" to RunApplication, so it is refused here instead of
      // being silently ignored.
      if (o.dataDir.empty()) {
        result.error = "--data-dir expects a folder";
        return result;
      }
    } else if (arg == "--scene") {
      if (!value(o.scene)) return result;
    } else if (arg == "--frames") {
      int64_t frames = 0;
      if (!value(text)) return result;
      if (!ParseNumber(text, frames) || frames < 0) {
        result.error =
            fmt::format("--frames expects a whole number of zero or more, not '{}'", text);
        return result;
      }
      o.frames = frames;
    } else if (arg == "--seconds") {
      double seconds = 0;
      if (!value(text)) return result;
      if (!ParseNumber(text, seconds) || !std::isfinite(seconds) || seconds < 0) {
        result.error = fmt::format("--seconds expects a number of zero or more, not '{}'", text);
        return result;
      }
      o.seconds = seconds;
    } else if (arg == "--summary") {
      if (!value(o.summaryPath)) return result;
      if (o.summaryPath.empty()) {
        result.error = "--summary expects a file name or '-'";
        return result;
      }
    } else if (arg == "--screenshot") {
      if (!value(o.screenshotPath)) return result;
      if (o.screenshotPath.empty()) {
        result.error = "--screenshot expects a file name";
        return result;
      }
    } else if (arg == "--memory-log") {
      if (!value(o.memoryLogPath)) return result;
      if (o.memoryLogPath.empty()) {
        result.error = "--memory-log expects a file name";
        return result;
      }
    } else if (arg == "--map" || arg == "--gun" || arg == "--hero") {
      std::string& name = arg == "--map" ? o.map : arg == "--gun" ? o.gun : o.hero;
      if (!value(name)) return result;
      if (name.empty()) {
        result.error = fmt::format("{} expects an asset name", arg);
        return result;
      }
    } else if (arg == "--language") {
      if (!value(o.language)) return result;
      if (o.language.empty()) {
        result.error = "--language expects a language code";
        return result;
      }
    } else if (arg == "--difficulty") {
      int level = 0;
      if (!value(text)) return result;
      if (!ParseNumber(text, level) || level < 0 || level > Loadout::kMaxDifficultyLevel) {
        result.error = fmt::format("--difficulty expects a whole number from 0 to {}, not '{}'",
                                   Loadout::kMaxDifficultyLevel, text);
        return result;
      }
      o.difficulty = level;
    } else {
      // Options are compared whole, so "--frames=10" ends here as well.
      result.error = fmt::format("unknown argument '{}'", arg);
      return result;
    }
  }
  return result;
}

}  // namespace corvel::app
