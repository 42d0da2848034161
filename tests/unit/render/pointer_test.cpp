// Presses go to the topmost UI element under the pointer: a button runs its binding when the
// pointer is released over it, anything drawn over it (a lock) takes the press instead.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/UIPointer.h"
#include "engine/render/detail/UIButton.h"
#include "tests/unit/render/RenderTestSupport.h"

namespace ts::testing {
namespace {

// Loads one JSON scene of stacked buttons and covers into a fresh 720x1280 world for each test,
// feeds it pointer input, steps frames and counts how often a binding ran. The buttons all target
// the one Receiver object, so its counter tells that some button ran but not which. Tests that go
// through w.input need one frame after the press and another after the release, because a press
// alone must leave the counter at 0. The tests that call DeliverPress or UIButton::Press directly
// step no frame.
class PressCounter : public Component {
 public:
  int presses = 0;
  // The string "Count" is what the scene's "operation" entries refer to; the two must stay equal
  // or the buttons find nothing to run.
  static void Describe(TypeBuilder<PressCounter>& t) { t.Operation("Count", &PressCounter::Count); }
  void Count() { ++presses; }
};

// Handed to each RenderWorld before its scene is loaded, so that the "PressCounter" type in kScene
// can be resolved.
void RegisterCounter(ComponentRegistry& r) {
  r.Add<PressCounter>("PressCounter");
}

// Canvas units are screen pixels at 720x1280: canvas (x, y) is screen (360 + x, 640 - y).
constexpr const char* kScene = R"([
  {"name": "Receiver", "components": [{"type": "PressCounter"}]},
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Button", "position": [0, 400], "components": [
       {"type": "RectTransform", "sizeDelta": [200, 100]}, {"type": "UIImage"},
       {"type": "UIButton", "target": "Receiver", "operation": "Count"}],
     "children": [{"name": "Icon", "position": [-70, 0], "components": [
       {"type": "RectTransform", "sizeDelta": [40, 40]}, {"type": "UIImage"}]}]},
    {"name": "Locked", "position": [0, 200], "components": [
       {"type": "RectTransform", "sizeDelta": [200, 100]}, {"type": "UIImage"},
       {"type": "UIButton", "target": "Receiver", "operation": "Count"}]},
    {"name": "Lock", "position": [0, 200], "components": [
       {"type": "RectTransform", "sizeDelta": [80, 80]}, {"type": "UIImage", "color": [0.5, 0.5, 0.5, 1]}]},
    {"name": "Glass", "position": [0, 0], "components": [
       {"type": "RectTransform", "sizeDelta": [200, 100]}, {"type": "UIImage"},
       {"type": "UIButton", "target": "Receiver", "operation": "Count"}],
     "children": [{"name": "Shine", "components": [
       {"type": "RectTransform", "sizeDelta": [300, 300]}, {"type": "UIImage", "raycastTarget": false}]}]},
    {"name": "Disabled", "position": [0, -200], "components": [
       {"type": "RectTransform", "sizeDelta": [200, 100]}, {"type": "UIImage"},
       {"type": "UIButton", "target": "Receiver", "operation": "Count", "interactable": false}]},
    {"name": "Covered", "position": [0, -400], "components": [
       {"type": "RectTransform", "sizeDelta": [200, 100]}, {"type": "UIImage"},
       {"type": "UIButton", "target": "Receiver", "operation": "Count"}]}]},
  {"name": "Popup", "components": [{"type": "Canvas", "sortingOrder": 5}], "children": [
    {"name": "Panel", "position": [0, -400], "components": [
       {"type": "RectTransform", "sizeDelta": [100, 100]}, {"type": "UIImage", "color": [1, 1, 1, 0]}]}]}
])";

struct PressCase {
  // Becomes the test's name through the generator below, so it must be unique and hold only
  // letters, digits and underscores.
  const char* what;
  Vec2 screen;
  bool byMouse;
  int presses;
};

// The parameterized cases run as suite Cases/Press, so the plain TEST(Press, ...) tests can use
// the same name without sharing this fixture.
class Press : public ::testing::TestWithParam<PressCase> {};

