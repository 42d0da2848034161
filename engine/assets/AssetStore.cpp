#include "engine/assets/AssetStore.h"

#include <utility>

#include "engine/core/Engine.h"

namespace ts {

// Captures nest: each call points capture_ at its own list and restores the outer one even when
// work throws, so Load never appends to a dead local.
AssetStore::Held AssetStore::Capture(const std::function<void()>& work) {
  Held held;
  Held* outer = capture_;
  capture_ = &held;
  try {
    work();
  } catch (...) {
    capture_ = outer;
    throw;
  }
  capture_ = outer;
  return held;
}

void AssetStore::ReleaseUnused() {
  std::erase_if(cache_, [](const auto& kv) { return kv.second.use_count() == 1; });
}

void AssetStore::Defer(std::function<void()> work) {
  // What a running piece defers is that piece going on: it counts as deferred before this frame.
  const std::uint64_t frame =
      runningDeferred_ && framesEnded_ > 0 ? framesEnded_ - 1 : framesEnded_;
  deferred_.push_back({std::move(work), frame});
}

void AssetStore::RunDeferred(std::chrono::nanoseconds budget) {
  RunDeferred(budget, UINT64_MAX);
}

void AssetStore::RunDeferred(std::chrono::nanoseconds budget, std::uint64_t before) {
  const auto start = std::chrono::steady_clock::now();
  struct Running {  // also when a piece throws
    bool& on;
    explicit Running(bool& flag) : on(flag) { on = true; }
    ~Running() { on = false; }
  } running(runningDeferred_);
  while (!deferred_.empty() && deferred_.front().frame < before) {
    // Taken off first: a piece that throws is not run again.
    std::function<void()> work = std::move(deferred_.front().work);
    deferred_.pop_front();
    work();
    if (budget.count() > 0 && std::chrono::steady_clock::now() - start >= budget) break;
  }
}

void AssetStore::EndFrame(Engine& engine) {
  std::string names;
  for (int i = 0; i < engine.SceneCount(); ++i)
    if (const Scene* scene = engine.SceneAt(i)) names += scene->name + '\n';
  if (names != sceneNames_) {
    sceneNames_ = std::move(names);
    ReleaseUnused();
  }
  RunDeferred(kDeferredBudget, framesEnded_);
  ++framesEnded_;
}

}  // namespace ts
