/*
 * Turns pending SDL events into engine input events. Collect drains SDL's queue through Translate,
 * which lets TranslateInput append the events, takes them back while the gate is closed, and
 * passes on what was not pointer or back-key input. fingers_ and leftHeld_ remember what is down,
 * so that moves and releases find their touch and a lost focus can cancel it. The touch made from
 * the left mouse button uses kPointerFingerId; real fingers get ids above it.
 */
#include "engine/input/detail/SdlEventSource.h"

#include <SDL.h>

#include <algorithm>

#include "engine/core/Engine.h"

namespace ts {
namespace {

// SDL buttons 1 left, 2 middle, 3 right; ours 0 left, 1 right, 2 middle. -1: not ours.
int ButtonIndex(Uint8 sdlButton) {
  switch (sdlButton) {
    case SDL_BUTTON_LEFT:
      return 0;
    case SDL_BUTTON_RIGHT:
      return 1;
    case SDL_BUTTON_MIDDLE:
      return 2;
    default:
      return -1;
  }
}

bool IsBackKey(SDL_Keycode key) {
  return key == SDLK_ESCAPE || key == SDLK_AC_BACK;
}

}  // namespace

SdlEventSource::SdlEventSource(Vec2 screenSize) : screenSize_(screenSize) {
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  // On Android the back button then arrives as a key instead of closing the activity.
  SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
  // The event subsystem is started only if nobody has done so yet, and the flag makes the
  // destructor quit only what was started here.
  if (SDL_WasInit(SDL_INIT_EVENTS) == 0 && SDL_InitSubSystem(SDL_INIT_EVENTS) == 0)
    ownsEventSubsystem_ = true;
}

SdlEventSource::~SdlEventSource() {
  if (ownsEventSubsystem_) SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

void SdlEventSource::Collect(Engine& engine, std::vector<InputEvent>& out) {
  SDL_Event event;
  while (SDL_PollEvent(&event)) Translate(engine, event, out);
}

void SdlEventSource::Translate(Engine& engine, const SDL_Event& event,
                               std::vector<InputEvent>& out) {
  // This comes before the gate, so a quit request works while a script plays.
  if (event.type == SDL_QUIT) engine.RequestQuit();
  // Remembering the size lets the gate drop only what this event adds, not what earlier events
  // left in out.
  const std::size_t before = out.size();
  const bool isInput = TranslateInput(event, out);
  // Fingers and buttons are still followed, so that events after the gate opens make sense.
  if (gate_ && !gate_()) out.resize(before);
  if (!isInput && otherEvents_) otherEvents_(event);
}

bool SdlEventSource::TranslateInput(const SDL_Event& event, std::vector<InputEvent>& out) {
  switch (event.type) {
    case SDL_FINGERDOWN: {
      const FingerKey key{event.tfinger.touchId, event.tfinger.fingerId};
      // A finger already followed keeps its id, and a repeated down adds nothing.
      if (FindFinger(key)) return true;
      const int id = AddFinger(key);
      out.push_back(InputEvent::Touch(
          InputEventKind::TouchDown, id,
          FingerPosition(event.tfinger.windowID, event.tfinger.x, event.tfinger.y)));
      return true;
    }
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      const FingerKey key{event.tfinger.touchId, event.tfinger.fingerId};
      const int* id = FindFinger(key);
      if (!id) return true;  // went down before we listened
      const Vec2 p = FingerPosition(event.tfinger.windowID, event.tfinger.x, event.tfinger.y);
      if (event.type == SDL_FINGERMOTION) {
        out.push_back(InputEvent::Touch(InputEventKind::TouchMove, *id, p));
      } else {
        // id points into fingers_, so the event has to be built before RemoveFinger erases the
        // entry.
        out.push_back(InputEvent::Touch(InputEventKind::TouchUp, *id, p));
        RemoveFinger(key);
      }
      return true;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      // Returning true without output swallows the event: it yields no input and does not reach
      // the other handler either.
      if (event.button.which == SDL_TOUCH_MOUSEID) return true;
      const int button = ButtonIndex(event.button.button);
      if (button < 0) return true;
      const bool down = event.type == SDL_MOUSEBUTTONDOWN;
      mousePosition_ = {static_cast<float>(event.button.x), static_cast<float>(event.button.y)};
      out.push_back(InputEvent::Mouse(down ? InputEventKind::MouseDown : InputEventKind::MouseUp,
                                      button, mousePosition_));
      // The touch follows changes of leftHeld_, not the raw button. After CancelEverything has
      // cleared it, the late release still gives a MouseUp but no second end of the touch.
      if (button == 0 && down != leftHeld_) {
        leftHeld_ = down;
        out.push_back(InputEvent::Touch(down ? InputEventKind::TouchDown : InputEventKind::TouchUp,
                                        kPointerFingerId, mousePosition_));
      }
      return true;
    }
    case SDL_MOUSEMOTION: {
      if (event.motion.which == SDL_TOUCH_MOUSEID) return true;
      mousePosition_ = {static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)};
      out.push_back(InputEvent::Mouse(InputEventKind::MouseMove, 0, mousePosition_));
      // A mouse moving with the button up has no touch to move.
      if (leftHeld_)
        out.push_back(
            InputEvent::Touch(InputEventKind::TouchMove, kPointerFingerId, mousePosition_));
      return true;
    }
    case SDL_KEYUP:
      if (!IsBackKey(event.key.keysym.sym)) return false;
      out.push_back(InputEvent::KeyReleased(Key::Back));
      return true;
    // The back key acts on release, so its press yields nothing, but it is claimed here to keep it
    // from the other handler.
    case SDL_KEYDOWN:
      return IsBackKey(event.key.keysym.sym);
    case SDL_WINDOWEVENT:
      // The system took the pointer away: what was down is cancelled, and a desktop window
      // without the focus counts as an app in the background. The event still goes on.
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        CancelEverything(out);
        out.push_back(InputEvent::App(true));
      } else if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
        out.push_back(InputEvent::App(false));
      }
      return false;
    // When both events arrive for one leave, the second finds nothing left to cancel and only
    // repeats the background state.
    case SDL_APP_WILLENTERBACKGROUND:
    case SDL_APP_DIDENTERBACKGROUND:
      CancelEverything(out);
      out.push_back(InputEvent::App(true));
      return false;
    case SDL_APP_WILLENTERFOREGROUND:
    case SDL_APP_DIDENTERFOREGROUND:
      out.push_back(InputEvent::App(false));
      return false;
    default:
      return false;
  }
}

