/*
 * Turns the raw events of the sources into input that stays fixed for a frame. BeginFrame clears
 * the last frame's edges, collects events into the queue, applies them in order until one must
 * wait, and then works out the touches that readers get. An event waits when applying it now would
 * hide a press, a release or a background change of this frame; it and everything behind it stay
 * queued, so order is kept. TakePress marks a press found by BeginFrame, and a later StartFrame
 * drops the mark.
 */
#include "engine/input/InputState.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/input/detail/InputRecorder.h"

namespace ts {

InputState::InputState() {
  touches_.reserve(10);
  queue_.reserve(64);
}

// Defined here, where InputRecorder is a complete type, which destroying recorder_ needs.
InputState::~InputState() = default;

void InputState::AddSource(std::unique_ptr<InputSource> source) {
  sources_.push_back(std::move(source));
}

void InputState::SetRecorder(std::unique_ptr<InputRecorder> recorder) {
  recorder_ = std::move(recorder);
}

void InputState::BeginFrame(Engine& engine) {
  StartFrame();
  for (auto& source : sources_) {
    // The queue may still hold events from earlier frames; only those this source appends are
    // clamped.
    const std::size_t first = queue_.size();
    source->Collect(engine, queue_);
    // What comes from outside (a script may say y = 1e15) is kept on the screen; fmax first, so
    // a NaN comes out as the edge, not as NaN.
    for (std::size_t i = first; i < queue_.size(); ++i) {
      Vec2& at = queue_[i].position;
      at = {std::fmin(std::fmax(at.x, 0.0f), screenSize_.x),
            std::fmin(std::fmax(at.y, 0.0f), screenSize_.y)};
    }
  }
  // A down and an up of one finger collected together take two frames: the up stops the loop at 1,
  // only the down is erased, and the next frame applies the up.
  std::size_t applied = 0;
  while (applied < queue_.size() && Apply(queue_[applied])) ++applied;
  queue_.erase(queue_.begin(), queue_.begin() + static_cast<std::ptrdiff_t>(applied));
  FixTouches();
  if (recorder_) recorder_->Capture(engine.FrameCount(), *this);
}

void InputState::Shutdown(Engine&) {
  if (recorder_) recorder_->Finish();
}

void InputState::StartFrame() {
  // Touches reported as ended last frame are gone now, and with them a press the UI took.
  std::erase_if(touches_, [this](const TouchSlot& t) {
    if (t.ending == Ending::None) return false;
    if (takenFinger_ == t.fingerId) takenFinger_.reset();
    return true;
  });
  // In the frame of the release, held is already false but the press still counts as taken; the
  // mark goes one frame later.
  if (mouseTaken_ && !buttons_[0].held) mouseTaken_ = false;
  for (TouchSlot& t : touches_) {
    // Movement in the coming frame is measured from here.
    t.frameStart = t.position;
    t.began = false;
  }
  for (ButtonSlot& b : buttons_) b.down = b.up = false;
  backReleased_ = false;
  appChanged_ = false;
}

void InputState::TakePress() {
  // Only the first touch can be taken, and only in the frame it began; a later finger's press is
  // left alone.
  if (!touches_.empty() && touches_.front().began) takenFinger_ = touches_.front().fingerId;
  if (buttons_[0].down) mouseTaken_ = true;
}

bool InputState::Apply(const InputEvent& e) {
  switch (e.kind) {
    case InputEventKind::TouchDown: {
      if (TouchSlot* t = FindTouch(e.id)) {
        if (t->ending != Ending::None)
          return false;            // the same finger again: after its end is shown
        t->position = e.position;  // a repeated down of a finger that is down
        return true;
      }
      TouchSlot slot;
      slot.fingerId = e.id;
      slot.position = slot.frameStart = e.position;
      slot.began = true;
      touches_.push_back(slot);
      return true;
    }
    case InputEventKind::TouchMove:
      // A move of a finger that is not down, or whose end is waiting to be shown, is dropped.
      if (TouchSlot* t = FindTouch(e.id); t && t->ending == Ending::None) t->position = e.position;
      return true;
    case InputEventKind::TouchUp:
    case InputEventKind::TouchCancel: {
      TouchSlot* t = FindTouch(e.id);
      if (!t || t->ending != Ending::None) return true;  // not down: nothing to end
      if (t->began) return false;                        // show the press first
      t->position = e.position;
      t->ending = e.kind == InputEventKind::TouchUp ? Ending::Ended : Ending::Canceled;
      return true;
    }
    case InputEventKind::MouseDown: {
      ButtonSlot* b = FindButton(e.id);
      if (!b) return true;
      if (b->up) return false;  // show the release first
      mousePosition_ = e.position;
      // A repeated down of a held button moves the pointer but reports no new press.
      if (!b->held) b->held = b->down = true;
      return true;
    }
    case InputEventKind::MouseUp: {
      ButtonSlot* b = FindButton(e.id);
      if (!b || !b->held) return true;
      if (b->down) return false;  // show the press first
      mousePosition_ = e.position;
      b->held = false;
      b->up = true;
      return true;
    }
    case InputEventKind::MouseMove:
      mousePosition_ = e.position;
      return true;
    case InputEventKind::KeyUp:
      if (e.key == Key::Back) backReleased_ = true;
      return true;
    case InputEventKind::AppBackground:
    case InputEventKind::AppForeground: {
      const bool background = e.kind == InputEventKind::AppBackground;
      // A leave and a return in one frame: each is shown for a frame of its own.
      if (background != background_ && appChanged_) return false;
      // Repeating the current state is no change, so it holds nothing back.
      if (background != background_) appChanged_ = true;
      background_ = background;
      return true;
    }
  }
  return true;
}

void InputState::FixTouches() {
  for (TouchSlot& t : touches_) {
    Touch& shown = t.shown;
    shown.fingerId = t.fingerId;
    shown.position = t.position;
    // A finger that goes down at x = 10 and moves to 14 in the same frame shows Began at 14 with
    // no delta. The next frame starts from 14, so those 4 pixels are never reported.
    shown.deltaPosition = t.began ? Vec2{} : t.position - t.frameStart;
    if (t.began)
      shown.phase = TouchPhase::Began;
    else if (t.ending == Ending::Ended)
      shown.phase = TouchPhase::Ended;
    else if (t.ending == Ending::Canceled)
      shown.phase = TouchPhase::Canceled;
    else
      shown.phase = shown.deltaPosition == Vec2{} ? TouchPhase::Stationary : TouchPhase::Moved;
  }
}

Touch InputState::GetTouch(int index) const {
  // An index out of range gives finger -1 in the Canceled phase.
  if (index < 0 || index >= TouchCount()) return Touch{-1, TouchPhase::Canceled, {}, {}};
  return touches_[static_cast<std::size_t>(index)].shown;
}

bool InputState::GetMouseButtonDown(int button) const {
  const ButtonSlot* b = FindButton(button);
  return b && b->down;
}

bool InputState::GetMouseButton(int button) const {
  const ButtonSlot* b = FindButton(button);
  return b && b->held;
}

bool InputState::GetMouseButtonUp(int button) const {
  const ButtonSlot* b = FindButton(button);
  return b && b->up;
}

InputState::TouchSlot* InputState::FindTouch(int fingerId) {
  auto it = std::find_if(touches_.begin(), touches_.end(),
                         [&](const TouchSlot& t) { return t.fingerId == fingerId; });
  return it == touches_.end() ? nullptr : &*it;
}

InputState::ButtonSlot* InputState::FindButton(int button) {
  // Null for an unknown button: Apply then ignores its events and the getters answer false.
  return button >= 0 && button < kButtonCount ? &buttons_[static_cast<std::size_t>(button)]
                                              : nullptr;
}

const InputState::ButtonSlot* InputState::FindButton(int button) const {
  return button >= 0 && button < kButtonCount ? &buttons_[static_cast<std::size_t>(button)]
                                              : nullptr;
}

}  // namespace ts
