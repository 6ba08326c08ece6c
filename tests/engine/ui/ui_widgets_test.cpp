/*
 * Drives the UI widgets end to end: scripted mouse, touch and key input runs through a small
 * canvas, and the tests check what the widgets report back. UiScene supplies the canvas and the
 * event system; its script() collects input and Play() then runs it. Tests build their objects,
 * run Frames() before reading the first screen positions, then alternate scripts with checks.
 * Listener counts and EventProbe logs accumulate across these steps, so an expected value covers
 * what happened since the last clear, and an unwanted event shows up as a different number or
 * string.
 */
#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/on_screen_button.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/selectable.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_system.h"
#include "tests/engine/input/input_fixture.h"
#include "tests/engine/ui/ui_fixture.h"
#include "tests/engine/ui/ui_probe.h"

using namespace engine;
using engine::test::EventProbe;
using engine::test::UiWorld;

namespace {

// A canvas with a desktop event system.
struct UiScene : UiWorld {
  // A plain scene answers the mouse and ignores fingers. Passing true adds touch without taking
  // the mouse away; a test that wants fingers alone must also turn mousePointers off.
  explicit UiScene(bool touchPointers = false) {
    canvas = MakeCanvas();
    GameObject* es = world.CreateObject("EventSystem");
    events = es->AddComponent<EventSystem>();
    events->touchPointers = touchPointers;
  }
  GameObject* MakeButton(std::string name, Vec2 at, Vec2 size = {120, 40}) {
    return Make<Image, Button>(std::move(name), canvas, at, size);
  }
  // A slider or scroll bar 300 by 30, its track filling it and a handle on the track.
  template <class Control>
  Control* MakeTrackControl(Vec2 handleSize) {
    GameObject* go = Make<Image, Control>("Control", canvas, {0, 0}, {300, 30});
    GameObject* area = Make("Area", go, {}, {});
    // Anchors from 0,0 to 1,1 with zero offsets stretch the area over the whole control, so a
    // fraction of the area is the same fraction of the control's 300 units.
    area->GetComponent<RectTransform>()->Set({0, 0}, {1, 1}, {0, 0}, {0, 0});
    auto* control = go->GetComponent<Control>();
    // The handle has to be a child of the area, because OnTrack reads the handle's parent as the
    // track. A Slider is given a handle width here, while the Scrollbar test passes a zero size
    // and sets the handle's extent through SetSize.
    control->handleRect =
        Make<Image>("Handle", area, {}, handleSize)->GetComponent<RectTransform>();
    return control;
  }
  GameObject* canvas;
  EventSystem* events;
};

// The point `along` of the way over the track a handle slides on, on the track's middle line.
Vec2 OnTrack(const RectTransform& handle, float along) {
  // Screen space is what the scripted pointer uses. For a track that starts at x 100 and is 300
  // wide, 0.25 gives x 175. The fraction is not clamped, so a value outside 0..1 lands beside the
  // track.
  Rect track = handle.parentRect()->screenRect();
  return {track.x + track.width * along, track.center().y};
}

// The count reaches 1 with the first click and has to stay there through three refusals: a release
// elsewhere, a button switched off, and a group switched off. Since it is never reset, a wrong
// click in an early step also fails the later checks.
TEST(Button, ClicksOnlyWhenPressedAndReleasedOnItWhileInteractable) {
  UiScene s;
  GameObject* go = s.MakeButton("Play", {0, 0});
  auto* button = go->GetComponent<Button>();
  int clicks = 0;
  button->onClick.AddListener(&clicks, [&] { ++clicks; });
  s.Frames();
  Vec2 at = UiWorld::CenterOf(go);
  s.script().Click(at);
  s.Play();
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(s.events->currentSelectedGameObject(), go);  // a press selects it
  // Pressed on it, released elsewhere: no click.
  s.script().MoveMouse(at).MouseDown().Wait(1).MoveMouse({5, 5}).Wait(1).MouseUp();
  s.Play();
  EXPECT_EQ(clicks, 1);
  button->SetInteractable(false);
  s.script().Click(at);
  s.Play();
  EXPECT_EQ(clicks, 1);
  // The button's own flag goes back on first, so that only the group can be the reason the next
  // click is refused.
  button->SetInteractable(true);
  go->AddComponent<CanvasGroup>()->interactable = false;  // a group above counts too
  s.script().Click(at);
  s.Play();
  EXPECT_EQ(clicks, 1);
}

// Both edges of a press arrive between two updates here, so code that only looked at whether a
// button is down at the end of the frame would miss them. The three clicks come from the mouse on
// A, the finger on B, and Enter on whatever is selected by then.
TEST(Button, PressesAndReleasesWithinOneFrameStillClick) {
  UiScene s(true);
  GameObject* a = s.MakeButton("A", {-100, 0});
  GameObject* b = s.MakeButton("B", {100, 0});
  int clicks = 0;
  a->GetComponent<Button>()->onClick.AddListener(&clicks, [&] { ++clicks; });
  b->GetComponent<Button>()->onClick.AddListener(&clicks, [&] { ++clicks; });
  s.Frames();
  // A trackpad tap, a finger's tap and a key tap, each inside one frame.
  s.script().MoveMouse(UiWorld::CenterOf(a)).MouseDown().MouseUp();
  s.script().Wait(2).TouchDown(4, UiWorld::CenterOf(b)).TouchUp(4);
  // The finger's tap left B selected, so Left has to move the selection to A before Enter clicks.
  // If Left were lost, Enter would click B and the count would still be 3; the check on the
  // selected object is what tells the two apart.
  s.script()
      .Wait(2)
      .Press(Key::Left)
      .Release(Key::Left)
      .Wait(1)
      .Press(Key::Enter)
      .Release(Key::Enter);
  s.Play();
  EXPECT_EQ(clicks, 3);
  EXPECT_EQ(s.events->currentSelectedGameObject(), a);
}

// Removing a listener from inside the call must neither break the walk over the listeners nor skip
// the one after it. If the second were skipped during the first click, `always` would end at 1
// instead of 2.
TEST(Button, AListenerMayRemoveItselfWhileTheClickIsRaised) {
  UiScene s;
  GameObject* go = s.MakeButton("Play", {0, 0});
  auto* button = go->GetComponent<Button>();
  int once = 0, always = 0;
  // Listeners are removed by the address they were added under, so each one needs a key of its
  // own; a shared key could not single out the first.
  int onceKey = 0, alwaysKey = 0;
  button->onClick.AddListener(&onceKey, [&] {
    ++once;
    button->onClick.RemoveListener(&onceKey);
  });
  button->onClick.AddListener(&alwaysKey, [&] { ++always; });
  s.Frames();
  s.script().Click(UiWorld::CenterOf(go)).Wait(20).Click(UiWorld::CenterOf(go));
  s.Play();
  EXPECT_EQ(once, 1);
  EXPECT_EQ(always, 2);
  button->onClick.RemoveAllListeners();
  EXPECT_EQ(button->onClick.listenerCount(), 0);
}

TEST(Pointer, ClickCountIsTwoOnlyForQuickRepeatsOnTheSameObject) {
  UiScene s;
  GameObject* a = s.MakeButton("A", {-100, 0});
  GameObject* b = s.MakeButton("B", {100, 0});
  auto* probe = a->AddComponent<EventProbe>();
  auto* probeB = b->AddComponent<EventProbe>();
  probe->mask = probeB->mask = UiBehaviour::kPointerClick;
  s.Frames();
  Vec2 pa = UiWorld::CenterOf(a), pb = UiWorld::CenterOf(b);
  // Five frames apart counts as a repeat, so the second click on A reports 2. Forty frames are too
  // long, so the third starts again at 1. The click on B is quick, but it lands on another object
  // and starts its own count at 1.
  s.script().Click(pa).Wait(5).Click(pa).Wait(40).Click(pa).Wait(5).Click(pb);
  s.Play();
  EXPECT_EQ(probe->log, "click1 click2 click1 ");
  EXPECT_EQ(probeB->log, "click1 ");
}

// The panel is 400 wide and its children span -150 to -50 and 50 to 150, so the pointer stays over
// the panel on its way from one child to the other. A parent counts as hovered while a child is,
// which is why its log holds a single enter and a single exit.
TEST(Pointer, EnterAndExitFollowTheHoveredChain) {
  UiScene s;
  GameObject* panel = s.Make<Image, EventProbe>("Panel", s.canvas, {0, 0}, {400, 200});
  GameObject* left = s.Make<Image, EventProbe>("Left", panel, {-100, 0}, {100, 100});
  GameObject* right = s.Make<Image, EventProbe>("Right", panel, {100, 0}, {100, 100});
  s.Frames();
  auto* pp = panel->GetComponent<EventProbe>();
  auto* pl = left->GetComponent<EventProbe>();
  auto* pr = right->GetComponent<EventProbe>();
  s.script()
      .MoveMouse(UiWorld::CenterOf(left))
      .Wait(1)
      .MoveMouse(UiWorld::CenterOf(right))
      .Wait(1)
      .MoveMouse({2, 2});
  s.Play();
  EXPECT_EQ(pl->log, "enter exit ");
  EXPECT_EQ(pr->log, "enter exit ");
  EXPECT_EQ(pp->log, "enter exit ");  // stays entered while moving between its children
  EXPECT_FALSE(s.events->IsPointerOverGameObject());
}

TEST(Pointer, GroupsThatDoNotBlockLetThePointerThroughAndMasksClip) {
  UiScene s;
  GameObject* under = s.MakeButton("Under", {0, 0}, {200, 200});
  // Made after the button and larger than it, the cover is drawn on top and takes the hit until
  // its group stops blocking.
  GameObject* cover = s.Make<Image, CanvasGroup>("Cover", s.canvas, {0, 0}, {300, 300});
  s.Frames();
  Vec2 at = UiWorld::CenterOf(under);
  EXPECT_EQ(s.systems.ui->Raycast(at), cover);
  cover->GetComponent<CanvasGroup>()->blocksRaycasts = false;
  EXPECT_EQ(s.systems.ui->Raycast(at), under);

  GameObject* window = s.Make<RectMask>("Window", s.canvas, {300, 0}, {100, 100});
  // The image is 400 wide under a mask 100 wide, so it runs 150 units past the mask on either
  // side. The second ray hits that hidden part, which must not count.
  GameObject* wide = s.Make<Image>("Wide", window, {0, 0}, {400, 50});
  s.Frames();
  Vec2 inside = UiWorld::CenterOf(window);
  EXPECT_EQ(s.systems.ui->Raycast(inside), wide);
  EXPECT_EQ(s.systems.ui->Raycast(inside + Vec2{120, 0}), nullptr);  // outside the mask
}

// Clicks are checked through one shared log in which each toggle writes its index and + or -, so
// the order of the notifications is tested along with the final state.
TEST(Toggles, TheGroupKeepsOneOnAndReconfirmsTheOneAlreadyOn) {
  UiScene s;
  GameObject* groupObject = s.Make<ToggleGroup>("Group", s.canvas, {0, 0}, {400, 50});
  auto* group = groupObject->GetComponent<ToggleGroup>();
  std::vector<Toggle*> toggles;
  std::string log;
  for (int i = 0; i < 3; ++i) {
    GameObject* t =
        s.Make<Image>("T" + std::to_string(i), groupObject, {-120.0f + 120 * i, 0}, {100, 40});
    auto* toggle = t->AddComponent<Toggle>();
    toggle->SetGroup(group);
    toggle->onValueChanged.AddListener(
        &log, [&log, i](bool on) { log += std::to_string(i) + (on ? "+" : "-") + " "; });
    toggles.push_back(toggle);
  }
  s.Frames();
  EXPECT_EQ(group->GetFirstActiveToggle(), toggles[0]);  // none was on: the first is made on
  // Making the first toggle on may have written to the log, so it is emptied before the click
  // under test.
  log.clear();
  s.script().Click(UiWorld::CenterOf(toggles[2]->gameObject()));
  s.Play();
  // The toggle that loses its place reports before the one that takes over, so a listener never
  // hears of two being on at once.
  EXPECT_EQ(log, "0- 2+ ");
  EXPECT_TRUE(toggles[2]->isOn());
  log.clear();
  s.script().Click(UiWorld::CenterOf(toggles[2]->gameObject()));
  s.Play();
  EXPECT_EQ(log, "2+ ");  // stays on and says so again
  EXPECT_TRUE(toggles[2]->isOn());
  // Without notification the group rule still holds: toggle 2 goes off as toggle 1 goes on, yet
  // neither writes to the log.
  toggles[1]->SetIsOnWithoutNotify(true);
  EXPECT_EQ(log, "2+ ");
  EXPECT_FALSE(toggles[2]->isOn());
  EXPECT_EQ(group->GetFirstActiveToggle(), toggles[1]);

  // With this set, a click on the toggle that is on turns it off, and the group is left with none
  // on.
  group->allowSwitchOff = true;
  log.clear();
  s.script().Click(UiWorld::CenterOf(toggles[1]->gameObject()));
  s.Play();
  EXPECT_EQ(log, "1- ");
  EXPECT_FALSE(group->AnyTogglesOn());
}

// The pointer sets the value from its place on the track: 0.25 at the press and 0.9 at the end of
// the drag. The handle's centre is compared with the pointer as well, since a right value with a
// misplaced handle would otherwise pass.
TEST(Slider, FollowsThePointerAndTheArrowsAndKeepsItsRange) {
  UiScene s;
  auto* slider = s.MakeTrackControl<Slider>({20, 0});
  RectTransform* handle = slider->handleRect.Get();
  std::vector<float> values;
  slider->onValueChanged.AddListener(&values, [&](float v) { values.push_back(v); });
  s.Frames();
  Vec2 quarter = OnTrack(*handle, 0.25f);
  Vec2 most = OnTrack(*handle, 0.9f);
  s.script().DragMouse(quarter, most, 4);
  s.Play();
  ASSERT_FALSE(values.empty());
  EXPECT_NEAR(values.front(), 0.25f, 1e-3f);  // the press itself moves it
  EXPECT_NEAR(slider->value(), 0.9f, 1e-3f);
  EXPECT_NEAR(handle->screenRect().center().x, most.x, 1e-2f);

  s.script().Tap(Key::Left);  // selected by the press: the arrows step it
  s.Play();
  EXPECT_NEAR(slider->value(), 0.8f, 1e-3f);
  // Lowering the maximum pulls the current value down with it, from 0.8 to 0.5.
  slider->SetMaxValue(0.5f);
  EXPECT_FLOAT_EQ(slider->value(), 0.5f);
  // Whole numbers round what is set from then on: 3.4 becomes 3. The maximum is raised to 10
  // first, as 3.4 would not fit under the earlier 0.5.
  slider->wholeNumbers = true;
  slider->SetMaxValue(10);
  slider->SetValue(3.4f);
  EXPECT_FLOAT_EQ(slider->value(), 3);
}

TEST(Scrollbar, IsHeldByTheHandlesCentreAndStepsAlongItsAxis) {
  UiScene s;
  auto* bar = s.MakeTrackControl<Scrollbar>({});
  RectTransform* handle = bar->handleRect.Get();
  // The direction decides which arrows step the bar and which navigate, so it is set explicitly
  // for the checks at the end.
  bar->direction = ScrollbarDirection::LeftToRight;
  bar->SetSize(0.4f);
  s.Frames();
  // The handle covers 0.4 of the track, so its centre travels from 0.2 to 0.8 of it.
  Vec2 held = OnTrack(*handle, 0.35f);
  Vec2 end = OnTrack(*handle, 0.95f);
  s.script().DragMouse(held, end, 4);
  s.Play();
  EXPECT_FLOAT_EQ(bar->value(), 1);  // past the last place the centre can reach
  // At value 1 the handle covers 0.6 to 1 of the track, so this press at 0.35 falls on the bare
  // track, and the handle's centre comes to the pointer.
  s.script().DragMouse(held, held, 1);
  s.Play();
  EXPECT_NEAR(bar->value(), (0.35f - 0.2f) / 0.6f, 1e-3f);
  EXPECT_NEAR(handle->screenRect().center().x, held.x, 1e-2f);

  s.script().Tap(Key::Right);  // along its axis the arrows step it
  s.Play();
  // The step is 0.1 of the value, from 0.25 to 0.35. That this equals the 0.35 used for the
  // pointer is chance: one is a value, the other a place on the track.
  EXPECT_NEAR(bar->value(), 0.35f, 1e-3f);
  s.script().Tap(Key::Up);  // across it they navigate, and nothing else is there
  s.Play();
  EXPECT_NEAR(bar->value(), 0.35f, 1e-3f);
}

// The selection walks from button to button, each step starting where the last one ended, so the
// order of the key taps matters. The probe on the middle button sees each visit and is checked
// once at the end.
TEST(Navigation, ArrowsPickTheNearestSelectableInTheirDirection) {
  UiScene s;
  GameObject* top = s.MakeButton("Top", {0, 100});
  GameObject* middle = s.MakeButton("Middle", {0, 0});
  GameObject* left = s.MakeButton("Left", {-200, 10});
  GameObject* far = s.MakeButton("Far", {0, -180});
  GameObject* skipped = s.MakeButton("Skipped", {0, -90});
  // It lies between Middle and Far, at -90 against -180, so it would be the nearest one downwards
  // if it were not switched off.
  skipped->GetComponent<Button>()->SetInteractable(false);
  s.events->firstSelected = middle;
  auto* probe = middle->AddComponent<EventProbe>();
  probe->mask = UiBehaviour::kSelect | UiBehaviour::kDeselect | UiBehaviour::kCancel;
  s.Frames();
  s.script().Tap(Key::Down);  // nothing selected yet: the first selected
  s.Play();
  EXPECT_EQ(s.events->currentSelectedGameObject(), middle);
  s.script().Tap(Key::Up);
  s.Play();
  EXPECT_EQ(s.events->currentSelectedGameObject(), top);
  s.script().Tap(Key::Down).Tap(Key::Left);
  s.Play();
  EXPECT_EQ(s.events->currentSelectedGameObject(), left);
  s.script().Tap(Key::Right).Tap(Key::Down);
  s.Play();
  EXPECT_EQ(s.events->currentSelectedGameObject(), far);  // past the one that is off

  // Explicit routes and no navigation.
  auto* fromFar = far->GetComponent<Button>();
  fromFar->navigation.mode = NavigationMode::Explicit;
  // Automatic navigation would find Middle on the way up, so arriving at Top shows that the
  // explicit route was taken.
  fromFar->navigation.selectOnUp = top->GetComponent<Button>();
  s.script().Tap(Key::Up);
  s.Play();
  EXPECT_EQ(s.events->currentSelectedGameObject(), top);
  top->GetComponent<Button>()->navigation.mode = NavigationMode::None;
  s.script().Tap(Key::Down);
  s.Play();
  EXPECT_EQ(s.events->currentSelectedGameObject(), top);

  // Selecting from code raises the same select event as the keys do, and adds the last "select" to
  // the log. Escape then reaches the selected object as a cancel.
  middle->GetComponent<Button>()->Select();
  s.script().Tap(Key::Escape);
  s.Play();
  // Three pairs come from leaving for Top, Left and Far, and the last select from the call to
  // Select(). The cancel adds no deselect, so the button remains selected.
  EXPECT_EQ(probe->log, "select deselect select deselect select deselect select cancel ");
}

TEST(Navigation, AHeldDirectionRepeatsAfterADelay) {
  UiScene s;
  std::vector<GameObject*> column;
  for (int i = 0; i < 8; ++i)
    column.push_back(s.MakeButton("B" + std::to_string(i), {0, 180.0f - 50 * i}));
  column[0]->GetComponent<Button>()->Select();
  s.Frames();
  s.script().Hold(Key::Down, 40);  // 0.67 s: a step, then repeats at 0.5 s and 0.6 s
  s.Play();
  EXPECT_EQ(s.events->currentSelectedGameObject(), column[3]);
}

// Ten items of 50 make the content 500 high in a viewport of 200, so 300 units are out of sight.
// The numbers below follow from that: a bar size of 200 / 500 = 0.4, and a content position
// between 0 and 300. The normalized position runs the other way, 1 at the top and 0 at the bottom.
TEST(ScrollRect, TheWheelDragsAndScrollBarsMoveTheContentWithinBounds) {
  UiScene s;
  GameObject* view = s.Make<Image, ScrollRect>("View", s.canvas, {0, 0}, {200, 200});
  GameObject* viewport = s.Make<RectMask>("Viewport", view, {}, {});
  viewport->GetComponent<RectTransform>()->Set({0, 0}, {1, 1}, {0, 0}, {0, 0});
  GameObject* content = s.Make<VerticalLayoutGroup, ContentSizeFitter>("Content", viewport, {}, {});
  // Anchored to the viewport's top edge and pivoted at its own, the content grows downwards, and
  // its anchored y is simply the distance scrolled.
  content->GetComponent<RectTransform>()->Set({0, 1}, {1, 1}, {0, 0}, {0, 0});
  content->GetComponent<RectTransform>()->SetPivot({0.5f, 1});
  content->GetComponent<ContentSizeFitter>()->verticalFit = FitMode::PreferredSize;
  content->GetComponent<VerticalLayoutGroup>()->childControlWidth = true;
  content->GetComponent<VerticalLayoutGroup>()->childForceExpandWidth = true;
  std::vector<GameObject*> items;
  for (int i = 0; i < 10; ++i)
    items.push_back(s.Make<Image, Button>("Item", content, {}, {100, 50}));
  GameObject* barObject = s.Make<Image, Scrollbar>("Bar", view, {110, 0}, {20, 200});
  auto* scroll = view->GetComponent<ScrollRect>();
  scroll->content = content->GetComponent<RectTransform>();
  scroll->viewport = viewport->GetComponent<RectTransform>();
  scroll->verticalScrollbar = barObject->GetComponent<Scrollbar>();
  scroll->scrollSensitivity = 25;
  int clicked = 0;
  items[3]->GetComponent<Button>()->onClick.AddListener(&clicked, [&] { ++clicked; });
  s.Frames();
  EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1);
  EXPECT_TRUE(barObject->activeSelf());
  EXPECT_NEAR(barObject->GetComponent<Scrollbar>()->size(), 0.4f, 1e-3f);

