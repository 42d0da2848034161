/*
 * Defines the stage's phases as numbers, the step from one to the next, and the table of their
 * names.
 */
#pragma once
// The play phases of a stage, compared by their numeric order.
#include <array>
#include <cstdint>
#include <utility>

#include "engine/assets/Describe.h"

namespace ts::game {

class PlayFlow {
 public:
  // Keep the values consecutive: Next only adds one, so PLAY (4) leads to RESULT (5), and a gap
  // would yield a value without a name.
  enum class STATE : std::int32_t {
    NONE = 0,
    LOAD = 1,
    PRE_INIT = 2,
    INIT = 3,
    PLAY = 4,
    RESULT = 5,
    UNLOAD = 6
  };
};

// There is no upper bound: Next(UNLOAD) is 7, which is no phase, so a caller must stop at UNLOAD.
inline PlayFlow::STATE Next(PlayFlow::STATE s) {
  return static_cast<PlayFlow::STATE>(static_cast<std::int32_t>(s) + 1);
}

}  // namespace ts::game

template <>
struct ts::EnumNames<ts::game::PlayFlow::STATE> {
  using S = ts::game::PlayFlow::STATE;
  // A new phase needs a pair here and a larger array size; a size above the number of pairs would
  // leave entries with a null name.
  static constexpr std::array<std::pair<S, const char*>, 7> items{{{S::NONE, "NONE"},
                                                                   {S::LOAD, "LOAD"},
                                                                   {S::PRE_INIT, "PRE_INIT"},
                                                                   {S::INIT, "INIT"},
                                                                   {S::PLAY, "PLAY"},
                                                                   {S::RESULT, "RESULT"},
                                                                   {S::UNLOAD, "UNLOAD"}}};
};
