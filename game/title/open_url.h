#pragma once

#include <string>

#include "engine/object/component.h"

namespace corvel::TitleScreen {

// A link button: opens `url` in the system browser (bound to its button in the scene). Only
// http and https addresses are opened; anything else is refused with a log line naming it.
class OpenURL : public engine::Component {
  ENGINE_COMPONENT(OpenURL, engine::Component)
 public:
  std::string url;

  void Fields(engine::Archive& a) override;
  void GoToURL();
};

}  // namespace corvel::TitleScreen
