#pragma once

#include <filesystem>
#include <functional>
#include <string_view>

namespace corvel {

// The publisher services bridge. There is no publisher library on this platform: starting the
// services opens the local telemetry sink, a file in the data folder that the events go to.
class SDKStyle {
 public:
  static constexpr const char* kSinkFileName = "telemetry.jsonl";

  // (started, why not: empty when started)
  using InitCallback = std::function<void(bool, std::string_view)>;

  // Starts the services once per launch and calls `callback` exactly once: at once with true when
  // they run already (a return to the title), else when starting has succeeded or failed. A
  // failure is logged and leaves the services stopped, so the next title start tries again.
  static void Init(const InitCallback& callback);

  static bool started();
  static std::filesystem::path SinkPath();
  // Closes the sink; the next Init starts the services again (tests, a changed data folder).
  static void Shutdown();
};

}  // namespace corvel
