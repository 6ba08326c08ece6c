#pragma once

#include <string_view>
#include <vector>

#include "engine/data/asset_database.h"
#include "engine/object/object.h"
#include "game/core/state_machine.h"

namespace engine {
class Animator;
class AudioClip;
class Button;
class Camera;
class GameObject;
class Image;
}  // namespace engine

namespace corvel {
class MapData;
class UnlockablesManager;
struct SaveData;
namespace UI {
class CharacterMenu;
class GameModeMenu;
class GunMenu;
class OptionsSetter;
class Panel;
}  // namespace UI
}  // namespace corvel

namespace corvel::TitleScreen {

class DifficultyController;
class LoadingUI;

// The title scene's state machine, where every launch starts and every run returns: holds the
// scene's panels, menus and buttons and runs the title states, from the start-up through the
// menus to the wait before the battle.
class TitleScreenController : public StateMachine {
  ENGINE_COMPONENT(TitleScreenController, StateMachine)
 public:
  static constexpr int kTargetFrameRate = 60;
  static constexpr int kTweenCapacity = 500000;

  engine::Ref<engine::GameObject> gamepadCursor;
  // Authored; nothing reads it (the mode menu chooses the map).
  engine::AssetRef<MapData> DefaultMapData;
  engine::Ref<engine::Image> screenCover;
  // Panels.
  engine::Ref<UI::Panel> titlePanel;
  engine::Ref<UI::Panel> selectPanel;
  engine::Ref<UI::Panel> mainMenuPanel;
  engine::Ref<UI::Panel> languageMenuPanel;
  engine::Ref<UI::Panel> optionsMenuPanel;
  engine::Ref<UI::Panel> runeMenuPanel;
  engine::Ref<UI::Panel> modeSelectPanel;
  engine::Ref<UI::Panel> achievePanel;
  engine::Ref<UI::Panel> powerupPanel;
  engine::Ref<LoadingUI> loadingUI;
  engine::Ref<engine::Animator> eyes;
  engine::AssetRef<engine::AudioClip> titleScreenMusic;
  // Menus.
  engine::Ref<UI::GameModeMenu> modeSelectMenu;
  engine::Ref<UI::CharacterMenu> characterSelectMenu;
  engine::Ref<UI::GunMenu> gunSelectMenu;
  // Progress components.
  engine::Ref<UnlockablesManager> characterUnlocker;
  engine::Ref<UnlockablesManager> gunUnlocker;
  engine::Ref<DifficultyController> difficultyController;
  // The options panel's settings, refreshed each time the panel opens.
  engine::Ref<UI::OptionsSetter> optionsSetter;
  // Buttons.
  std::vector<engine::Ref<engine::Button>> changeLanguageButtons;
  engine::Ref<engine::Button> startButton;
  engine::Ref<engine::Button> languageButton;
  engine::Ref<engine::Button> optionsButton;
  engine::Ref<engine::Button> optionsBackButton;
  engine::Ref<engine::Button> loadoutPlayButton;
  engine::Ref<engine::Button> loadoutBackButton;
  engine::Ref<engine::Button> runesButton;
  engine::Ref<engine::Button> runeConfirmButton;
  engine::Ref<engine::Button> modeSelectStartButton;
  engine::Ref<engine::Button> modeSelectBackButton;
  engine::Ref<engine::Button> achieveButton;
  engine::Ref<engine::Button> achieveCloseButton;
  engine::Ref<engine::Button> powerupButton;
  engine::Ref<engine::Button> powerupCloseButton;
  engine::Ref<engine::GameObject> EventSystem;
  engine::Ref<engine::GameObject> EventSystem_Mobile;
  engine::Ref<engine::Camera> PixelPerfectCamera;

  void Fields(engine::Archive& a) override;
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // The progress the title's screens hold, put into the record before every save (the title's own
  // on leaving the loadout, and the one on quitting).
  void TakeSnapshot(SaveData& data);

  // The machine's current state's class name ("" before the first state).
  std::string_view CurrentStateName() const;
};

}  // namespace corvel::TitleScreen
