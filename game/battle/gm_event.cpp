/*
 * Connects the debug panel's buttons and toggles to the rest of the game. Most controls work by
 * push: a click or a changed toggle posts a notification, and this class does not know who
 * listens. The freeze toggle works by pull instead: it gets no listener, and MonstersFrozen reads
 * its state through Instance at each call. Awake adds the listeners and OnDestroy removes the same
 * set, so a new control needs a line in both.
 */
#include "game/battle/gm_event.h"

#include "engine/data/archive.h"
#include "engine/data/type_registry.h"
#include "engine/object/game_object.h"
#include "engine/ui/selectable.h"
#include "engine/ui/toggle.h"
#include "game/battle/points_tracker.h"
#include "game/battle/version_style.h"
#include "game/core/notification_center.h"

namespace corvel::Core {

ENGINE_REGISTER_COMPONENT(GMEvent)

void GMEvent::Fields(engine::Archive& a) {
  Super::Fields(a);
  a.Field("Content", Content);
  a.Field("ResetPowerUpBtn", ResetPowerUpBtn);
  a.Field("LvUpBtn", LvUpBtn);
  a.Field("ChangePointBtn", ChangePointBtn);
  a.Field("VisBtn", VisBtn);
  a.Field("InvincibleToggle", InvincibleToggle);
  a.Field("AiMoveToggle", AiMoveToggle);
}

void GMEvent::Awake() {
  // The latest panel to wake takes over Instance, even if another one is already registered.
  Instance = this;
  _debugBuild = VersionStyle::DebugBuild();
  if (engine::Button* b = VisBtn.Get()) b->onClick.AddListener(this, [this] { OnVis(); });
  if (engine::Button* b = ResetPowerUpBtn.Get()) {
    b->onClick.AddListener(this, [this] { OnResetPowerup(); });
  }
  if (engine::Button* b = LvUpBtn.Get()) b->onClick.AddListener(this, [this] { OnLvUp(); });
  if (engine::Button* b = ChangePointBtn.Get()) {
    b->onClick.AddListener(this, [this] { OnChangePoint(); });
  }
  if (engine::Toggle* t = InvincibleToggle.Get()) {
    t->onValueChanged.AddListener(this, [this](bool on) { OnInvincible(on); });
  }
  // Hides the panel's whole object outside a debug build; the listeners are added either way.
  gameObject()->SetActive(_debugBuild);
}

void GMEvent::OnDestroy() {
  // The listeners capture this, so they must be gone before the panel is; the owner pointer passed
  // to AddListener is the key that finds them.
  if (engine::Button* b = VisBtn.Get()) b->onClick.RemoveListener(this);
  if (engine::Button* b = ResetPowerUpBtn.Get()) b->onClick.RemoveListener(this);
  if (engine::Button* b = LvUpBtn.Get()) b->onClick.RemoveListener(this);
  if (engine::Button* b = ChangePointBtn.Get()) b->onClick.RemoveListener(this);
  if (engine::Toggle* t = InvincibleToggle.Get()) t->onValueChanged.RemoveListener(this);
  if (Instance == this) Instance = nullptr;
}

bool GMEvent::MonstersFrozen() {
  // The build check comes first because a toggle saved as on in the scene would otherwise freeze
  // the monsters in a build where the panel is hidden.
  if (!Instance || !Instance->_debugBuild) return false;
  engine::Toggle* toggle = Instance->AiMoveToggle.Get();
  return toggle && toggle->isOn();
}

void GMEvent::OnVis() {
  if (engine::GameObject* content = Content.Get()) content->SetActive(!content->activeSelf());
}

void GMEvent::OnResetPowerup() { PostNotification(this, GM_ResetPowerup); }

void GMEvent::OnLvUp() { PostNotification(this, GM_LvUp); }

// The payload points to this method's own parameter, so an observer has to copy the bool during
// the notification and not keep the pointer.
void GMEvent::OnInvincible(bool on) { PostNotification(this, GM_Invincible, &on); }

// Save data is written from the points total once a save file is loaded; until then the total
// lives for the process only.
void GMEvent::OnChangePoint() { PointsTracker::AddPts(kPointsPerClick); }

}  // namespace corvel::Core
