#pragma once
// The bookkeeping of copies of textures kept between frames for SDL's software renderer (turned
// and scaled copies): a copy is made only for a draw seen alike in a few frames running, kept
// within a count and a byte budget (the least recently drawn go first), and let go once not drawn
// for a while or once its texture is gone.
#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <utility>

#include "engine/render/SdlHandles.h"
#include "engine/render/SpareTextures.h"

namespace ts {

// The bytes of a screen of the renderer's output, which the copies' budgets follow.
inline std::size_t ScreenBytesOf(SDL_Renderer* renderer) {
  int w = 0, h = 0;
  if (!renderer || SDL_GetRendererOutputSize(renderer, &w, &h) != 0) return 0;
  return static_cast<std::size_t>(w > 0 ? w : 0) * static_cast<std::size_t>(h > 0 ? h : 0) * 4;
}

struct KeptCopy {
  std::weak_ptr<const void> life;  // the texture's look's: expires when the texture goes
  TexturePtr texture;              // null when the copy shows nothing
  SDL_Rect placement{};            // where it goes, from a point of the draw the owner knows
  std::size_t bytes = 0;
  std::uint64_t lastUsed = 0;
};

template <class Key>
class KeptCopies {
 public:
  // `framesRunning`: how many frames running a draw is seen alike before its copy is made (2 at
  // least: a draw seen once is likely changing).
  KeptCopies(std::size_t maxBytes, std::size_t maxCopies, std::uint64_t keepUnusedFrames,
             int framesRunning = 2)
      : maxBytes_(maxBytes),
        maxCopies_(maxCopies),
        keepUnusedFrames_(keepUnusedFrames),
        framesRunning_(framesRunning < 2 ? 2 : framesRunning) {}

  // Where the textures of copies let go go (a pool of spares), instead of being destroyed.
  void GiveTexturesTo(SpareTextures* spares) { spares_ = spares; }

  // The copy for `key` of a texture whose look carries `life`: the kept one, or one made now by
  // `make(KeptCopy&)` (false when it cannot) if the key was also drawn in the frames before. Null
  // when there is none (yet): the caller draws it the usual way.
  template <class Make>
  KeptCopy* Find(const Key& key, const std::shared_ptr<const void>& life, Make&& make) {
    auto it = copies_.find(key);
    if (it != copies_.end() && it->second.life.lock() != life) {
      // Another texture now lives at the address of a released one.
      LetGo(it->second);
      copies_.erase(it);
      it = copies_.end();
    }
    if (it == copies_.end()) {
      // A draw seen once is likely changing: only a run of frames pays for a copy.
      Seen& seen = seen_[key];
      seen.run = seen.lastFrame + 1 == frame_ ? seen.run + 1 : 1;
      seen.lastFrame = frame_;
      if (seen.run < framesRunning_) return nullptr;
      KeptCopy copy;
      if (!make(copy)) return nullptr;
      copy.life = life;
      bytes_ += copy.bytes;
      it = copies_.emplace(key, std::move(copy)).first;
      seen_.erase(key);
    }
    it->second.lastUsed = frame_;
    return &it->second;
  }

  // Lets go of the least recently drawn copies until `bytes` more fit; copies drawn in this frame
  // stay. False when they do not fit even so.
  bool MakeRoom(std::size_t bytes) {
    if (bytes > maxBytes_) return false;
    while (copies_.size() >= maxCopies_ || bytes_ + bytes > maxBytes_) {
      auto oldest = copies_.end();
      for (auto it = copies_.begin(); it != copies_.end(); ++it)
        if (oldest == copies_.end() || it->second.lastUsed < oldest->second.lastUsed) oldest = it;
      if (oldest == copies_.end() || oldest->second.lastUsed == frame_) return false;
      LetGo(oldest->second);
      copies_.erase(oldest);
    }
    return true;
  }

  // Called after each drawn frame.
  void EndDraw() {
    for (auto it = copies_.begin(); it != copies_.end();) {
      if (!it->second.life.expired() && it->second.lastUsed + keepUnusedFrames_ >= frame_) {
        ++it;
        continue;
      }
      LetGo(it->second);
      it = copies_.erase(it);
    }
    std::erase_if(seen_, [this](const auto& kv) { return kv.second.lastFrame < frame_; });
    ++frame_;
  }

  std::size_t Count() const { return copies_.size(); }
  std::size_t Bytes() const { return bytes_; }
  std::size_t MaxBytes() const { return maxBytes_; }

 private:
  void LetGo(KeptCopy& copy) {
    bytes_ -= copy.bytes;
    if (spares_) spares_->Keep(std::move(copy.texture));
  }

  std::size_t maxBytes_, maxCopies_;
  std::uint64_t keepUnusedFrames_;
  int framesRunning_;
  std::uint64_t frame_ = 1;
  std::size_t bytes_ = 0;
  std::map<Key, KeptCopy> copies_;
  struct Seen {
    std::uint64_t lastFrame = 0;  // the frame it was last drawn in
    int run = 0;                  // frames running it was drawn in, up to that one
  };
  std::map<Key, Seen> seen_;  // missed keys
  SpareTextures* spares_ = nullptr;
};

}  // namespace ts
