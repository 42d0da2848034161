#pragma once
// The stage result: what happens when the play flow reaches its result phase.
#include <array>
#include <cstdint>
#include <utility>

#include "game/frame/MonoSingleton.h"

namespace ts::game {

class ResultMenuCtrl : public MonoSingleton<ResultMenuCtrl> {
 public:
  enum class RESULT : std::int32_t { NONE = 0, SUCCESS = 1, FAILURE = 2 };

  void Excute();
  RESULT GetResult() const { return result; }
  static void Describe(TypeBuilder<ResultMenuCtrl>& t) { t.State("result", &ResultMenuCtrl::result); }

 private:
  RESULT result = RESULT::NONE;
};

}  // namespace ts::game

template <>
struct ts::EnumNames<ts::game::ResultMenuCtrl::RESULT> {
  using R = ts::game::ResultMenuCtrl::RESULT;
  static constexpr std::array<std::pair<R, const char*>, 3> items{
      {{R::NONE, "NONE"}, {R::SUCCESS, "SUCCESS"}, {R::FAILURE, "FAILURE"}}};
};
