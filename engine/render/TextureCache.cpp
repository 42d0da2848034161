#include "engine/render/TextureCache.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

namespace ts {
namespace {

// Text lines not drawn for this many frames are let go.
constexpr std::uint64_t kKeepUnusedFrames = 120;

// The pixel format of every texture: the one SDL's blitters are fastest with, and the one the
// offscreen picture uses.
constexpr Uint32 kTextureFormat = Sprite::kPixelFormat;

// Every texture blends and filters alike; the quad drawing switches blending off where it can.
TexturePtr WithDrawingModes(TexturePtr texture, SDL_ScaleMode scaleMode) {
  if (texture) {
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture.get(), scaleMode);
  }
  return texture;
}

TexturePtr MakeTexture(SDL_Renderer* renderer, const SDL_Surface& surface,
                       SDL_ScaleMode scaleMode) {
  SurfacePtr converted;
  const SDL_Surface* source = &surface;
  if (surface.format->format != kTextureFormat) {
    converted.reset(
        SDL_ConvertSurfaceFormat(const_cast<SDL_Surface*>(&surface), kTextureFormat, 0));
    if (!converted) return nullptr;
    source = converted.get();
  }
  return WithDrawingModes(
      TexturePtr(SDL_CreateTextureFromSurface(renderer, const_cast<SDL_Surface*>(source))),
      scaleMode);
}

}  // namespace

TextureCache::TextureCache(SDL_Renderer* renderer) : renderer_(renderer) {
  // Scaled and turned pictures are filtered on every renderer, the software one included (which
  // copies at the sprite's own size untouched and filters only what it scales or turns).
  scaleMode_ = SDL_ScaleModeLinear;
}

TextureCache::SpriteEntry* TextureCache::EntryOf(const std::shared_ptr<const Sprite>& sprite) {
  auto it = sprites_.find(sprite.get());
  // An entry whose sprite died may share the address of a newer one: compare the owner too.
  if (it == sprites_.end() || it->second.sprite.lock() != sprite) return nullptr;
  return &it->second;
}

bool TextureCache::UploadRows(SpriteEntry& entry, const Sprite& sprite, int rows, bool keepPixels) {
  const int height = sprite.PixelHeight();
  if (entry.texture && entry.rowsMade < height) {
    const SDL_Surface& pixels = sprite.Surface();
    const int band = std::min(rows, height - entry.rowsMade);
    const SDL_Rect rect{0, entry.rowsMade, pixels.w, band};
    SDL_UpdateTexture(entry.texture.get(), &rect,
                      static_cast<const Uint8*>(pixels.pixels) +
                          static_cast<std::ptrdiff_t>(entry.rowsMade) * pixels.pitch,
                      pixels.pitch);
    entry.rowsMade += band;
  }
  if (entry.rowsMade < height) return false;
  if (entry.texture && !keepPixels) sprite.ReleasePixels();
  return true;
}

SDL_Texture* TextureCache::ForSprite(const std::shared_ptr<const Sprite>& sprite, bool keepPixels) {
  if (!sprite) return nullptr;
  if (SpriteEntry* entry = EntryOf(sprite)) {
    // One made in bands and not yet whole is finished now.
    if (entry->rowsMade < sprite->PixelHeight())
      UploadRows(*entry, *sprite, sprite->PixelHeight(), keepPixels);
    return entry->texture.get();
  }
  // The sprite's pixels are already in the texture format, edges bled: no conversion here.
  const SDL_Surface& pixels = sprite->Surface();
  TexturePtr texture;
  if (pixels.format->format == kTextureFormat) {
    texture = TakeSpare(pixels.w, pixels.h);
    if (texture && SDL_UpdateTexture(texture.get(), nullptr, pixels.pixels, pixels.pitch) != 0)
      texture.reset();
  }
  if (!texture) texture = MakeTexture(renderer_, pixels, scaleMode_);
  if (texture && !keepPixels) sprite->ReleasePixels();
  return AddEntry(sprite, std::move(texture), sprite->PixelHeight()).texture.get();
}

