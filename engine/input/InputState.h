#pragma once
// The engine's Input: raw events from the sources (and from Push) are applied at the start of
// each frame, and the touches, buttons and back key then stay fixed until the next frame.
//
// Phases: a touch is Began in the frame it went down, Moved in a frame in which its position
// changed, Stationary in a frame in which it did not, Ended or Canceled in the frame it went
// away, and gone the frame after. A touch or button that goes down and up within one frame is
// shown down in that frame and up in the next, so no reader misses either; events that would
// collide like this wait, in order, for the next frame.
#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "engine/input/Input.h"
#include "engine/input/InputEvent.h"
#include "engine/input/InputSource.h"

namespace ts {

class InputRecorder;

class InputState final : public Input {
 public:
  InputState();
  ~InputState() override;

  void AddSource(std::unique_ptr<InputSource> source);
  // The recorder sees the fixed state of every frame; it is finished at shutdown.
  void SetRecorder(std::unique_ptr<InputRecorder> recorder);
  // The logical screen (--size): the positions of the sources' events are kept inside it, so
  // no reader meets a point the physics cannot work with. Pushed events are taken as they are.
  void SetScreenSize(Vec2 size) { screenSize_ = size; }
  InputRecorder* Recorder() const { return recorder_.get(); }
  // Queues an event for the next frame (tools and tests feed events this way).
  void Push(const InputEvent& event) { queue_.push_back(event); }

  void BeginFrame(Engine& engine) override;
  void Shutdown(Engine& engine) override;

  int TouchCount() const override { return static_cast<int>(touches_.size()); }
  // An index out of range gives a touch with fingerId -1, phase Canceled, at the origin.
  Touch GetTouch(int index) const override;

  bool GetMouseButtonDown(int button) const override;
  bool GetMouseButton(int button) const override;
  bool GetMouseButtonUp(int button) const override;
  Vec2 MousePosition() const override { return mousePosition_; }

  bool GetKeyUp(Key key) const override { return key == Key::Back && backReleased_; }

  bool InBackground() const override { return background_; }

  void TakePress() override;
  bool TouchTaken(int fingerId) const override { return takenFinger_ && *takenFinger_ == fingerId; }
  bool MouseButtonTaken() const override { return mouseTaken_; }

 private:
  enum class Ending { None, Ended, Canceled };
  struct TouchSlot {
    int fingerId = 0;
    Vec2 position;
    Vec2 frameStart;  // position at the start of the frame, for the frame's movement
    bool began = false;
    Ending ending = Ending::None;
    Touch shown;  // what readers see this frame
  };
  struct ButtonSlot {
    bool held = false;
    bool down = false;
    bool up = false;
  };
  static constexpr int kButtonCount = 3;  // left, right, middle

  void StartFrame();
  // Applies one event; false when it has to wait for the next frame.
  bool Apply(const InputEvent& event);
  void FixTouches();
  TouchSlot* FindTouch(int fingerId);
  ButtonSlot* FindButton(int button);
  const ButtonSlot* FindButton(int button) const;

  std::vector<std::unique_ptr<InputSource>> sources_;
  std::unique_ptr<InputRecorder> recorder_;
  std::vector<InputEvent> queue_;   // events not applied yet, oldest first
  std::vector<TouchSlot> touches_;  // in the order the fingers went down
  std::array<ButtonSlot, kButtonCount> buttons_{};
  Vec2 mousePosition_;
  Vec2 screenSize_{720.0f, 1280.0f};
  bool backReleased_ = false;
  bool background_ = false;
  bool appChanged_ = false;         // the app state changed in this frame
  std::optional<int> takenFinger_;  // the touch the UI took, until it is gone
  bool mouseTaken_ = false;         // the primary button the UI took, until its release is shown
};

}  // namespace ts
