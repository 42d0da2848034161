#pragma once
// Tweens: values, moves and shakes that play out over game time, updated once per frame in the
// frame's tween slot (after the delayed calls), with the frame's time step.
//
//   Tweens::Of(engine).Value(gauge, fill, 0.0f, 0.3f, [this](float v) { SetFill(v); });
//   Tweens::Of(engine).MoveLocalBy(cloud, {1, 0, 0}).SetDelay(0.5f).SetLoops(LoopMode::PingPong);
//   Tweens::Of(engine).ShakeLocalPosition(block, {0.01f, 0.01f}, 0.3f);
//
// Every tween belongs to an object. It ends with that object (nothing is called once the object
// is destroyed) and pauses while the object is inactive or frozen by a paused game time
// (Engine::SetGameTimePaused), going on where it stopped when the object runs again. Tweens on one
// object run side by side; none stops another.
//
// Timing: a tween's clock starts with the frame after the one that started it (as tasks do), so a
// tween started at game time T with delay d and duration D ends in the first frame whose game
// time reaches T + d + D. Defaults: duration 1 s, easing Ease::OutExpo, no delay, no looping.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/EngineModule.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Timeline.h"

namespace ts {

class Engine;
class GameObject;
class TweenEffect;
class Tweens;

inline constexpr float kDefaultTweenDuration = 1.0f;
inline constexpr Ease kDefaultTweenEase = Ease::OutExpo;

// A started tween. Set its options right after starting it (they shape the whole timeline), or
// kill it. Calls on a tween that has ended do nothing. Valid while the engine lives.
class TweenHandle {
 public:
  TweenHandle() = default;
  TweenHandle& SetDelay(float seconds);
  TweenHandle& SetEase(Ease ease);
  TweenHandle& SetDuration(float seconds);  // for a shake: the length of each shake
  TweenHandle& SetLoops(LoopMode mode);     // Loop and PingPong repeat without end
  // Ends the tween where it stands, without a further update.
  void Kill();
  // Not ended: waiting out its delay, running, or paused with its object.
  bool IsActive() const;

 private:
  friend class Tweens;
  TweenHandle(Tweens* tweens, std::uint64_t id) : tweens_(tweens), id_(id) {}
  Tweens* tweens_ = nullptr;
  std::uint64_t id_ = 0;
};

class Tweens : public EngineModule {
 public:
  ModuleOrder Order() const override { return ModuleOrder::Tweens; }
  Tweens();
  ~Tweens() override;
  Tweens(const Tweens&) = delete;
  Tweens& operator=(const Tweens&) = delete;

  // The engine's tweens; throws std::logic_error when InstallTweens was not called.
  static Tweens& Of(Engine& engine);

  // Calls onUpdate with the value from `from` to `to` at every update; the last update of a
  // tween that runs once delivers exactly `to`.
  TweenHandle Value(GameObject& owner, float from, float to, float duration,
                    std::function<void(float)> onUpdate);
  // Shakes the local position around where it stands, by up to `amplitude` on each axis; each
  // shake lasts durationPerShake and ends back at its start; endless shakes follow one another
  // without a pause. The path is deterministic: a run repeats it exactly.
  TweenHandle ShakeLocalPosition(GameObject& owner, Vec2 amplitude, float durationPerShake,
                                 bool endless = true);
  // Moves the local position by `offset`: once (None), again from the start each time it
  // ends (Loop), or forward and back (PingPong).
  TweenHandle MoveLocalBy(GameObject& owner, Vec3 offset, float duration = kDefaultTweenDuration,
                          LoopMode mode = LoopMode::None);

  // Tweens that have not ended (paused ones included).
  std::size_t Count() const;

  void LateUpdate(Engine& engine) override;

 private:
  friend class TweenHandle;
  struct Entry;
  TweenHandle Start(GameObject& owner, float duration, LoopMode mode,
                    std::unique_ptr<TweenEffect> effect);
  Entry* Find(std::uint64_t id) const;

  std::vector<std::unique_ptr<Entry>> entries_;  // in start order, so ids ascend
  std::uint64_t nextId_ = 1;
};

// Adds the tween module to the engine (once; a second call returns the first module).
Tweens& InstallTweens(Engine& engine);

}  // namespace ts
