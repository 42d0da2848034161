#pragma once
// Covers or uncovers the whole screen over a number of seconds, then calls a completion action.
// Fade only works out how far the screen is covered in each frame; the mask drawer (the IFade on
// the same object) turns that number into pixels. It sits on the persistent "FadeCanvas", so a
// fade started before a scene load goes on across it.
#include <functional>

#include "engine/assets/Describe.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Task.h"

namespace ts {
class IFade;
}  // namespace ts

namespace ts::game {

class Fade : public Component {
 public:
  // Authored as the cover at start; afterwards always the last value handed to the drawer.
  float cutoutRange = 0.0f;

  // From uncovered (0) to covered (1) over `time` seconds; `action` runs one frame after the
  // screen is fully covered. Stops any fade running on this Fade first (its action never runs).
  TaskHandle FadeOut(float time, std::function<void()> action = {});
  // From covered (1) to uncovered (0); otherwise as FadeOut.
  TaskHandle FadeIn(float time, std::function<void()> action = {});

  void OnStart() override;
  static void Describe(TypeBuilder<Fade>& t);

 private:
  TaskHandle StartFade(float time, bool covering, std::function<void()> action);
  Task FadeTask(float time, bool covering, std::function<void()> action);
  void Show(float value);
  IFade* Drawer();

  Ref<Component> fade;  // the mask drawer, looked up when first active
};

}  // namespace ts::game
