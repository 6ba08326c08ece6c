/*
 * Runs the battle's opening as one timed routine between Enter and Exit. Enter pauses the game,
 * starts StartUp, muffles the music and fades it in; StartUp waits, scales the fog revealer in two
 * steps, shows the HUD and joysticks, then asks for CombatState. Exit undoes the pause and the
 * filter, so both last exactly as long as this state.
 */
#include "game/battle/init_state.h"

#include "engine/audio/audio_clip.h"
#include "engine/data/type_registry.h"
#include "engine/log/log.h"
#include "engine/object/game_object.h"
#include "engine/tween/easing.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "game/audio/audio_manager.h"
#include "game/battle/combat_state.h"
#include "game/battle/game_controller.h"
#include "game/battle/pause_controller.h"

namespace corvel::Core {

ENGINE_REGISTER_COMPONENT(InitState)

namespace {
constexpr float kFirstWait = 0.5f;
constexpr float kRevealStepSeconds = 0.5f;
constexpr float kMusicFadeIn = 0.5f;
}  // namespace

void InitState::Enter() {
  ReportStartLevel();
  if (PauseController* pause = pauseController()) {
    pause->Pause();
  } else {
    engine::Log::Error("InitState: the GameController has no pauseController");
  }
  StartStateRoutine(StartUp());
  SetLowPassFilter(true);
  if (AudioManager* audio = AudioManager::Instance) {
    audio->PlayMusic(battleMusic());
    audio->FadeInMusic(kMusicFadeIn);
  }
}

void InitState::Exit() {
  StopStateRoutine();
  if (PauseController* pause = pauseController()) pause->UnPause();
  SetLowPassFilter(false);
}

void InitState::ReportStartLevel() {}

engine::Routine InitState::WaitForFogTween() {
  while (engine::Tweens::IsTweening(fogRevealTweenID)) co_await engine::NextFrame{};
}

engine::Routine InitState::StartUp() {
  // Unpausing happens only in Exit, after this routine is done, so a wait in scaled time would
  // never end while paused; the tweens ignore the time scale for the same reason. With a revealer
  // the opening takes about 0.5 + 0.5 + 0.5 = 1.5 seconds.
  co_await engine::WaitForSecondsRealtime(kFirstWait);
  if (engine::GameObject* revealer = playerFogRevealer()) {
    fogRevealTweenID = engine::Tweens::Scale(revealer, {0.5f, 0.5f, 1}, kRevealStepSeconds)
                           .SetEase(engine::Ease::EaseOutBack)
                           .SetIgnoreTimeScale()
                           .id();
    // Both tweens scale the same object, so the second may start only after the first has ended.
    // The wait reads fogRevealTweenID, which must be set before it.
    co_await WaitForFogTween();
    fogRevealTweenID = engine::Tweens::Scale(revealer, {1, 1, 1}, kRevealStepSeconds)
                           .SetEase(engine::Ease::EaseInOutCubic)
                           .SetIgnoreTimeScale()
                           .id();
    co_await WaitForFogTween();
  } else {
    engine::Log::Error("InitState: the GameController has no playerFogRevealer");
  }
  Show(hud(), true);
  Show(JoystickPanel(), true);
  LayOutJoysticks();
  // This runs inside the state's own routine, so a plain ChangeState would let Exit stop the
  // routine while it is running.
  ChangeStateFromRoutine<CombatState>();
}

void InitState::LayOutJoysticks() {
  engine::Canvas* canvas = MainCanvas();
  if (!canvas) return;
  engine::Vec2 size = canvas->size();
  // Half the width but the full height: a 1600 by 900 canvas gives each area 800 by 900. Which
  // side an area covers depends on its anchors, which are not set here.
  engine::Vec2 half{size.x / 2, size.y};
  for (engine::RectTransform* area : {MoveJoystick(), ShootJoystick()}) {
    if (!area) continue;
    area->SetSizeDelta(half);
    area->SetAnchoredPosition({0, 0});
  }
}

}  // namespace corvel::Core
