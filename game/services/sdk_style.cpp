/*
 * Opens the telemetry file and keeps its stream in one process-wide pointer, which is also the
 * whole "started" state: Init fills it, Shutdown empties it, and a failed Init leaves it null.
 */
#include "game/services/sdk_style.h"

#include <fmt/format.h>

#include <fstream>
#include <memory>
#include <string>

#include "engine/log/log.h"
#include "engine/platform/data_folder.h"

namespace corvel {

namespace {
std::unique_ptr<std::ofstream>& Sink() {
  static std::unique_ptr<std::ofstream> sink;
  return sink;
}
}  // namespace

std::filesystem::path SDKStyle::SinkPath() {
  return engine::platform::DataFolder().path / kSinkFileName;
}

bool SDKStyle::started() { return Sink() != nullptr; }

void SDKStyle::Shutdown() { Sink().reset(); }

void SDKStyle::Init(const InitCallback& callback) {
  if (started()) {
    if (callback) callback(true, {});
    return;
  }
  const std::filesystem::path path = SinkPath();
  std::string error;
  if (std::filesystem::is_directory(path)) {
    error = fmt::format("the telemetry file {} is a folder", path.string());
  } else {
    auto sink = std::make_unique<std::ofstream>(path, std::ios::app | std::ios::binary);
    if (sink->is_open()) {
      // Stored only once the stream is open, so started() stays false after a failure.
      Sink() = std::move(sink);
    } else {
      error = fmt::format("the telemetry file {} cannot be opened", path.string());
    }
  }
  if (!error.empty()) engine::Log::Warningf("The platform services did not start: {}", error);
  // The view points into a local string, so a callback that wants to keep the reason must copy it.
  if (callback) callback(error.empty(), error);
}

}  // namespace corvel
