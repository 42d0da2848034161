#pragma once
// Input from SDL events in a window: fingers become touches, the left mouse button becomes mouse
// button 0 and also the touch of finger 0 (so touch mode plays with a mouse), Escape and the
// Android back button become the back key, and a quit request asks the engine to quit.
//
// Mouse coordinates are taken as logical screen pixels (the renderer's logical size scales
// them); finger coordinates are SDL's normalized ones times the logical size. SDL's own
// touch-to-mouse and mouse-to-touch events are switched off so nothing counts twice.
#include <SDL_events.h>

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "engine/input/InputSource.h"

namespace ts {

class SdlEventSource final : public InputSource {
 public:
  using EventHandler = std::function<void(const SDL_Event&)>;
  using Gate = std::function<bool()>;

  // screenSize scales finger positions when no window or renderer tells the logical size.
  explicit SdlEventSource(Vec2 screenSize = {720, 1280});
  ~SdlEventSource() override;
  SdlEventSource(const SdlEventSource&) = delete;
  SdlEventSource& operator=(const SdlEventSource&) = delete;

  // Every event that is not pointer or back-key input (window events, other keys, quit) goes
  // here, so the host and the drawing layer still see them.
  void SetOtherEventHandler(EventHandler handler) { otherEvents_ = std::move(handler); }
  // While the gate says false, the window's pointer and key input is dropped (a script plays).
  void SetLiveInputGate(Gate gate) { gate_ = std::move(gate); }

  // Polls every pending SDL event.
  void Collect(Engine& engine, std::vector<InputEvent>& out) override;
  // Handles one SDL event.
  void Translate(Engine& engine, const SDL_Event& event, std::vector<InputEvent>& out);

 private:
  struct FingerKey {
    std::int64_t touchId;
    std::int64_t fingerId;
    bool operator==(const FingerKey&) const = default;
  };
  bool TranslateInput(const SDL_Event& event, std::vector<InputEvent>& out);
  void CancelEverything(std::vector<InputEvent>& out);
  // The touch finger id of an SDL finger: the smallest free one from 1 (0 is the mouse's).
  int AddFinger(FingerKey key);
  const int* FindFinger(FingerKey key) const;
  void RemoveFinger(FingerKey key);
  Vec2 FingerPosition(std::uint32_t windowId, float nx, float ny) const;

  Vec2 screenSize_;
  EventHandler otherEvents_;
  Gate gate_;
  std::vector<std::pair<FingerKey, int>> fingers_;
  Vec2 mousePosition_;
  bool leftHeld_ = false;
  bool ownsEventSubsystem_ = false;
};

}  // namespace ts
