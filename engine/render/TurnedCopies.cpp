#include "engine/render/TurnedCopies.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "engine/core/StdCompat.h"
#include "engine/render/QuadDrawing.h"

namespace ts {
namespace {

constexpr Uint32 kFormat = SDL_PIXELFORMAT_ARGB8888;

// What a turned copy changes of the renderer and the texture, put back when it is made.
class SavedState {
 public:
  SavedState(SDL_Renderer* renderer, SDL_Texture* texture)
      : renderer_(renderer), texture_(texture), target_(SDL_GetRenderTarget(renderer)) {
    SDL_GetRenderDrawColor(renderer, &r_, &g_, &b_, &a_);
    SDL_GetRenderDrawBlendMode(renderer, &drawBlend_);
    SDL_GetTextureColorMod(texture, &tr_, &tg_, &tb_);
    SDL_GetTextureAlphaMod(texture, &ta_);
    SDL_GetTextureBlendMode(texture, &textureBlend_);
  }
  ~SavedState() {
    SDL_SetRenderTarget(renderer_, target_);
    SDL_SetRenderDrawColor(renderer_, r_, g_, b_, a_);
    SDL_SetRenderDrawBlendMode(renderer_, drawBlend_);
    SDL_SetTextureColorMod(texture_, tr_, tg_, tb_);
    SDL_SetTextureAlphaMod(texture_, ta_);
    SDL_SetTextureBlendMode(texture_, textureBlend_);
  }
  SavedState(const SavedState&) = delete;
  SavedState& operator=(const SavedState&) = delete;