// Finger positions are not stored, so these cancels carry a default position, while the mouse's
// touch uses the last known one. Clearing the state means that later motion or release of these
// fingers is ignored until they go down again.
void SdlEventSource::CancelEverything(std::vector<InputEvent>& out) {
  for (const auto& [key, id] : fingers_)
    out.push_back(InputEvent::Touch(InputEventKind::TouchCancel, id, {}));
  fingers_.clear();
  if (leftHeld_) {
    leftHeld_ = false;
    out.push_back(InputEvent::Touch(InputEventKind::TouchCancel, kPointerFingerId, mousePosition_));
    out.push_back(InputEvent::Mouse(InputEventKind::MouseUp, 0, mousePosition_));
  }
}

// Ids are reused: with 1 and 3 in use, the next finger gets 2.
int SdlEventSource::AddFinger(FingerKey key) {
  int id = kPointerFingerId + 1;
  while (
      std::any_of(fingers_.begin(), fingers_.end(), [&](const auto& f) { return f.second == id; }))
    ++id;
  fingers_.emplace_back(key, id);
  return id;
}

// The pointer returned is valid only until fingers_ changes.
const int* SdlEventSource::FindFinger(FingerKey key) const {
  auto it =
      std::find_if(fingers_.begin(), fingers_.end(), [&](const auto& f) { return f.first == key; });
  return it == fingers_.end() ? nullptr : &it->second;
}

void SdlEventSource::RemoveFinger(FingerKey key) {
  std::erase_if(fingers_, [&](const auto& f) { return f.first == key; });
}

// Picks the size to scale by in this order: the renderer's logical size, the window's size, then
// screenSize_. The window is the event's own, or the one with keyboard focus if that is not found.
// With a size of 720 by 1280, (0.5, 0.25) becomes (360, 320).
Vec2 SdlEventSource::FingerPosition(std::uint32_t windowId, float nx, float ny) const {
  Vec2 size = screenSize_;
  SDL_Window* window = windowId != 0 ? SDL_GetWindowFromID(windowId) : nullptr;
  if (!window) window = SDL_GetKeyboardFocus();
  if (window) {
    int w = 0;
    int h = 0;
    if (SDL_Renderer* renderer = SDL_GetRenderer(window))
      SDL_RenderGetLogicalSize(renderer, &w, &h);
    // SDL reports a logical size of 0 by 0 when none is set, so the window's size takes over, as
    // it does without a renderer.
    if (w <= 0 || h <= 0) SDL_GetWindowSize(window, &w, &h);
    if (w > 0 && h > 0) size = {static_cast<float>(w), static_cast<float>(h)};
  }
  return {nx * size.x, ny * size.y};
}

}  // namespace ts
