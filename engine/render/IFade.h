#pragma once
// What a screen fade drives: how far the screen is covered. 0 fully visible, 1 fully covered;
// values beyond either end are drawn as that end.
namespace ts {

class IFade {
 public:
  virtual ~IFade() = default;
  virtual float Range() const = 0;
  virtual void SetRange(float) = 0;
};

}  // namespace ts