  Vec2 center = UiWorld::CenterOf(view);
  s.script().MoveMouse(center).Wait(1).Scroll({0, -2});  // two notches down: 50 units
  s.Play();
  EXPECT_NEAR(content->GetComponent<RectTransform>()->anchoredPosition().y, 50, 1e-3f);
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1 - 50.0f / 300, 1e-3f);
  // Forty notches of 25 ask for 1000 units, far more than the 300 there are.
  s.script().Scroll({0, -40});
  s.Play();
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0, 1e-3f);  // held at the end
  EXPECT_NEAR(content->GetComponent<RectTransform>()->anchoredPosition().y, 300, 1e-3f);

  // Dragging over an item scrolls and does not click it.
  scroll->SetVerticalNormalizedPosition(1);
  // From the top, item 3 spans 150 to 200 of the content, so its centre is inside the viewport and
  // the press really lands on it.
  Vec2 onItem = UiWorld::CenterOf(items[3]);
  s.script().DragMouse(onItem, onItem + Vec2{0, 80}, 4);
  s.Play();
  EXPECT_EQ(clicked, 0);
  EXPECT_NEAR(content->GetComponent<RectTransform>()->anchoredPosition().y, 50, 1e-2f);

  // The bar was assigned after the rect was enabled; a bar assigned in its place takes over.
  barObject->GetComponent<Scrollbar>()->SetValue(0);
  EXPECT_NEAR(content->GetComponent<RectTransform>()->anchoredPosition().y, 300, 1e-3f);
  GameObject* otherBar = s.Make<Image, Scrollbar>("OtherBar", view, {-110, 0}, {20, 200});
  scroll->verticalScrollbar = otherBar->GetComponent<Scrollbar>();
  // The rect needs a frame to notice the new bar. After that the old one must have lost its hold:
  // setting it to 1 leaves the content at 300, while the new one brings it to 0.
  s.Frames();
  barObject->GetComponent<Scrollbar>()->SetValue(1);
  EXPECT_NEAR(content->GetComponent<RectTransform>()->anchoredPosition().y, 300, 1e-3f);
  otherBar->GetComponent<Scrollbar>()->SetValue(1);
  EXPECT_NEAR(content->GetComponent<RectTransform>()->anchoredPosition().y, 0, 1e-3f);
  scroll->verticalScrollbar = barObject->GetComponent<Scrollbar>();
  s.Frames();

  // Content that fits hides the auto-hide bar.
  for (size_t i = 2; i < items.size(); ++i) items[i]->SetActive(false);
  s.Frames();
  EXPECT_FALSE(barObject->activeSelf());
  EXPECT_FLOAT_EQ(content->GetComponent<RectTransform>()->anchoredPosition().y, 0);
}

