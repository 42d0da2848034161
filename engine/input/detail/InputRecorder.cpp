/*
 * Turns the fixed input of each frame into script events and appends them to a JSON file while the
 * run goes on. Capture compares the frame with what it remembers, the followed finger and the app
 * state last written, and passes each difference to Write, which places the separators. The
 * constructor opens the array and Finish closes it; the destructor calls Finish too, and finished_
 * keeps the closing brackets from being written twice.
 */
#include "engine/input/detail/InputRecorder.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/core/Log.h"

namespace ts {

// path_ is declared before out_, so it is already filled when out_ opens it. The parameter has
// been moved from by then.
InputRecorder::InputRecorder(std::string path)
    : path_(std::move(path)), out_(path_, std::ios::binary | std::ios::trunc) {
  if (!out_)
    throw std::runtime_error(fmt::format("input recording '{}': cannot be created", path_));
  out_ << "{\"events\": [";
  out_.flush();
}

InputRecorder::~InputRecorder() {
  Finish();
}

void InputRecorder::Capture(std::uint64_t frame, const Input& input) {
  if (finished_) return;
  wroteThisFrame_ = false;

  bool followedEnded = false;
  if (followedFinger_) {
    std::optional<Touch> touch;
    for (int i = 0; i < input.TouchCount() && !touch; ++i)
      if (input.GetTouch(i).fingerId == *followedFinger_) touch = input.GetTouch(i);
    if (!touch) {
      followedFinger_.reset();  // fed away without an end; nothing to write
    } else {
      switch (touch->phase) {
        case TouchPhase::Moved:
          Write({frame, ScriptEventType::Move, touch->position, Key::Back});
          break;
        case TouchPhase::Ended:
        case TouchPhase::Canceled:
          Write({frame,
                 touch->phase == TouchPhase::Ended ? ScriptEventType::Up : ScriptEventType::Cancel,
                 touch->position, Key::Back});
          followedFinger_.reset();
          followedEnded = true;
          break;
        case TouchPhase::Began:
        case TouchPhase::Stationary:
          break;
      }
    }
  }
  // A new press is taken up only in a frame that did not end the followed one: played back, a
  // down in the frame of an up would wait for the next frame.
  if (!followedFinger_ && !followedEnded) {
    for (int i = 0; i < input.TouchCount(); ++i) {
      const Touch touch = input.GetTouch(i);
      if (touch.phase != TouchPhase::Began) continue;
      Write({frame, ScriptEventType::Down, touch.position, Key::Back});
      followedFinger_ = touch.fingerId;
      break;
    }
  }
  if (input.GetKeyUp(Key::Back)) Write({frame, ScriptEventType::Key, {}, Key::Back});
  if (input.InBackground() != background_) {
    background_ = input.InBackground();
    ScriptEvent app{frame, ScriptEventType::App, {}, Key::Back};
    app.background = background_;
    Write(app);
  }

  if (wroteThisFrame_) out_.flush();
  // A failed stream stays failed, so one check per frame catches every write before it. Setting
  // finished_ logs the error once and makes Finish do nothing.
  if (!out_) {
    Log::Error(fmt::format("input recording '{}': cannot be written", path_));
    finished_ = true;
  }
}

void InputRecorder::Finish() {
  if (finished_) return;
  finished_ = true;
  out_ << (wroteAny_ ? "\n]}\n" : "]}\n");
  out_.close();
  if (!out_) Log::Error(fmt::format("input recording '{}': cannot be written", path_));
}

void InputRecorder::Write(const ScriptEvent& event) {
  // The comma goes before an event, not after it, so a file cut short never ends in a stray one.
  out_ << (wroteAny_ ? ",\n  " : "\n  ") << ScriptEventToJson(event).dump();
  wroteAny_ = true;
  wroteThisFrame_ = true;
}

}  // namespace ts
