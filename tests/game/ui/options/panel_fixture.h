#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/data/asset_database.h"
#include "engine/data/content.h"
#include "engine/object/game_object.h"
#include "engine/platform/video_image.h"
#include "engine/render/render_system.h"
#include "engine/render/screen.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "game/ui/menu/panel.h"
#include "tests/game/battle/battle_fixture.h"

namespace corvel::UI::test {

// Places a title panel template ("OptionsPanel", "LanguagePanel") on the battle's canvas and
// shows it as the title does: the real engine and content around the panel, without the title
// scene itself. The battle waits on its options page, where the fight holds still and no key
// but the panel's own is listened to.
inline Panel* ShowTitlePanel(Core::test::BattleWorld& battle, const char* templateName) {
  if (battle.state() != "OptionsState") {
    battle.Click("Canvas/HUD/PauseButton");
    battle.Click("Canvas/PauseMenu/OptionsButton");
  }
  EXPECT_EQ(battle.state(), "OptionsState");
  const auto* original = engine::Assets().Find<engine::GameObject>(templateName);
  EXPECT_NE(original, nullptr) << templateName;
  if (!original) return nullptr;
  engine::GameObject* go = engine::Instantiate(*original, &battle.Find("Canvas")->transform());
  // A panel starts hidden; it is shown once it has.
  battle.Frames(2);
  auto* panel = go->GetComponent<Panel>();
  EXPECT_NE(panel, nullptr) << templateName;
  if (!panel) return nullptr;
  panel->Show();
  battle.Seconds(0.25);
  return panel;
}

// Drawn in the battle's window: each item (a path from a scene root) carries a text that fits
// it, lies on the screen and overlaps no other. The frame is kept as `picture` in the temporary
// folder for a look.
inline void ExpectLaidOut(Core::test::BattleWorld& battle, const std::vector<std::string>& items,
                          const std::string& picture) {
  ASSERT_TRUE(battle.render->hasWindow());
  battle.Frames(2);
  engine::platform::Image image;
  ASSERT_TRUE(battle.render->ReadFrame(image));
  const std::string shot = (std::filesystem::temp_directory_path() / picture).string();
  std::string error;
  engine::platform::SavePng(shot, image, error);
  SCOPED_TRACE("picture: " + shot);
  std::vector<engine::Rect> rects;
  for (const std::string& item : items) {
    SCOPED_TRACE(item);
    engine::GameObject* go = battle.Find(item);
    ASSERT_NE(go, nullptr);
    EXPECT_TRUE(go->activeInHierarchy());
    auto* rect = go->GetComponent<engine::RectTransform>();
    const engine::Rect r = rect->screenRect();
    const engine::Text* text = go->GetComponent<engine::Text>();
    ASSERT_NE(text, nullptr);
    EXPECT_FALSE(text->text.empty());
    EXPECT_LE(text->PreferredSize().x, rect->sizeDelta().x) << text->text;
    EXPECT_GE(r.x, 0);
    EXPECT_LE(r.xMax(), engine::Screen::width());
    EXPECT_GE(r.y, 0);
    EXPECT_LE(r.yMax(), engine::Screen::height());
    for (size_t j = 0; j < rects.size(); ++j) {
      const engine::Rect& o = rects[j];
      const bool apart = r.xMax() <= o.x || o.xMax() <= r.x || r.yMax() <= o.y || o.yMax() <= r.y;
      EXPECT_TRUE(apart) << items[j];
    }
    rects.push_back(r);
  }
}

}  // namespace corvel::UI::test