TextureCache::SpriteEntry& TextureCache::AddEntry(const std::shared_ptr<const Sprite>& sprite,
                                                  TexturePtr texture, int rowsMade) {
  auto look = std::make_unique<TextureLook>(sprite->Look());
  SetTextureLook(texture.get(), look.get());
  return sprites_[sprite.get()] =
             SpriteEntry{sprite, std::move(texture), std::move(look), rowsMade};
}

bool TextureCache::PrepareSprite(const std::shared_ptr<const Sprite>& sprite, bool keepPixels,
                                 std::size_t pixels) {
  if (!sprite) return true;
  SpriteEntry* entry = EntryOf(sprite);
  if (entry && entry->rowsMade >= sprite->PixelHeight()) return true;
  if (!entry) {
    if (!sprite->MakePixelsSome(pixels)) return false;
    // The texture's own pixels are left unset until its rows come: it is not drawn before.
    TexturePtr texture = TakeSpare(sprite->PixelWidth(), sprite->PixelHeight());
    if (!texture)
      texture = WithDrawingModes(
          TexturePtr(SDL_CreateTexture(renderer_, kTextureFormat, SDL_TEXTUREACCESS_STATIC,
                                       sprite->PixelWidth(), sprite->PixelHeight())),
          scaleMode_);
    // A texture that cannot be made has no rows to wait for (it draws nothing, as ForSprite's).
    const int rowsMade = texture ? 0 : sprite->PixelHeight();
    AddEntry(sprite, std::move(texture), rowsMade);
    return rowsMade > 0;  // else the rows come in the next steps
  }
  const int rows = static_cast<int>(
      std::max<std::size_t>(1, pixels / static_cast<std::size_t>(sprite->PixelWidth())));
  return UploadRows(*entry, *sprite, rows, keepPixels);
}

SDL_Texture* TextureCache::White() {
  if (!white_) {
    SurfacePtr pixel(SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_RGBA32));
    if (!pixel) return nullptr;
    SDL_FillRect(pixel.get(), nullptr, SDL_MapRGBA(pixel->format, 255, 255, 255, 255));
    white_ = MakeTexture(renderer_, *pixel, scaleMode_);
    whiteLook_ = LookOfPixels(*pixel);
    SetTextureLook(white_.get(), &whiteLook_);
  }
  return white_.get();
}

TextureCache::TextLine TextureCache::ForText(const std::shared_ptr<const Font>& font, int pixelSize,
                                             const std::string& line) {
  if (!font || line.empty()) return {};
  auto key = std::make_tuple(font.get(), pixelSize, line);
  auto it = texts_.find(key);
  if (it != texts_.end() && it->second.font.lock() != font) {
    texts_.erase(it);
    it = texts_.end();
  }
  if (it == texts_.end()) {
    TTF_Font* face = font->AtSize(pixelSize);
    if (!face) return {};
    SurfacePtr glyphs(TTF_RenderUTF8_Blended(face, line.c_str(), SDL_Color{255, 255, 255, 255}));
    if (!glyphs) return {};
    TextEntry entry{font, MakeTexture(renderer_, *glyphs, scaleMode_), glyphs->w, glyphs->h, 0};
    it = texts_.emplace(std::move(key), std::move(entry)).first;
  }
  it->second.lastUsed = drawCount_;
  return {it->second.texture.get(), it->second.width, it->second.height};
}

TextureCache::FadeEntry& TextureCache::CoverEntry(ItemId owner,
                                                  const std::shared_ptr<const Sprite>& mask) {
  const std::pair<std::uint32_t, std::uint32_t> key{owner.index, owner.generation};
  FadeEntry& e = fades_[key];
  if (!HasCover(e, mask)) {
    // An idle cover of the same mask (a fade gone with its scene) is taken over as it is.
    for (auto it = fades_.begin(); it != fades_.end(); ++it)
      if (it->first != key && it->second.lastUsed < drawCount_ && it->second.texture &&
          it->second.mask.lock() == mask) {
        e = std::move(it->second);
        fades_.erase(it);
        break;
      }
  }
  return e;
}

