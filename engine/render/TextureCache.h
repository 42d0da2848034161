#pragma once
// The textures one renderer has made: of sprites (made on first draw, dropped once the sprite is
// gone, or kept as spares for a new sprite of the same size), of text lines (dropped when not
// drawn for a while), of fade covers, and a plain white one for untextured images. Destroy the
// cache before its renderer.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/ItemId.h"
#include "engine/core/Math.h"
#include "engine/render/Font.h"
#include "engine/render/QuadDrawing.h"
#include "engine/render/SdlHandles.h"
#include "engine/render/SpareTextures.h"
#include "engine/render/Sprite.h"

namespace ts {

class TextureCache {
 public:
  explicit TextureCache(SDL_Renderer* renderer);
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  SDL_Renderer* Renderer() const { return renderer_; }

  // `keepPixels`: the caller reads the sprite's pixels again every frame; otherwise they are
  // released once the texture holds them.
  SDL_Texture* ForSprite(const std::shared_ptr<const Sprite>& sprite, bool keepPixels = false);
  // A step of making the sprite's texture ahead of its first draw, for about `pixels` pixels:
  // its pixels first, if they wait (PixelMaking steps), then its rows, a band at a time, so that
  // a full-screen picture spreads over several frames. True once the texture is whole. A texture
  // under way is never drawn: ForSprite finishes it first.
  bool PrepareSprite(const std::shared_ptr<const Sprite>& sprite, bool keepPixels,
                     std::size_t pixels);
  SDL_Texture* White();

  struct TextLine {
    SDL_Texture* texture = nullptr;  // white glyphs; tint with colour modulation
    int width = 0;
    int height = 0;
  };
  TextLine ForText(const std::shared_ptr<const Font>& font, int pixelSize, const std::string& line);

  // The cover of a fade drawer: `color` where the mask's brightness (0..255) is below
  // `coveredLevels`, clear elsewhere. Rewritten only when one of these changes; kept, with the
  // mask's brightness, while the mask lives (a new drawer of the same mask takes an idle one).
  SDL_Texture* ForFadeCover(ItemId owner, const std::shared_ptr<const Sprite>& mask,
                            int coveredLevels, Color color);
  // True when that cover's texture is made; otherwise a step of making it ahead of the drawer's
  // first fade (the mask's brightness, then the texture), and false. A screen-sized texture and
  // the mask's brightness are 2 to 4 ms together, too much for the frame a fade starts in.
  bool PrepareFadeCover(ItemId owner, const std::shared_ptr<const Sprite>& mask);

  // The textures of sprites gone are kept here for new sprites of the same size, which then
  // write their pixels into one (none unless given a budget: a run that draws only its
  // screenshots has no frames to spare the cost of a new texture for). The kept copies of the
  // renderer may take and give back spares too.
  SpareTextures& Spares() { return spares_; }

  // Called after each drawn frame: forgets what is no longer used.
  void EndDraw();

 private:
  struct SpriteEntry {
    std::weak_ptr<const Sprite> sprite;
    TexturePtr texture;
    std::unique_ptr<TextureLook> look;  // the texture's user data, so it stays put
    int rowsMade = 0;                   // of a texture made in bands; its height once whole
  };
  // The entry of a live sprite, or null.
  SpriteEntry* EntryOf(const std::shared_ptr<const Sprite>& sprite);
  // Files `texture` (null when it could not be made) as the sprite's, with the sprite's look.
  SpriteEntry& AddEntry(const std::shared_ptr<const Sprite>& sprite, TexturePtr texture,
                        int rowsMade);
  // Copies up to `rows` more of the sprite's rows into its texture; true once all are in.
  bool UploadRows(SpriteEntry& entry, const Sprite& sprite, int rows, bool keepPixels);
  // The owner's cover entry for `mask`: its own, or an idle one of the same mask taken over.
  struct FadeEntry;
  FadeEntry& CoverEntry(ItemId owner, const std::shared_ptr<const Sprite>& mask);
  static bool HasCover(const FadeEntry& e, const std::shared_ptr<const Sprite>& mask);
  // Gives the entry a texture of `mask`'s size (and the mask's brightness) unless it has one;
  // false when it cannot be made.
  bool MakeCover(FadeEntry& e, const std::shared_ptr<const Sprite>& mask);
  // A spare texture of this size, with the drawing modes of a new one, or null.
  TexturePtr TakeSpare(int width, int height);
  struct TextEntry {
    std::weak_ptr<const Font> font;
    TexturePtr texture;
    int width = 0, height = 0;
    std::uint64_t lastUsed = 0;
  };
  struct FadeEntry {
    std::weak_ptr<const Sprite> mask;
    std::shared_ptr<const std::vector<Uint8>> brightness;  // the mask's own
    int width = 0, height = 0;
    TexturePtr texture;
    int coveredLevels = -1;
    Color color;
    std::uint64_t lastUsed = 0;
  };

  SDL_Renderer* renderer_;
  SDL_ScaleMode scaleMode_ = SDL_ScaleModeLinear;
  std::uint64_t drawCount_ = 0;
  TexturePtr white_;
  TextureLook whiteLook_;
  std::map<const Sprite*, SpriteEntry> sprites_;
  SpareTextures spares_;
  std::map<std::tuple<const Font*, int, std::string>, TextEntry> texts_;
  std::map<std::pair<std::uint32_t, std::uint32_t>, FadeEntry> fades_;
};

}  // namespace ts
