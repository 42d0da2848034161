#pragma once
// The title's start label: blinks through its tap image, its start image and a blank, each for
// changeTime seconds (plus at most one frame), over and over.
#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/assets/Describe.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace ts::game {

class StartButton : public Component {
 public:
  enum class State : std::int32_t { TAP = 0, START = 1, NON = 2 };

  float changeTime = 0.0f;  // seconds per phase, authored

  void OnStart() override;
  void OnFrame() override;
  static void Describe(TypeBuilder<StartButton>& t);

 private:
  void ShowPhase();
  void ShowChild(std::size_t index, bool show);

  State nowState = State::TAP;
  // The label's images: every active UI object below the button, in hierarchy order. Element 0
  // is shown in TAP, element 1 in START.
  std::vector<Ref<GameObject>> children;
  float elapsedTime = 0.0f;
};

}  // namespace ts::game

template <>
struct ts::EnumNames<ts::game::StartButton::State> {
  using S = ts::game::StartButton::State;
  static constexpr std::array<std::pair<S, const char*>, 3> items{
      {{S::TAP, "TAP"}, {S::START, "START"}, {S::NON, "NON"}}};
};
