#pragma once
// What the back key reads of the stage result: whether the outcome has been decided. The result
// controller implements it, so the back key (scenes/) does not depend on the result code
// (frame/), which itself stands on the back key to enable it once the advert is over.

namespace ts::game {

class StageResultView {
 public:
  virtual bool IsResult() const = 0;

 protected:
  ~StageResultView() = default;
};

}  // namespace ts::game