// Presses and releases at the same point, so the expected count depends only on what lies topmost
// there.
TEST_P(Press, GoesToTheTopmostElement) {
  const PressCase& c = GetParam();
  RenderWorld w(720, 1280, RegisterCounter);
  w.LoadObjects(kScene);
  if (c.byMouse) {
    w.input.MousePressed(c.screen);
  } else {
    w.input.TouchBegan(c.screen);
  }
  w.world.Frames(1);
  auto* counter = w.E().FindObject("Receiver")->GetComponent<PressCounter>();
  EXPECT_EQ(counter->presses, 0) << "nothing runs on the press itself";
  w.input.TouchEnded(c.screen, c.byMouse);
  w.world.Frames(1);
  EXPECT_EQ(counter->presses, c.presses);
}

// The points follow from the canvas rule above kScene. Locked at canvas (0, 200), 200x100, spans
// screen x 260..460, y 390..490, and its 80x80 Lock x 320..400, y 400..480: (360, 440) hits the
// lock, (440, 440) the bare button, (600, 440) neither. In the same way Panel ends at x 410 over
// Covered, so (450, 1040) still reaches the button, although the panel's canvas sorts later and
// its image is fully clear.
INSTANTIATE_TEST_SUITE_P(
    Cases, Press,
    ::testing::Values(PressCase{"on_a_button", {400, 240}, false, 1},
                      PressCase{"on_a_button_by_mouse", {400, 240}, true, 1},
                      PressCase{"on_a_child_drawn_on_the_button", {290, 240}, false, 1},
                      PressCase{"on_the_lock_over_a_button", {360, 440}, false, 0},
                      PressCase{"on_the_button_beside_its_lock", {440, 440}, false, 1},
                      PressCase{"beside_both", {600, 440}, false, 0},
                      PressCase{"through_an_image_that_takes_no_presses", {360, 640}, false, 1},
                      PressCase{"on_a_button_that_is_not_interactable", {360, 840}, false, 0},
                      PressCase{"on_a_clear_panel_of_a_later_canvas", {360, 1040}, false, 0},
                      PressCase{"beside_that_panel", {450, 1040}, false, 1}),
    [](const ::testing::TestParamInfo<PressCase>& info) { return std::string(info.param.what); });

TEST(Press, OnePressAndReleaseRunTheBindingOnce) {
  RenderWorld w(720, 1280, RegisterCounter);
  w.LoadObjects(kScene);
  auto* counter = w.E().FindObject("Receiver")->GetComponent<PressCounter>();
  // A mouse on a desktop also produces the first touch: one press, not two.
  w.input.TouchBegan({400, 240});
  // Sets the mouse fields by hand beside the touch, so one frame carries both forms of the same
  // press.
  w.input.mouseDown = w.input.mouseHeld = true;
  w.input.mouse = {400, 240};
  w.world.Frames(1);
  w.input.Clear();
  // The same finger id 0 moves 10 pixels right, to x 410, still inside the button's 260..460, so
  // the later release counts.
  w.input.touches.push_back({0, TouchPhase::Moved, {410, 240}, {10, 0}});
  w.input.mouseHeld = true;
  w.world.Frames(1);
  EXPECT_EQ(counter->presses, 0) << "held, not yet released";
  w.input.Clear();
  w.input.touches.push_back({0, TouchPhase::Ended, {410, 240}, {}});
  w.input.mouseUp = true;
  w.world.Frames(1);
  EXPECT_EQ(counter->presses, 1);
  // Further frames without a new press must not run the binding again.
  w.world.Frames(2);
  EXPECT_EQ(counter->presses, 1);
}

// A finger that goes down on the button at (400, 240) and then travels: where it is released
// decides, and the pressed look shows exactly while it is over the button.
struct SlideCase {
  const char* what;
  std::vector<Vec2> path;  // held positions after the press, one a frame
  Vec2 release;
  bool cancelled;
  int presses;
};

// Separate from Press because its cases carry a path and a way of ending, not just one point.
class Slide : public ::testing::TestWithParam<SlideCase> {};