bool TextureCache::HasCover(const FadeEntry& e, const std::shared_ptr<const Sprite>& mask) {
  return e.texture && e.mask.lock() == mask;
}

bool TextureCache::MakeCover(FadeEntry& e, const std::shared_ptr<const Sprite>& mask) {
  if (HasCover(e, mask)) return true;
  // Only the mask's brightness is kept; its pixels are not needed (nor made, for a picture
  // file), and any made before are let go.
  e.mask = mask;
  e.brightness = mask->Brightness();
  e.width = mask->PixelWidth();
  e.height = mask->PixelHeight();
  mask->ReleasePixels();
  e.texture.reset(
      SDL_CreateTexture(renderer_, kTextureFormat, SDL_TEXTUREACCESS_STREAMING, e.width, e.height));
  if (!e.texture) return false;
  SDL_SetTextureBlendMode(e.texture.get(), SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(e.texture.get(), scaleMode_);
  e.coveredLevels = -1;
  return true;
}

bool TextureCache::PrepareFadeCover(ItemId owner, const std::shared_ptr<const Sprite>& mask) {
  if (!mask) return true;
  FadeEntry& e = CoverEntry(owner, mask);
  if (HasCover(e, mask)) return true;
  if (!mask->HasBrightness())
    (void)mask->Brightness();  // the texture in the next step
  else if (!MakeCover(e, mask))
    return true;  // it cannot be made: nothing to wait for
  return false;
}

SDL_Texture* TextureCache::ForFadeCover(ItemId owner, const std::shared_ptr<const Sprite>& mask,
                                        int coveredLevels, Color color) {
  if (!mask) return nullptr;
  FadeEntry& e = CoverEntry(owner, mask);
  e.lastUsed = drawCount_;
  if (!MakeCover(e, mask)) return nullptr;
  if (e.coveredLevels != coveredLevels || !(e.color == color)) {
    const Uint32 rgb =
        Uint32(ColorByte(color.r)) << 16 | Uint32(ColorByte(color.g)) << 8 | ColorByte(color.b);
    const Uint32 covered = rgb | Uint32(ColorByte(color.a)) << 24;
    // Written straight into the texture: a full-screen cover is too big to keep twice.
    void* locked = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(e.texture.get(), nullptr, &locked, &pitch) != 0) return nullptr;
    const Uint8* level = e.brightness->data();
    for (int y = 0; y < e.height; ++y) {
      auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(locked) +
                                            static_cast<std::ptrdiff_t>(y) * pitch);
      for (int x = 0; x < e.width; ++x) row[x] = *level++ < coveredLevels ? covered : rgb;
    }
    SDL_UnlockTexture(e.texture.get());
    e.coveredLevels = coveredLevels;
    e.color = color;
  }
  return e.texture.get();
}

TexturePtr TextureCache::TakeSpare(int width, int height) {
  TexturePtr texture = spares_.Take(width, height);
  if (!texture) return nullptr;
  SDL_SetTextureColorMod(texture.get(), 255, 255, 255);
  SDL_SetTextureAlphaMod(texture.get(), 255);
  return WithDrawingModes(std::move(texture), scaleMode_);
}

void TextureCache::EndDraw() {
  ++drawCount_;
  for (auto it = sprites_.begin(); it != sprites_.end();) {
    if (!it->second.sprite.expired()) {
      ++it;
      continue;
    }
    // Its look goes with the entry: kept copies of it see no look and take it for none.
    spares_.Keep(std::move(it->second.texture));
    it = sprites_.erase(it);
  }
  std::erase_if(texts_, [this](const auto& kv) {
    return kv.second.font.expired() || kv.second.lastUsed + kKeepUnusedFrames < drawCount_;
  });
  // A fade's cover stays while its mask lives: the next fade then neither reads the mask's
  // brightness again nor makes a screen-sized texture (together 5 to 10 ms on a slow renderer).
  std::erase_if(fades_, [](const auto& kv) { return kv.second.mask.expired(); });
}

}  // namespace ts
