/*
 * Feeds hand-made SDL events through SDL's own queue and checks what the input module makes of
 * them. A test installs input, pushes events and then runs one world frame, whose observed touch,
 * mouse and back-key state it compares with an expected view. Pushed events have no effect until
 * that frame runs, so the order of pushes and frames is the timeline under test. Events that input
 * hands on to the host are recorded by type, which shows both what is passed along and what is
 * kept.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

#include "engine/input/InstallInput.h"
#include "tests/support/TestWorld.h"
#include "tests/unit/input/InputProbe.h"

namespace ts::testing {
namespace {

// SDL's event queue works without a display; the events a window would deliver are pushed.
class WindowEvents : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError(); }
  // Events a test left unread are dropped here so that they cannot turn up in the next test.
  void TearDown() override {
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
  }

  // The window flag and the event callback are overwritten whatever the caller passed; the other
  // settings, such as the screen size or script path, go through as given.
  InputState& Install(InputSettings settings = {}) {
    settings.window = true;
    settings.otherEvents = [this](const SDL_Event& e) { others.push_back(e.type); };
    return InstallInput(world.E(), settings);
  }
  static void PushMouseButton(Uint32 type, Uint8 button, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.which = which;
    e.button.x = x;
    e.button.y = y;
    SDL_PushEvent(&e);
  }
  // Only the absolute position is filled in and SDL's relative fields stay zero, so the deltas the
  // tests expect have to come from successive positions.
  static void PushMouseMotion(int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    SDL_PushEvent(&e);
  }
  static void PushFinger(Uint32 type, SDL_FingerID finger, float nx, float ny) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = finger;
    e.tfinger.x = nx;
    e.tfinger.y = ny;
    SDL_PushEvent(&e);
  }
  // Only the keycode is set, so a key must be recognised by its symbol and not by its scancode.
  static void PushKey(Uint32 type, SDL_Keycode key) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = key;
    SDL_PushEvent(&e);
  }
  FrameView Frame() {
    world.Frames(1);
    return Observe(*world.E().Module<Input>());
  }

  TestWorld world;
  std::vector<Uint32> others;
};

TEST_F(WindowEvents, TheLeftButtonDrivesTheMouseAndTheFirstTouch) {
  InputState& input = Install();
  PushMouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 30, 40);
  EXPECT_EQ(Frame(),
            (FrameView{{TouchPhase::Began, {30, 40}, {}}, {true, true, false, {30, 40}}, false}));
  EXPECT_EQ(input.GetTouch(0).fingerId, 0);

  PushMouseMotion(35, 50);
  EXPECT_EQ(
      Frame(),
      (FrameView{{TouchPhase::Moved, {35, 50}, {5, 10}}, {false, true, false, {35, 50}}, false}));

  // No motion event leads to y = 52: the release carries its own position, and the delta (0, 2) is
  // measured from the last one, (35, 50).
  PushMouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 35, 52);
  EXPECT_EQ(
      Frame(),
      (FrameView{{TouchPhase::Ended, {35, 52}, {0, 2}}, {false, false, true, {35, 52}}, false}));

  // Moving with the button up moves the mouse only; the right button is button 1 and no touch.
  PushMouseMotion(70, 80);
  PushMouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 70, 80);
  EXPECT_EQ(Frame(), (FrameView{{}, {false, false, false, {70, 80}}, false}));
  EXPECT_TRUE(input.GetMouseButtonDown(1));
}

TEST_F(WindowEvents, FingersAreTouchesInScreenPixels) {
  InputSettings settings;
  settings.screenSize = {720, 1280};  // no window here tells the logical size
  InputState& input = Install(settings);
  // SDL gives finger positions as fractions of the window: 0.5 * 720 = 360 and 0.25 * 1280 = 320.
  PushFinger(SDL_FINGERDOWN, 77, 0.5f, 0.25f);
  PushFinger(SDL_FINGERDOWN, 78, 0.25f, 0.5f);
  FrameView v = Frame();
  EXPECT_EQ(v.touch, (FirstTouchView{TouchPhase::Began, {360, 320}, {}}));
  EXPECT_EQ(v.mouse, MouseView{}) << "fingers do not press the mouse";
  ASSERT_EQ(input.TouchCount(), 2);
  EXPECT_NE(input.GetTouch(0).fingerId, 0) << "finger 0 is the mouse's";
  EXPECT_NE(input.GetTouch(0).fingerId, input.GetTouch(1).fingerId);

  PushFinger(SDL_FINGERMOTION, 77, 0.5f, 0.5f);
  EXPECT_EQ(Frame().touch, (FirstTouchView{TouchPhase::Moved, {360, 640}, {0, 320}}));
  PushFinger(SDL_FINGERUP, 77, 0.5f, 0.5f);
  EXPECT_EQ(Frame().touch, (FirstTouchView{TouchPhase::Ended, {360, 640}, {}}));
  // Nothing was pushed for this frame, so the remaining finger is stationary at (0.25 * 720, 0.5 *
  // 1280) = (180, 640).
  EXPECT_EQ(Frame().touch, (FirstTouchView{TouchPhase::Stationary, {180, 640}, {}}))
      << "the second finger is first now";
}

TEST_F(WindowEvents, EventsSdlMadeFromTouchesAreNotCountedTwice) {
  Install();
  EXPECT_STREQ(SDL_GetHint(SDL_HINT_TOUCH_MOUSE_EVENTS), "0");
  EXPECT_STREQ(SDL_GetHint(SDL_HINT_MOUSE_TOUCH_EVENTS), "0");
  // Even with both hints off, a mouse event marked as coming from a touch has to be ignored.
  PushMouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 30, 40, SDL_TOUCH_MOUSEID);
  EXPECT_EQ(Frame(), FrameView{});
}

TEST_F(WindowEvents, EscapeAndTheAndroidBackButtonAreTheBackKeyOnRelease) {
  Install();
  for (SDL_Keycode key : {SDLK_ESCAPE, SDLK_AC_BACK}) {
    PushKey(SDL_KEYDOWN, key);
    EXPECT_FALSE(Frame().backReleased) << "held";
    PushKey(SDL_KEYUP, key);
    EXPECT_TRUE(Frame().backReleased) << "released";
    EXPECT_FALSE(Frame().backReleased) << "only in the frame of the release";
  }
  EXPECT_TRUE(others.empty()) << "the back key is input's own";
}

TEST_F(WindowEvents, QuitAsksTheEngineAndOtherEventsGoOn) {
  Install();
  PushKey(SDL_KEYUP, SDLK_a);
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  EXPECT_FALSE(world.E().QuitRequested());
  Frame();
  EXPECT_TRUE(world.E().QuitRequested());
  EXPECT_EQ(others, (std::vector<Uint32>{SDL_KEYUP, SDL_QUIT}));
}

TEST_F(WindowEvents, LosingFocusCancelsWhatIsDown) {
  Install();
  // The press needs a frame of its own, so that the button is already held when focus goes.
  PushMouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 30, 40);
  Frame();
  SDL_Event focus{};
  focus.type = SDL_WINDOWEVENT;
  focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  SDL_PushEvent(&focus);
  const FrameView v = Frame();
  EXPECT_EQ(v.touch.phase, TouchPhase::Canceled);
  EXPECT_TRUE(v.mouse.up);
  EXPECT_EQ(others, (std::vector<Uint32>{SDL_WINDOWEVENT}));
}

TEST_F(WindowEvents, FocusAndTheAppLifecycleSendTheAppToTheBackgroundAndBack) {
  Install();
  auto push = [](Uint32 type, Uint8 windowEvent = 0) {
    SDL_Event e{};
    e.type = type;
    e.window.event = windowEvent;
    // The type is the first field of every SDL event, so writing the window field leaves it intact
    // for the app events too.
    SDL_PushEvent(&e);
  };
  const struct {
    Uint32 type;
    Uint8 windowEvent;
    bool background;
  } steps[] = {
      {SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_LOST, true},
      {SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_GAINED, false},
      {SDL_APP_WILLENTERBACKGROUND, 0, true},
      {SDL_APP_DIDENTERFOREGROUND, 0, false},
      {SDL_APP_DIDENTERBACKGROUND, 0, true},
      {SDL_APP_WILLENTERFOREGROUND, 0, false},
  };
  // Each row expects the opposite of the row before it, so an event that changed nothing would
  // fail its step.
  for (const auto& step : steps) {
    push(step.type, step.windowEvent);
    EXPECT_EQ(Frame().background, step.background) << "SDL event " << step.type;
  }
  EXPECT_EQ(others.size(), std::size(steps)) << "the events still go on to the host";
}

TEST_F(WindowEvents, AScriptPlaysAloneUntilItsLastEvent) {
  world.Write("script.json", R"({"events": [{"frame": 2, "type": "down", "x": 1, "y": 2},
                                           {"frame": 3, "type": "up", "x": 1, "y": 2}]})");
  InputSettings settings;
  settings.scriptPath = (world.content.Path() / "script.json").string();
  Install(settings);
  // Either event would show in the view if it got through: a released back key, or a mouse at
  // (500, 500).
  PushKey(SDL_KEYUP, SDLK_ESCAPE);
  PushMouseMotion(500, 500);
  EXPECT_EQ(Frame(), FrameView{}) << "the window's input is dropped while the script plays";
  // Script frames count from 1 in step with the world's frames, so the second call sees frame 2,
  // the press, and the third sees the release.
  EXPECT_EQ(Frame().touch.phase, TouchPhase::Began);
  EXPECT_EQ(Frame().touch.phase, TouchPhase::Ended);
  PushMouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 9, 9);
  EXPECT_EQ(Frame().touch, (FirstTouchView{TouchPhase::Began, {9, 9}, {}}))
      << "after the script, the window plays";
}

}  // namespace
}  // namespace ts::testing
