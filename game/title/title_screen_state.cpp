/*
 * Gives the title states their shared plumbing: Awake finds the controller on the state's object
 * or above it, and the helpers work the scene's panels and buttons through references that may be
 * empty, in which case they do nothing. Button listeners are registered under the state itself,
 * which is how Unbind finds them again.
 */
#include "game/title/title_screen_state.h"

#include "engine/data/type_registry.h"
#include "engine/log/log.h"
#include "engine/object/game_object.h"
#include "engine/render/animator.h"
#include "engine/ui/selectable.h"
#include "game/ui/menu/panel.h"

namespace corvel::TitleScreen {

ENGINE_REGISTER_COMPONENT(TitleScreenState)

void TitleScreenState::Awake() {
  owner = GetComponentInParent<TitleScreenController>();
  if (!owner)
    engine::Log::Error("A title state has no TitleScreenController on its object or above");
}

void TitleScreenState::Bind(const engine::Ref<engine::Button>& button,
                            std::function<void()> onClick) {
  if (engine::Button* b = button.Get()) b->onClick.AddListener(this, std::move(onClick));
}

void TitleScreenState::Unbind(const engine::Ref<engine::Button>& button) {
  if (engine::Button* b = button.Get()) b->onClick.RemoveListener(this);
}

void TitleScreenState::Show(const engine::Ref<UI::Panel>& panel) {
  if (UI::Panel* p = panel.Get()) p->Show();
}

void TitleScreenState::Hide(const engine::Ref<UI::Panel>& panel) {
  if (UI::Panel* p = panel.Get()) p->Hide();
}

void TitleScreenState::OpenEyes(bool open) const {
  engine::Animator* eyes = controller() ? controller()->eyes.Get() : nullptr;
  if (!eyes) return;
  if (open) {
    eyes->SetTrigger("Open");
  } else {
    // An "Open" still waiting for its transition could reopen the eyes after they close, so it is
    // cleared before "Close" is set.
    eyes->ResetTrigger("Open");
    eyes->SetTrigger("Close");
  }
}

}  // namespace corvel::TitleScreen