TEST(EventSystems, TheOneEnabledLastRunsAndEachTakesItsOwnPointers) {
  UiScene s;
  GameObject* go = s.MakeButton("Play", {0, 0});
  int clicks = 0;
  go->GetComponent<Button>()->onClick.AddListener(&clicks, [&] { ++clicks; });
  GameObject* desktop = s.events->gameObject();
  GameObject* mobile = s.world.CreateObject("EventSystem_Mobile");
  auto* touch = mobile->AddComponent<EventSystem>();
  touch->touchPointers = true;
  // Adding the component enables it, so the newer system becomes the current one although the
  // desktop system is still on.
  EXPECT_EQ(EventSystem::current(), touch);
  desktop->SetActive(false);
  mobile->SetActive(false);
  // Switching it off and on again enables it once more, as a change of set-up at run time would.
  mobile->SetActive(true);
  EXPECT_EQ(EventSystem::current(), touch);
  s.Frames();
  Vec2 at = UiWorld::CenterOf(go);
  s.script().TapTouch(0, at);
  s.Play();
  EXPECT_EQ(clicks, 1);

  mobile->SetActive(false);
  desktop->SetActive(true);
  EXPECT_EQ(EventSystem::current(), s.events);
  s.script().TapTouch(0, at);  // the desktop set-up takes mice only
  s.Play();
  EXPECT_EQ(clicks, 1);
  s.script().Click(at);
  s.Play();
  EXPECT_EQ(clicks, 2);
}