TEST_P(Slide, OnlyAReleaseOverTheButtonRunsIt) {
  const SlideCase& c = GetParam();
  RenderWorld w(720, 1280, RegisterCounter);
  w.LoadObjects(kScene);
  auto* counter = w.E().FindObject("Receiver")->GetComponent<PressCounter>();
  auto* button = w.E().FindObject("Button")->GetComponent<UIButton>();
  // The button's screen rectangle, worked out by hand from canvas (0, 400) and size 200x100:
  // centre (360, 240), half sizes 100 and 50. It must change along with the scene.
  const auto over = [](Vec2 p) { return p.x >= 260 && p.x < 460 && p.y >= 190 && p.y < 290; };
  w.input.TouchBegan({400, 240});
  w.world.Frames(1);
  EXPECT_TRUE(button->IsPressedLook());
  // One frame per position, so the look is checked at each step; an empty path goes straight to
  // the release.
  for (Vec2 at : c.path) {
    w.input.TouchHeld(at);
    w.world.Frames(1);
    EXPECT_EQ(button->IsPressedLook(), over(at)) << "held at " << at.x << ", " << at.y;
  }
  // A cancelled touch ends the press without running the binding, even over the button.
  if (c.cancelled) {
    w.input.TouchCanceled(c.release);
  } else {
    w.input.TouchEnded(c.release);
  }
  w.world.Frames(1);
  EXPECT_EQ(counter->presses, c.presses);
  EXPECT_FALSE(button->IsPressedLook()) << "the look goes with the finger";
}

// In slid_off_onto_another_button the release lands on Locked beside its lock. Both buttons feed
// the same counter, so 0 shows that neither the pressed button nor the one under the release ran.
INSTANTIATE_TEST_SUITE_P(
    Cases, Slide,
    ::testing::Values(
        SlideCase{"released_where_it_went_down", {}, {400, 240}, false, 1},
        SlideCase{"moved_within_the_button", {{300, 200}, {450, 280}}, {450, 280}, false, 1},
        SlideCase{"slid_off_and_released_outside", {{400, 320}, {400, 400}}, {400, 400}, false, 0},
        SlideCase{"slid_off_onto_another_button", {{400, 440}}, {440, 440}, false, 0},
        SlideCase{"slid_off_and_back", {{600, 240}, {420, 250}}, {420, 250}, false, 1},
        SlideCase{"cancelled_over_the_button", {{400, 240}}, {400, 240}, true, 0}),
    [](const ::testing::TestParamInfo<SlideCase>& info) { return std::string(info.param.what); });

TEST(Press, APressedButtonIsDrawnSmallerAndDarker) {
  RenderWorld w(720, 1280, RegisterCounter);
  w.LoadObjects(kScene);
  // Plain white images: the button's own picture at its centre, the icon on its left.
  const auto pixel = [&w](int x, int y) { return static_cast<int>(PixelAt(w.Draw(), x, y).r); };
  // The corner sample lies 2 pixels inside the button's corner at (260, 190), so a slight shrink
  // uncovers it; (400, 240) is clear of the icon, which spans x 270..310.
  const int before = pixel(400, 240), edgeBefore = pixel(262, 192);
  w.input.TouchBegan({400, 240});
  w.world.Frames(1);
  EXPECT_LT(pixel(400, 240), before) << "tinted";
  EXPECT_NE(pixel(262, 192), edgeBefore) << "the corner has moved in";
  w.input.TouchEnded({400, 240});
  w.world.Frames(1);
  EXPECT_EQ(pixel(400, 240), before);
}

TEST(Press, AHiddenLockNoLongerTakesPresses) {
  RenderWorld w(720, 1280, RegisterCounter);
  w.LoadObjects(kScene);
  w.E().FindObject("Lock")->SetActive(false);
  EXPECT_EQ(TopmostUIElementAt(w.E(), {360, 440}), w.E().FindObject("Locked"));
  // DeliverPress runs the binding at once, without a release or a frame, and returns false where
  // no element takes the press, as at (5, 5).
  EXPECT_TRUE(DeliverPress(w.E(), {360, 440}));
  EXPECT_EQ(w.E().FindObject("Receiver")->GetComponent<PressCounter>()->presses, 1);
  EXPECT_FALSE(DeliverPress(w.E(), {5, 5}));
}

TEST(Press, AnOperationTheTargetLacksIsLogged) {
  RenderWorld w(720, 1280, RegisterCounter);
  w.LoadObjects(kScene);
  auto* button = w.E().FindObject("Button")->GetComponent<UIButton>();
  // Changed after loading, so the name is looked up when the button is pressed; the log line gives
  // the button's path, the operation and the target.
  button->operation = "Nope";
  LogCapture log;
  button->Press();
  EXPECT_TRUE(log.Contains("error: button Canvas/Button: no operation Nope on Receiver"));
}

}  // namespace
}  // namespace ts::testing
