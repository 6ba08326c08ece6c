#pragma once

#include <nlohmann/json.hpp>

#include "engine/object/object.h"
#include "engine/object/world.h"
#include "game/battle/game_controller.h"

namespace corvel::app {

// The runs ended since the program started, for the summary's "runs". A run is kept as its
// battle is left (the figures then are final); the battle standing now adds its run once it has
// ended, so the program closed on a result screen lists that run too.
class RunLog {
 public:
  explicit RunLog(engine::World& world);
  RunLog(const RunLog&) = delete;
  RunLog& operator=(const RunLog&) = delete;
  ~RunLog();

  // Sets "runs" to the list, oldest first.
  void AddTo(nlohmann::ordered_json& summary) const;

 private:
  void OnSceneUnloading();

  engine::World& world_;
  nlohmann::ordered_json left_ = nlohmann::ordered_json::array();
  // The battle whose run was kept last: while it still stands it is not added a second time.
  engine::Ref<Core::GameController> kept_;
};

}  // namespace corvel::app
