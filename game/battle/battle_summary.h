#pragma once

#include <nlohmann/json.hpp>

namespace corvel::Core {

// Adds the battle's part of the run summary: "state", the class name of the battle's current
// state, or null when no battle is running.
void BattleSummary(nlohmann::ordered_json& summary);

}  // namespace corvel::Core
