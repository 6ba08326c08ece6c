#pragma once

#include "engine/object/component.h"
#include "engine/object/object.h"
#include "engine/time/routine.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace corvel {

// Writes the progress the moment the shop changes it, and says so on screen when the write
// fails. The file then keeps what it held; the change stays in memory for the next save.
class SaveNotice : public engine::Component {
  ENGINE_COMPONENT(SaveNotice, engine::Component)
 public:
  static constexpr float kShowSeconds = 4.0f;
  static constexpr const char* kFailedKey = "shop_save_failed";

  // The scene's notice while it exists.
  static inline SaveNotice* Instance = nullptr;

  // Shown with the message, hidden otherwise; the text sits on it.
  engine::Ref<engine::GameObject> plate;
  engine::Ref<engine::Text> messageTMP;

  void Fields(engine::Archive& a) override;
  void Awake() override;
  void OnDestroy() override;

  // Saves now; on failure shows the scene's notice (when there is one). Returns whether the file
  // was written.
  static bool SaveNow();

  bool showing() const;
  void ShowFailure();

 private:
  engine::Routine HideLater();

  engine::RoutineHandle _hide{};
};

}  // namespace corvel