TEST(EventSystems, FingersPressAndEnterTogetherAndLeaveOnLift) {
  UiScene s(true);
  // With the mouse pointer off, a click can only come from a touch. The same log for the finger
  // and for the mouse then shows that both took that path.
  s.events->mousePointers = false;
  GameObject* go = s.MakeButton("Play", {0, 0});
  auto* probe = go->AddComponent<EventProbe>();
  probe->mask = UiBehaviour::kPointerEnter | UiBehaviour::kPointerExit | UiBehaviour::kPointerDown |
                UiBehaviour::kPointerUp | UiBehaviour::kPointerClick;
  s.Frames();
  s.script().TapTouch(3, UiWorld::CenterOf(go));
  s.Play();
  EXPECT_EQ(probe->log, "enter down up click1 exit ");
  probe->log.clear();
  s.script().Click(UiWorld::CenterOf(go));  // the mouse's own touch is a finger here
  s.Play();
  EXPECT_EQ(probe->log, "enter down up click1 exit ");
}

// The events go straight into the input system under the new device's id instead of through the
// script. Touch is on in this scene, so if this mouse also made a touch, touchCount would not stay
// 0.
TEST(EventSystems, AVirtualMouseDrivesThePointer) {
  UiScene s(true);
  GameObject* go = s.MakeButton("Play", {0, 0});
  int clicks = 0;
  go->GetComponent<Button>()->onClick.AddListener(&clicks, [&] { ++clicks; });
  s.Frames();
  auto* cursor = static_cast<Mouse*>(s.systems.input->AddDevice("VirtualMouse"));
  Vec2 at = UiWorld::CenterOf(go);
  auto write = [&](InputEvent::Type type, Vec2 position) {
    InputEvent e;
    e.type = type;
    e.device = cursor->id();
    e.position = position;
    s.systems.input->Apply(e);
  };
  write(InputEvent::Type::MouseMove, at);
  write(InputEvent::Type::MouseButtonDown, at);
  // A frame between the two writes lets the event system handle the press before the release
  // arrives.
  s.Frames();
  write(InputEvent::Type::MouseButtonUp, at);
  s.Frames();
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(Input::touchCount(), 0);
}

TEST(OnScreenButton, HoldingItPressesItsNamedControl) {
  UiScene s(true);
  GameObject* go = s.Make<Image, OnScreenButton>("SkillButton", s.canvas, {300, -150}, {80, 80});
  s.Frames();
  InputAction* skill = s.systems.input ? engine::Assets()
                                             .Find<InputActionAsset>("PlayerInputActions")
                                             ->FindAction("PlayerMap", "Skill")
                                       : nullptr;
  ASSERT_NE(skill, nullptr);
  int performed = 0;
  // The action belongs to a shared asset, not to this scene, and the handler refers to a local. It
  // is therefore disconnected before the test returns.
  skill->performed().Connect(&performed, [&](const auto&) { ++performed; });
  s.script().TouchDown(0, UiWorld::CenterOf(go)).Wait(3).TouchUp(0);
  s.Play();
  // Holding for three frames performs the action once, not once a frame, and lifting the finger
  // releases it.
  EXPECT_EQ(performed, 1);
  EXPECT_FALSE(skill->IsPressed());
  skill->performed().Disconnect(&performed);
}

}  // namespace
