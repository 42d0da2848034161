/*
 * Releases cached assets that nothing else holds and spreads leftover loading work over frames.
 * EndFrame drives both, first comparing the loaded scenes' names and then spending one budget on
 * deferred work.
 */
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

void AssetStore::RunDeferred(std::chrono::nanoseconds budget) {
  const auto start = std::chrono::steady_clock::now();
  while (!deferred_.empty()) {
    // Taken off first: a piece that throws is not run again.
    std::function<void()> work = std::move(deferred_.front());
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
  RunDeferred(kDeferredBudget);
}

}  // namespace ts
