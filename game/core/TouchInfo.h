#pragma once
// The phase of the game's one pointer; 0 to 4 are the platform's touch phases in the same order.
#include <array>
#include <cstdint>
#include <utility>

#include "engine/assets/Describe.h"

namespace ts::game {

enum class TouchInfo : std::int32_t {
  None = -1,
  Began = 0,
  Moved = 1,
  Stationary = 2,
  Ended = 3,
  Canceled = 4
};

}  // namespace ts::game

template <>
struct ts::EnumNames<ts::game::TouchInfo> {
  using T = ts::game::TouchInfo;
  static constexpr std::array<std::pair<T, const char*>, 6> items{{{T::None, "None"},
                                                                   {T::Began, "Began"},
                                                                   {T::Moved, "Moved"},
                                                                   {T::Stationary, "Stationary"},
                                                                   {T::Ended, "Ended"},
                                                                   {T::Canceled, "Canceled"}}};
};
