#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <string>

namespace corvel::app {

// The JSON object written at exit for --summary. Subsystems add their own fields through
// providers, called in the order they were added.
class RunSummary {
 public:
  using Provider = std::function<void(nlohmann::ordered_json&)>;
  static void AddProvider(Provider provider);
  static void ClearProviders();
  static nlohmann::ordered_json Collect(long long frames, double seconds, const std::string& scene,
                                        unsigned long long seed);
  // Writes to the file, or to standard output for "-". Returns false (after logging) on failure.
  static bool Write(const nlohmann::ordered_json& summary, const std::string& path);
};

}  // namespace corvel::app
