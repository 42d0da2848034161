#pragma once
// Assets by path: each kind (sprites, clips, templates...) registers a loader; loaded assets are
// cached, so every user of a path shares one object.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/assets/ContentFiles.h"
#include "engine/core/EngineModule.h"

namespace ts {

// A field value naming an asset: its path and the loaded asset (null for an empty field).
template <class T>
struct Asset {
  std::string path;
  std::shared_ptr<const T> ptr;
  const T* get() const { return ptr.get(); }
  const T* operator->() const { return ptr.get(); }
  explicit operator bool() const { return static_cast<bool>(ptr); }
  bool operator==(const Asset& o) const { return ptr == o.ptr; }
};

class AssetStore : public EngineModule {
 public:
  ModuleOrder Order() const override { return ModuleOrder::Assets; }
  explicit AssetStore(ContentFiles files) : files_(std::move(files)) {}
  const ContentFiles& Files() const { return files_; }

  template <class T>
  using Loader = std::function<std::shared_ptr<const T>(AssetStore&, const std::string& path)>;

  template <class T>
  void RegisterLoader(Loader<T> loader) {
    loaders_[typeid(T)] = [loader](AssetStore& s,
                                   const std::string& p) -> std::shared_ptr<const void> {
      return loader(s, p);
    };
  }
  template <class T>
  bool HasLoader() const {
    return loaders_.count(typeid(T)) > 0;
  }
  // The asset at path, loaded once; null when there is no such asset or no loader for T.
  template <class T>
  std::shared_ptr<const T> Load(const std::string& path) {
    const auto key = std::make_pair(std::type_index(typeid(T)), path);
    if (auto it = cache_.find(key); it != cache_.end()) {
      if (capture_) capture_->push_back(it->second);
      return std::static_pointer_cast<const T>(it->second);
    }
    auto lit = loaders_.find(typeid(T));
    if (lit == loaders_.end()) return nullptr;
    auto asset = lit->second(*this, path);
    if (asset) {
      cache_[key] = asset;
      if (capture_) capture_->push_back(asset);
    }
    return std::static_pointer_cast<const T>(asset);
  }
  template <class T>
  Asset<T> LoadAsset(const std::string& path) {
    return Asset<T>{path, Load<T>(path)};
  }
  void ClearCache() { cache_.clear(); }
  // Forgets every asset that nothing but the cache holds; a later Load reads it again.
  void ReleaseUnused();
  // At the end of a frame in which the loaded scenes differ from those at the last release (the
  // old objects freed by then), what nothing outside the cache holds is released.
  void EndFrame(Engine& engine) override;

  // Work a load leaves for later frames (a picture's pixels, made before it is first drawn): run
  // at the end of frames, oldest first, until a frame has spent kDeferredBudget on it (at least
  // one piece a frame). Work deferred in a frame starts in the next one: the frame that loaded
  // has spent its time loading. A piece that defers more while it runs (a picture's next band)
  // goes on in the same frame. The work must hold nothing the release above should free. Half a
  // millisecond: a stage preloaded behind a fade loads its scenes in the same frames, and a fade
  // of 0.2 s still has room for a stage's pictures.
  static constexpr std::chrono::microseconds kDeferredBudget{500};
  void Defer(std::function<void()> work);
  std::size_t DeferredCount() const { return deferred_.size(); }  // how far the queue has drained
  // Runs deferred work until `budget` is spent, whenever it was deferred; everything when the
  // budget is zero.
  void RunDeferred(std::chrono::nanoseconds budget);

  // Every asset loaded (or found in the cache) while `work` runs, held so that a release at a
  // scene change keeps them.
  using Held = std::vector<std::shared_ptr<const void>>;
  Held Capture(const std::function<void()>& work);
  // The assets of type T among `held` (the cache knows each one's type).
  template <class T>
  std::vector<std::shared_ptr<const T>> HeldOf(const Held& held) const {
    std::vector<std::shared_ptr<const T>> out;
    for (const auto& [key, asset] : cache_)
      if (key.first == std::type_index(typeid(T)) &&
          std::find(held.begin(), held.end(), asset) != held.end())
        out.push_back(std::static_pointer_cast<const T>(asset));
    return out;
  }

 private:
  ContentFiles files_;
  std::map<std::type_index,
           std::function<std::shared_ptr<const void>(AssetStore&, const std::string&)>>
      loaders_;
  std::map<std::pair<std::type_index, std::string>, std::shared_ptr<const void>> cache_;
  std::string sceneNames_;  // the loaded scenes at the last release
  Held* capture_ = nullptr;
  struct Deferred {
    std::function<void()> work;
    std::uint64_t frame;  // the frames ended before it was deferred
  };
  // Runs deferred work deferred before `frame` ends, until `budget` is spent.
  void RunDeferred(std::chrono::nanoseconds budget, std::uint64_t before);
  std::deque<Deferred> deferred_;
  std::uint64_t framesEnded_ = 0;
  bool runningDeferred_ = false;
};

}  // namespace ts
