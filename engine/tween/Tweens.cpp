#include "engine/tween/Tweens.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/detail/TweenEffects.h"

namespace ts {
namespace {
// Mixed with each shake's id, so that shakes started in the same order shake the same way in
// every run while two objects shaking at once do not move in step.
constexpr std::uint64_t kShakeSeed = 0x5EED5EED0B1A57ull;
}  // namespace

struct Tweens::Entry {
  std::uint64_t id = 0;
  Ref<GameObject> owner;
  std::uint64_t startFrame = 0;  // no time passes for the tween in this frame
  float delay = 0.0f;
  float duration = kDefaultTweenDuration;
  Ease ease = kDefaultTweenEase;
  LoopMode loop = LoopMode::None;
  double clock = 0.0;  // game time the tween has run, delay included, pauses excluded
  bool ended = false;
  std::unique_ptr<TweenEffect> effect;
};

// ---------------------------------------------------------------- handle

TweenHandle& TweenHandle::SetDelay(float seconds) {
  if (auto* e = tweens_ ? tweens_->Find(id_) : nullptr) e->delay = std::max(0.0f, seconds);
  return *this;
}

TweenHandle& TweenHandle::SetEase(Ease ease) {
  if (auto* e = tweens_ ? tweens_->Find(id_) : nullptr) e->ease = ease;
  return *this;
}

TweenHandle& TweenHandle::SetDuration(float seconds) {
  if (auto* e = tweens_ ? tweens_->Find(id_) : nullptr) e->duration = seconds;
  return *this;
}

TweenHandle& TweenHandle::SetLoops(LoopMode mode) {
  if (auto* e = tweens_ ? tweens_->Find(id_) : nullptr) e->loop = mode;
  return *this;
}

void TweenHandle::Kill() {
  if (auto* e = tweens_ ? tweens_->Find(id_) : nullptr) e->ended = true;
}

bool TweenHandle::IsActive() const {
  const auto* e = tweens_ ? tweens_->Find(id_) : nullptr;
  return e && e->owner.Get() != nullptr;
}

// ---------------------------------------------------------------- module

Tweens::Tweens() = default;
Tweens::~Tweens() = default;

Tweens& Tweens::Of(Engine& engine) {
  if (auto* tweens = engine.Module<Tweens>()) return *tweens;
  throw std::logic_error("tweens are not installed: call InstallTweens(engine) at start-up");
}

TweenHandle Tweens::Value(GameObject& owner, float from, float to, float duration,
                          std::function<void(float)> onUpdate) {
  return Start(owner, duration, LoopMode::None,
               std::make_unique<ValueEffect>(from, to, std::move(onUpdate)));
}

TweenHandle Tweens::ShakeLocalPosition(GameObject& owner, Vec2 amplitude, float durationPerShake,
                                       bool endless) {
  const std::uint64_t seed = kShakeSeed ^ nextId_;
  return Start(owner, durationPerShake, endless ? LoopMode::Loop : LoopMode::None,
               std::make_unique<ShakeEffect>(seed, amplitude));
}

TweenHandle Tweens::MoveLocalBy(GameObject& owner, Vec3 offset, float duration, LoopMode mode) {
  return Start(owner, duration, mode, std::make_unique<MoveEffect>(offset));
}

TweenHandle Tweens::Start(GameObject& owner, float duration, LoopMode mode,
                          std::unique_ptr<TweenEffect> effect) {
  auto entry = std::make_unique<Entry>();
  entry->id = nextId_++;
  entry->owner = owner;
  entry->startFrame = owner.GetEngine().FrameCount();
  entry->duration = duration;
  entry->loop = mode;
  entry->effect = std::move(effect);
  const std::uint64_t id = entry->id;
  entries_.push_back(std::move(entry));
  return TweenHandle(this, id);
}

Tweens::Entry* Tweens::Find(std::uint64_t id) const {
  auto it =
      std::lower_bound(entries_.begin(), entries_.end(), id,
                       [](const std::unique_ptr<Entry>& e, std::uint64_t v) { return e->id < v; });
  if (it == entries_.end() || (*it)->id != id || (*it)->ended) return nullptr;
  return it->get();
}

std::size_t Tweens::Count() const {
  return static_cast<std::size_t>(std::count_if(
      entries_.begin(), entries_.end(), [](const auto& e) { return !e->ended && e->owner.Get(); }));
}

void Tweens::LateUpdate(Engine& engine) {
  const std::uint64_t frame = engine.FrameCount();
  const float dt = engine.DeltaTime();
  // Updates may start or kill tweens: only the tweens present now run, and each one is reached
  // through its own heap record, which stays put when the list grows.
  const std::size_t count = entries_.size();
  for (std::size_t i = 0; i < count; ++i) {
    Entry& e = *entries_[i];
    if (e.ended) continue;
    GameObject* owner = e.owner.Get();
    if (!owner) {
      e.ended = true;  // its object is gone, and with it the tween
      continue;
    }
    if (e.startFrame >= frame || !owner->ActiveInHierarchy() || engine.IsFrozen(*owner)) continue;
    e.clock += dt;
    const double sinceStart = e.clock - e.delay;
    if (sinceStart < 0.0) continue;
    const TimelinePoint at = TimelineAt(sinceStart, e.duration, e.loop);
    try {
      e.effect->Apply(*owner, at, ApplyEase(e.ease, at.progress));
    } catch (const std::exception& error) {
      // As a failing task does: reported and ended, and the frame goes on.
      Log::Error(std::string("tween update failed: ") + error.what());
      e.ended = true;
    }
    if (at.finished) e.ended = true;
  }
  std::erase_if(entries_, [](const std::unique_ptr<Entry>& e) { return e->ended; });
}

Tweens& InstallTweens(Engine& engine) {
  if (auto* tweens = engine.Module<Tweens>()) return *tweens;
  return engine.AddModule(std::make_unique<Tweens>());
}

}  // namespace ts
