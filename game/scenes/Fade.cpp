#include "game/scenes/Fade.h"

#include <utility>

#include "engine/assets/Registry.h"
#include "engine/core/Engine.h"
#include "engine/render/IFade.h"

namespace ts::game {

void Fade::Describe(TypeBuilder<Fade>& t) {
  t.Field("cutoutRange", &Fade::cutoutRange).State("fade", &Fade::fade);
}

void Fade::OnStart() {
  // Transitions run from a paused game too (the pause window's retry).
  Object().SetKeepsTimeWhilePaused(true);
  Drawer();
  Show(cutoutRange);
}

IFade* Fade::Drawer() {
  // Also looked up on use, so a fade asked for before the first frame still reaches the drawer.
  if (!fade)
    for (auto& c : Object().Components())
      if (!c->IsDestroyed() && dynamic_cast<IFade*>(c.get())) {
        fade = c.get();
        break;
      }
  return fade ? dynamic_cast<IFade*>(fade.Get()) : nullptr;
}

void Fade::Show(float value) {
  cutoutRange = value;
  // Without a drawer nothing is seen, but the fade still runs to its end and calls its action, so
  // a transition waiting on it completes.
  if (IFade* drawer = Drawer()) drawer->SetRange(value);
}

TaskHandle Fade::FadeOut(float time, std::function<void()> action) {
  return StartFade(time, true, std::move(action));
}

TaskHandle Fade::FadeIn(float time, std::function<void()> action) {
  return StartFade(time, false, std::move(action));
}

TaskHandle Fade::StartFade(float time, bool covering, std::function<void()> action) {
  // One fade at a time: the one cut off never calls its action.
  StopAllTasks();
  return StartTask(FadeTask(time, covering, std::move(action)));
}

Task Fade::FadeTask(float time, bool covering, std::function<void()> action) {
  const float endValue = covering ? 1.0f : 0.0f;
  // A fade of no length (no caller asks for one) lands on its end value at once.
  float elapsed = 0.0f;
  while (time > 0.0f && elapsed <= time) {
    // Not limited: the step in which elapsed passes `time` goes just beyond the end for a frame.
    elapsed += GetEngine().DeltaTime();
    const float share = elapsed / time;
    Show(covering ? share : 1.0f - share);
    co_await NextFrame{};
  }
  Show(endValue);
  co_await NextFrame{};
  if (action) action();
}

}  // namespace ts::game
