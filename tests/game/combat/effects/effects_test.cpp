/*
 * Plays the visual combat effects in a battle scene and checks what is on screen after a given
 * time. Most tests build an object switched off, fill in the component's fields, switch it on,
 * then step the scene by frames or seconds and read back the renderer, panel, image or transform.
 * The time scale is global state: setting it to 0 after the scene is built tells effects that
 * freeze with the game from those that run in real time. Several tests repeat the effect on the
 * same object, because pooled objects are used again and must start each use from the same state.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <vector>

#include "engine/data/asset_database.h"
#include "engine/data/content.h"
#include "engine/object/game_object.h"
#include "engine/render/material.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/time/time.h"
#include "engine/ui/graphic.h"
#include "game/combat/effects/bounces.h"
#include "game/combat/effects/color_strobber.h"
#include "game/combat/effects/flash_sprite.h"
#include "game/combat/effects/screen_flash.h"
#include "game/combat/effects/spinning.h"
#include "game/combat/effects/sprite_fx.h"
#include "game/combat/effects/sprite_trail.h"
#include "game/combat/effects/time_to_live.h"
#include "tests/game/combat/effects/battle_scene_fixture.h"

namespace corvel::test {
namespace {

engine::Sprite* SpriteAsset(const char* name) {
  return engine::Assets().Find<engine::Sprite>(name);
}

// An object with a sprite, set up while switched off so its hooks see the fields.
template <class C>
C* MakeWithSprite(BattleScene& s, const char* name, engine::GameObject** out = nullptr) {
  engine::GameObject* go = s.world.CreateObject(name);
  // The object is handed back still switched off, so the caller can set the remaining fields and
  // must then activate it.
  go->SetActive(false);
  go->AddComponent<engine::SpriteRenderer>()->sprite = Asset<engine::Sprite>("Husk");
  C* c = go->AddComponent<C>();
  if (out) *out = go;
  return c;
}

// A flasher with the flash material on an active object, past its first frames.
FlashSprite* MakeFlashing(BattleScene& s, float duration, engine::GameObject** go) {
  auto* flash = MakeWithSprite<FlashSprite>(s, "Flashed", go);
  flash->flashMaterial = Asset<engine::Material>("SpriteFlash");
  flash->duration = duration;
  (*go)->SetActive(true);
  s.Frames(2);
  return flash;
}

TEST(FlashSprite, AFlashLastsItsDurationAndTheNextOneFlashesAgain) {
  BattleScene s;
  engine::GameObject* go = nullptr;
  auto* flash = MakeFlashing(s, 0.1f, &go);
  auto* sprite = go->GetComponent<engine::SpriteRenderer>();

  // The second and third rounds prove that the end of a flash leaves the component ready to start
  // another.
  for (int round = 0; round < 3; ++round) {
    flash->Flash();
    EXPECT_EQ(sprite->sharedMaterial(), flash->flashMaterial.Get()) << "flash " << round;
    s.Seconds(0.15);
    // No material was assigned when the object was built, so its own state is null and the flash
    // has to restore exactly that.
    EXPECT_EQ(sprite->sharedMaterial(), nullptr) << "back to its own after flash " << round;
    EXPECT_TRUE(flash->ready());
  }
}

TEST(FlashSprite, AFlashAskedForDuringOneIsIgnoredAndTheFlashFreezesWithTheGame) {
  BattleScene s;
  engine::GameObject* go = nullptr;
  auto* flash = MakeFlashing(s, 0.2f, &go);
  auto* sprite = go->GetComponent<engine::SpriteRenderer>();

  flash->Flash();
  s.Seconds(0.1);
  flash->Flash();  // ignored: the flash still ends 0.2 s after the first
  engine::Time::SetTimeScale(0);
  // A full second is five times the duration, so a flash timed in real time would be long over by
  // the check.
  s.Seconds(1);
  EXPECT_EQ(sprite->sharedMaterial(), flash->flashMaterial.Get()) << "paused, it waits";
  engine::Time::SetTimeScale(1);
  // Scaled time since the first flash is now 0.1 + 0.15 = 0.25 s, past its 0.2 s. Had the second
  // call restarted the timer, the flash would last until 0.3 s and the material would still show.
  s.Seconds(0.15);
  EXPECT_EQ(sprite->sharedMaterial(), nullptr);
}

TEST(FlashSprite, AFlashCutShortOrStartedWhileSwitchedOffStillEndsAndTheNextOneFlashes) {
  // The component switches itself off between flashes; none of these paths may leave it off
  // with a flash showing, or on with no flash to end.
  BattleScene s;
  engine::GameObject* go = nullptr;
  auto* flash = MakeFlashing(s, 0.1f, &go);
  auto* sprite = go->GetComponent<engine::SpriteRenderer>();

  flash->Flash();
  go->SetActive(false);  // returned to its pool mid-flash
  go->SetActive(true);
  // No frame has run since the flash began, so the material must be restored by the switching off
  // and on, not by the timer.
  EXPECT_EQ(sprite->sharedMaterial(), nullptr);
  EXPECT_TRUE(flash->ready());
  go->SetActive(false);
  flash->Flash();  // hit while switched off: the timer runs, nothing shows
  go->SetActive(true);
  EXPECT_EQ(sprite->sharedMaterial(), nullptr);
  // Lets the 0.1 s timer started while switched off run out; otherwise the first flash below would
  // count as one asked for during another and be ignored.
  s.Seconds(0.15);
  for (int round = 0; round < 2; ++round) {
    flash->Flash();
    EXPECT_EQ(sprite->sharedMaterial(), flash->flashMaterial.Get()) << "flash " << round;
    s.Seconds(0.15);
    EXPECT_EQ(sprite->sharedMaterial(), nullptr) << "after flash " << round;
  }
}

TEST(FlashSprite, AnOverlayShowsACopyOfTheBaseSpriteWhileFlashing) {
  BattleScene s;
  engine::GameObject* go = nullptr;
  auto* flash = MakeWithSprite<FlashSprite>(s, "Flashed", &go);
  engine::GameObject* overlayObject = s.world.CreateObject("Overlay", &go->transform());
  auto* overlay = overlayObject->AddComponent<engine::SpriteRenderer>();
  overlay->SetEnabled(false);
  // With an overlay renderer set and no flash material, the flash shows by enabling the overlay
  // and leaves the base renderer's material alone.
  flash->sprite = overlay;
  flash->duration = 0.1f;
  go->SetActive(true);
  auto* base = go->GetComponent<engine::SpriteRenderer>();
  // A nonzero frame, so the overlay has to take over the frame index as well as the sprite.
  base->frame = 1;
  s.Frames(2);

  flash->Flash();
  EXPECT_TRUE(overlay->enabled());
  EXPECT_EQ(overlay->sprite.Get(), base->sprite.Get());
  EXPECT_EQ(overlay->frame, 1);
  EXPECT_EQ(base->sharedMaterial(), nullptr) << "the base keeps its material";
  s.Seconds(0.15);
  EXPECT_FALSE(overlay->enabled());
}

// One timing: how the animation is played, how long it has run, and which sprite must show at that
// moment.
struct FxCase {
  bool loop;
  bool realtime;
  double seconds;
  int shown;  // index into the four sprites
};

class SpriteFXFrames : public ::testing::TestWithParam<FxCase> {};

TEST_P(SpriteFXFrames, EachSpriteShowsForItsTime) {
  const FxCase& c = GetParam();
  BattleScene s;
  const char* names[4] = {"XPGemSmall", "Gem", "XPGemLarge", "Heart"};
  engine::GameObject* go = s.world.CreateObject("Fx");
  go->SetActive(false);
  auto* renderer = go->AddComponent<engine::SpriteRenderer>();
  // The real-time variant is handled through its base type, so both kinds share the set-up and the
  // checks.
  SpriteFX* fx = c.realtime ? go->AddComponent<SpriteFXRealtime>() : go->AddComponent<SpriteFX>();
  fx->spriteRenderer = renderer;
  for (const char* n : names) fx->sprites.push_back(Asset<engine::Sprite>(n));
  fx->secPerFrame = 0.1f;
  fx->loop = c.loop;
  // Paused before activation, so the real-time variant gets no scaled time at all and can advance
  // only by the real clock.
  if (c.realtime) engine::Time::SetTimeScale(0);
  go->SetActive(true);
  // The first sprite must appear on activation, before a frame has run.
  EXPECT_EQ(renderer->sprite.Get(), SpriteAsset(names[0]));
  s.Seconds(c.seconds);
  EXPECT_EQ(renderer->sprite.Get(), SpriteAsset(names[c.shown]));
}

// Apart from the 2 s case, the samples fall in the middle of a sprite's 0.1 s slot, so being one
// frame early or late does not change the answer. For the looping case, 0.45 s is four whole
// slots, and 4 mod 4 is index 0.
INSTANTIATE_TEST_SUITE_P(Timings, SpriteFXFrames,
                         ::testing::Values(FxCase{false, false, 0.15, 1},
                                           FxCase{false, false, 0.35, 3},
                                           FxCase{false, false, 2.0, 3},   // the last one stays
                                           FxCase{true, false, 0.45, 0},   // round again
                                           FxCase{true, true, 0.25, 2}));  // runs while paused

TEST(TimeToLive, RefreshRestartsTheFullLifetime) {
  BattleScene s;
  engine::GameObject* go = s.world.CreateObject("Shortlived");
  go->SetActive(false);
  auto* ttl = go->AddComponent<TimeToLive>();
  ttl->lifetime = 1;
  go->SetActive(true);
  s.Seconds(0.6);
  ttl->Refresh();
  s.Seconds(0.9);
  EXPECT_TRUE(go->activeSelf()) << "1.5 s after it was switched on, 0.9 s after the refresh";
  // Now 1.1 s after the refresh, just past the lifetime of 1 s.
  s.Seconds(0.2);
  EXPECT_FALSE(go->activeSelf());
  // Switched on again: a fresh lifetime.
  go->SetActive(true);
  s.Seconds(0.9);
  EXPECT_TRUE(go->activeSelf());
  s.Seconds(0.2);
  EXPECT_FALSE(go->activeSelf());
}

TEST(SpriteTrail, FourSegmentsOfATenthOfASecondSpawnEveryFiftiethAndFade) {
  BattleScene s;
  engine::GameObject* go = s.world.CreateObject("Dasher");
  go->SetActive(false);
  auto* lead = go->AddComponent<engine::SpriteRenderer>();
  lead->sprite = Asset<engine::Sprite>("Husk");
  auto* trail = go->AddComponent<SpriteTrail>();
  trail->mLeadingSprite = lead;
  trail->mTrailSegments = 4;
  trail->mTrailTime = 0.2f;
  trail->mTrailObject = Asset<engine::GameObject>("Afterimage");
  go->SetActive(true);
  s.Frames();
  // The trail time divided by the segments: 0.2 / 4 = 0.05 s.
  EXPECT_FLOAT_EQ(trail->mSpawnInterval, 0.05f);
  // One object more than there are segments, all waiting in the idle list before the trail is
  // used.
  EXPECT_EQ(trail->idle().size(), 5u);
  s.Seconds(0.5);
  EXPECT_TRUE(trail->inUse().empty()) << "off until switched on";

  trail->SetEnabled(true);
  s.Frames();
  ASSERT_EQ(trail->inUse().size(), 1u) << "the first one at once";
  // Switched off again at once so that a single afterimage exists to follow; it has to go on
  // fading without the trail.
  trail->SetEnabled(false);
  SpriteTrailObject* first = trail->inUse().front();
  const engine::Color start = first->mStartColor;
  // The dasher moves on; the afterimage stays where it was shown.
  go->transform().SetPosition({3, 0, 0});
  // Half of the 0.2 s trail time, so the alpha must lie strictly between the start and end
  // colours.
  s.Seconds(0.1);
  EXPECT_EQ(first->transform().position().x, 0);
  auto* image = first->mRenderer.Get();
  EXPECT_LT(image->color.a, start.a);
  EXPECT_GT(image->color.a, first->mEndColor.a);
  // 0.25 s in all, past the trail time, so the afterimage must have hidden itself and left the
  // in-use list.
  s.Seconds(0.15);
  EXPECT_FALSE(first->mbInUse);
  EXPECT_FALSE(image->enabled());
  EXPECT_TRUE(trail->inUse().empty());

  trail->SetEnabled(true);
  // Steady state: one every 0.05 s, each for 0.2 s, so about four showing (three just as the
  // oldest has gone and the next is due).
  s.Seconds(1);
  // Higher than the five objects of the pool, so the first sample replaces it.
  size_t fewest = 99, most = 0;
  // Thirty frames are half a second, or ten spawn intervals, enough to meet both the low and the
  // high count.
  for (int frame = 0; frame < 30; ++frame) {
    s.Frames();
    fewest = std::min(fewest, trail->inUse().size());
    most = std::max(most, trail->inUse().size());
  }
  EXPECT_EQ(fewest, 3u);
  EXPECT_EQ(most, 4u);
  trail->SetEnabled(false);
  s.Seconds(0.3);
  EXPECT_TRUE(trail->inUse().empty());
  // All five are back: none was lost and no extra one was made during the steady run.
  EXPECT_EQ(trail->idle().size(), 5u);
}

// Both bobs move the local height; neither creeps when the object is switched off and on again.
TEST(Bounces, ABobSettlesWhereItStartedSoAReusedObjectDoesNotDrift) {
  BattleScene s;
  for (bool horizontal : {false, true}) {
    engine::GameObject* go = s.world.CreateObject("Bobber");
    go->SetActive(false);
    go->transform().SetLocalPosition({0.25f, 0.5f, 0});
    VerticleBounce* bob =
        horizontal ? go->AddComponent<HorizontalBounce>() : go->AddComponent<VerticleBounce>();
    bob->bounceHeight = 0.2f;
    bob->bouncePerSecond = 1;
    // If a bob took the height it was switched off at as its new base, the error would add up over
    // the uses and break the bounds below.
    for (int use = 0; use < 5; ++use) {
      go->SetActive(true);
      s.Seconds(0.7);
      const engine::Vec3 p = go->transform().localPosition();
      EXPECT_GT(p.y, 0.5f) << horizontal << " use " << use;
      // The highest point is the start plus the bounce height, 0.5 + 0.2 = 0.7, with a margin for
      // float rounding.
      EXPECT_LE(p.y, 0.7f + 1e-4f) << horizontal << " use " << use;
      EXPECT_EQ(p.x, 0.25f) << horizontal;
      go->SetActive(false);
      EXPECT_FLOAT_EQ(go->transform().localPosition().y, 0.5f) << horizontal << " use " << use;
    }
  }
}

TEST(ScreenFlash, AFlashBlinksThePanelAndACallDuringItChangesNothing) {
  BattleScene s;
  engine::GameObject* panel = s.world.CreateObject("FlashPanel");
  panel->SetActive(false);
  // The component sits on an object of its own, because the panel is switched off between blinks.
  auto* flash = s.world.CreateObject("Flasher")->AddComponent<ScreenFlash>();
  flash->flashPanel = panel;
  engine::Time::SetTimeScale(0);  // real time: it blinks while the game is paused

  flash->Flash(2);
  EXPECT_TRUE(panel->activeSelf());
  // Starts at one because the panel is already showing; the loop then counts only changes from
  // hidden to shown.
  int blinks = 1;
  bool shown = true;
  for (int frame = 0; frame < 60; ++frame) {
    s.Frames();
    // Asked for in the middle of the first flash. If it were accepted or queued, more than two
    // blinks would be counted.
    if (frame == 2) flash->Flash(5);
    if (panel->activeSelf() && !shown) ++blinks;
    shown = panel->activeSelf();
  }
  EXPECT_EQ(blinks, 2);
  EXPECT_FALSE(flash->flashing());
  EXPECT_FALSE(panel->activeSelf()) << "hidden at the end";
}

TEST(ColorStrobber, TheColoursCycleInRealTimeAndComeRound) {
  BattleScene s;
  engine::GameObject* go = s.world.CreateObject("Strobe", &s.Find("Canvas")->transform());
  go->SetActive(false);
  auto* image = go->AddComponent<engine::Image>();
  auto* strobe = go->AddComponent<ColorStrobber>();
  strobe->targetGraphic = image;
  const engine::Color colours[3] = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}};
  strobe->strobeColors.assign(std::begin(colours), std::end(colours));
  strobe->timeBetweenColors = 0.1f;
  engine::Time::SetTimeScale(0);
  go->SetActive(true);
  // The colours shown, in order, over three quarters of a second of real time while the game is
  // paused.
  std::vector<int> seen;
  for (int frame = 0; frame < 45; ++frame) {
    // Each colour has exactly one channel at 1, so testing red and then green is enough to
    // identify it.
    const int index = image->color.r == 1 ? 0 : image->color.g == 1 ? 1 : 2;
    // Repeats in a row are dropped, leaving the order of the changes. The colour is read before
    // each frame, so the one set on activation is counted too.
    if (seen.empty() || seen.back() != index) seen.push_back(index);
    s.Frames();
  }
  ASSERT_GE(seen.size(), 5u);
  EXPECT_EQ(std::vector<int>(seen.begin(), seen.begin() + 5), (std::vector<int>{0, 1, 2, 0, 1}));
}

TEST(Spinning, OnlyTheTurnAboutTheViewAxisFollowsScaledTime) {
  BattleScene s;
  engine::GameObject* go = s.world.CreateObject("Spinner");
  go->AddComponent<Spinning>()->spin = {30, 30, 90};
  s.Seconds(1);
  // One frame turns it by 90 / 60 = 1.5 degrees, so the tolerance of 2 allows for a single frame
  // more or less.
  EXPECT_NEAR(go->transform().rotation(), 90, 2);
  engine::Time::SetTimeScale(0);
  s.Seconds(1);
  // Real time would have brought it to about 180 degrees; while paused it must stay where it was.
  EXPECT_NEAR(go->transform().rotation(), 90, 2);
}

}  // namespace
}  // namespace corvel::test
