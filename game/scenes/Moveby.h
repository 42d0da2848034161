#pragma once
// Moves its object by (x, y) in local units, in the tween library's default second with its
// default easing, after `delay` seconds: once, again and again from the start, or back and forth.
#include <array>
#include <cstdint>
#include <utility>

#include "engine/assets/Describe.h"
#include "engine/core/Component.h"

namespace ts::game {

class Moveby : public Component {
 public:
  enum class LoopType : std::int32_t { none = 0, loop = 1, pingPong = 2 };

  float x = 0.0f;
  float y = 0.0f;
  float delay = 0.0f;  // seconds before the move starts
  LoopType loopType = LoopType::none;

  void OnStart() override;
  static void Describe(TypeBuilder<Moveby>& t);
};

}  // namespace ts::game

template <>
struct ts::EnumNames<ts::game::Moveby::LoopType> {
  using L = ts::game::Moveby::LoopType;
  static constexpr std::array<std::pair<L, const char*>, 3> items{
      {{L::none, "none"}, {L::loop, "loop"}, {L::pingPong, "pingPong"}}};
};
