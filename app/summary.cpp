/*
 * Assembles the JSON record of a run and writes it out as text. Subsystems register callbacks in
 * one process-wide list; Collect fills in the run's own figures, hands the object to each callback
 * in turn and adds the error count. Write then puts the finished object in a file or on standard
 * output.
 */
#include "app/summary.h"

#include <cstdio>
#include <fstream>
#include <vector>

#include "engine/log/log.h"

namespace corvel::app {

namespace {
// A function-local static is built on first use, so a provider can be added even during another
// file's static initialization.
std::vector<RunSummary::Provider>& Providers() {
  static std::vector<RunSummary::Provider> providers;
  return providers;
}
}  // namespace

void RunSummary::AddProvider(Provider provider) { Providers().push_back(std::move(provider)); }
void RunSummary::ClearProviders() { Providers().clear(); }

nlohmann::ordered_json RunSummary::Collect(long long frames, double seconds,
                                           const std::string& scene, unsigned long long seed) {
  nlohmann::ordered_json summary;
  summary["frames"] = frames;
  // Rounded to the millisecond so equal runs print equal text.
  summary["seconds"] = static_cast<double>(static_cast<long long>(seconds * 1000.0 + 0.5)) / 1000.0;
  summary["scene"] = scene;
  summary["seed"] = seed;
  // Providers get the object itself, so one may replace a field set above, but a value stored
  // under "errors" is overwritten below.
  for (const Provider& provider : Providers()) provider(summary);
  // Counted last, so errors raised while collecting are included.
  summary["errors"] = engine::Log::ErrorCount();
  return summary;
}

bool RunSummary::Write(const nlohmann::ordered_json& summary, const std::string& path) {
  std::string text = summary.dump(2) + "\n";
  if (path == "-") {
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fflush(stdout);
    return true;
  }
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  // The flush pushes buffered bytes out here, because an error met only when the stream closes in
  // its destructor would go unreported.
  if (!out || !(out << text) || !out.flush()) {
    engine::Log::Errorf("Cannot write the run summary to {}", path);
    return false;
  }
  return true;
}

}  // namespace corvel::app
