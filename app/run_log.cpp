/*
 * Collects ended runs through the world's scene-unloading signal and joins them with the standing
 * battle's on request.
 */
#include "app/run_log.h"

#include "game/battle/battle_summary.h"

namespace corvel::app {

RunLog::RunLog(engine::World& world) : world_(world) {
  world_.sceneUnloading().Connect(this, [this] { OnSceneUnloading(); });
}

// The connected callback captures this, so it must not outlive the log.
RunLog::~RunLog() { world_.sceneUnloading().Disconnect(this); }

void RunLog::OnSceneUnloading() {
  nlohmann::ordered_json run;
  if (!Core::EndedRun(run)) return;
  left_.push_back(std::move(run));
  kept_ = world_.FindFirstOfType<Core::GameController>();
}

void RunLog::AddTo(nlohmann::ordered_json& summary) const {
  nlohmann::ordered_json runs = left_;
  nlohmann::ordered_json current;
  Core::GameController* battle = world_.FindFirstOfType<Core::GameController>();
  // With no battle and an emptied kept_, both sides are null and nothing is added.
  if (battle != kept_.Get() && Core::EndedRun(current)) runs.push_back(std::move(current));
  summary["runs"] = std::move(runs);
}

}  // namespace corvel::app