 private:
  SDL_Renderer* renderer_;
  SDL_Texture* texture_;
  SDL_Texture* target_;
  Uint8 r_ = 0, g_ = 0, b_ = 0, a_ = 0, tr_ = 255, tg_ = 255, tb_ = 255, ta_ = 255;
  SDL_BlendMode drawBlend_ = SDL_BLENDMODE_NONE, textureBlend_ = SDL_BLENDMODE_BLEND;
};

// Room for a turned w x h rectangle around the unturned one, on every side.
int MarginAround(int w, int h) {
  const int diagonal = static_cast<int>(std::ceil(std::hypot(static_cast<double>(w), h)));
  return (diagonal - std::min(w, h)) / 2 + 2;
}

}  // namespace

TurnedCopies::TurnedCopies(SDL_Renderer* renderer) : renderer_(renderer) {}

bool TurnedCopies::Helps(SDL_Renderer* renderer) {
  SDL_RendererInfo info{};
  if (!renderer || SDL_GetRendererInfo(renderer, &info) != 0) return false;
  if (!(info.flags & SDL_RENDERER_SOFTWARE) || !(info.flags & SDL_RENDERER_TARGETTEXTURE))
    return false;
  float sx = 1.0f, sy = 1.0f;
  SDL_RenderGetScale(renderer, &sx, &sy);
  int lw = 0, lh = 0;
  SDL_RenderGetLogicalSize(renderer, &lw, &lh);
  return sx == 1.0f && sy == 1.0f && lw == 0 && lh == 0;
}

bool TurnedCopies::Draw(SDL_Texture* texture, const SDL_Rect& source, const SDL_FRect& dest,
                        double degrees, SDL_RendererFlip flip) {
  const TextureLook* look = texture ? TextureLookOf(texture) : nullptr;
  if (!look || !look->life) return false;
  const Key key{texture,
                source.x,
                source.y,
                source.w,
                source.h,
                BitCast<std::uint32_t>(dest.w),
                BitCast<std::uint32_t>(dest.h),
                BitCast<std::uint64_t>(degrees),
                static_cast<int>(flip)};
  auto it = copies_.find(key);
  if (it != copies_.end() && it->second.life.lock() != look->life) {
    // Another texture now lives at the address of a released one.
    bytes_ -= it->second.bytes;
    copies_.erase(it);
    it = copies_.end();
  }
  if (it == copies_.end()) {
    // A picture seen once at an angle is likely moving: only the second frame running pays for a
    // kept copy.
    auto seen = seen_.find(key);
    const bool again = seen != seen_.end() && seen->second + 1 == frame_;
    seen_[key] = frame_;
    if (!again) return false;
    Copy copy;
    if (!Make(texture, source, dest, degrees, flip, copy)) return false;
    copy.life = look->life;
    bytes_ += copy.bytes;
    it = copies_.emplace(key, std::move(copy)).first;
    seen_.erase(key);
  }
  Copy& copy = it->second;
  copy.lastUsed = frame_;
  if (!copy.texture) return true;
  Uint8 r = 255, g = 255, b = 255, a = 255;
  SDL_GetTextureColorMod(texture, &r, &g, &b);
  SDL_GetTextureAlphaMod(texture, &a);
  SDL_SetTextureColorMod(copy.texture.get(), r, g, b);
  SDL_SetTextureAlphaMod(copy.texture.get(), a);
  // The renderer places its turned copy from the destination's corner cut to whole pixels.
  const SDL_Rect at{static_cast<int>(dest.x) + copy.placement.x,
                    static_cast<int>(dest.y) + copy.placement.y, copy.placement.w,
                    copy.placement.h};
  SDL_RenderCopy(renderer_, copy.texture.get(), nullptr, &at);
  return true;
}

bool TurnedCopies::Make(SDL_Texture* texture, const SDL_Rect& source, const SDL_FRect& dest,
                        double degrees, SDL_RendererFlip flip, Copy& out) {
  const int w = static_cast<int>(dest.w), h = static_cast<int>(dest.h);
  if (w <= 0 || h <= 0) return false;
  const int margin = MarginAround(w, h);
  const int cw = w + 2 * margin, ch = h + 2 * margin;
  if (cw > kMaxSide || ch > kMaxSide) return false;
  const std::size_t pixels = static_cast<std::size_t>(cw) * static_cast<std::size_t>(ch);
  if (pixels * 4 > kMaxBytes || !MakeRoom(pixels * 4)) return false;

  TexturePtr canvas(SDL_CreateTexture(renderer_, kFormat, SDL_TEXTUREACCESS_TARGET, cw, ch));
  if (!canvas) return false;
  std::vector<Uint32> colours(pixels), alphas(pixels);
  {
    SavedState saved(renderer_, texture);
    if (SDL_SetRenderTarget(renderer_, canvas.get()) != 0) return false;
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    // The renderer's own turned copy, drawn at a whole-pixel corner as it would be on screen. Its
    // colours come out exactly when multiplied onto white, its alpha when blended onto clear.
    const SDL_FRect at{static_cast<float>(margin), static_cast<float>(margin), dest.w, dest.h};
    const auto pass = [&](Uint8 under, SDL_BlendMode mode, std::vector<Uint32>& into) {
      SDL_SetRenderDrawColor(renderer_, under, under, under, 0);
      SDL_RenderClear(renderer_);
      SDL_SetTextureBlendMode(texture, mode);
      return SDL_RenderCopyExF(renderer_, texture, &source, &at, degrees, nullptr, flip) == 0 &&
             SDL_RenderReadPixels(renderer_, nullptr, kFormat, into.data(), cw * 4) == 0;
    };
    if (!pass(255, SDL_BLENDMODE_MOD, colours) || !pass(0, SDL_BLENDMODE_BLEND, alphas))
      return false;
  }

  // Keep only the part that shows: clear pixels change nothing they are blended onto.
  int left = cw, top = ch, right = -1, bottom = -1;
  for (int y = 0; y < ch; ++y)
    for (int x = 0; x < cw; ++x) {
      const std::size_t i =
          static_cast<std::size_t>(y) * static_cast<std::size_t>(cw) + static_cast<std::size_t>(x);
      colours[i] = (alphas[i] & 0xFF000000u) | (colours[i] & 0x00FFFFFFu);
      if (!(colours[i] >> 24)) continue;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  if (right < 0) return true;  // nothing shows
  const int kw = right - left + 1, kh = bottom - top + 1;
  TexturePtr kept(SDL_CreateTexture(renderer_, kFormat, SDL_TEXTUREACCESS_STATIC, kw, kh));
  if (!kept) return false;
  const std::size_t first =
      static_cast<std::size_t>(top) * static_cast<std::size_t>(cw) + static_cast<std::size_t>(left);
  if (SDL_UpdateTexture(kept.get(), nullptr, &colours[first], cw * 4) != 0) return false;
  SDL_SetTextureBlendMode(kept.get(), SDL_BLENDMODE_BLEND);
  out.texture = std::move(kept);
  out.placement = {left - margin, top - margin, kw, kh};
  out.bytes = static_cast<std::size_t>(kw) * static_cast<std::size_t>(kh) * 4;
  return true;
}

bool TurnedCopies::MakeRoom(std::size_t bytes) {
  // Least recently drawn copies go first; copies drawn in this frame stay.
  while (copies_.size() >= kMaxCopies || bytes_ + bytes > kMaxBytes) {
    auto oldest = copies_.end();
    for (auto it = copies_.begin(); it != copies_.end(); ++it)
      if (oldest == copies_.end() || it->second.lastUsed < oldest->second.lastUsed) oldest = it;
    if (oldest == copies_.end() || oldest->second.lastUsed == frame_) return false;
    bytes_ -= oldest->second.bytes;
    copies_.erase(oldest);
  }
  return true;
}

void TurnedCopies::EndDraw() {
  std::erase_if(copies_, [this](const auto& kv) {
    const bool gone = kv.second.life.expired() || kv.second.lastUsed + kKeepUnusedFrames < frame_;
    if (gone) bytes_ -= kv.second.bytes;
    return gone;
  });
  std::erase_if(seen_, [this](const auto& kv) { return kv.second < frame_; });
  ++frame_;
}

}  // namespace ts
