#pragma once
// A picture with a pivot and a pixels-per-unit ratio. Sprites load headless: a sprite keeps its
// pixels in memory, converted once into the form textures are made from (ARGB8888, the colour of
// each visible edge bled into its clear neighbours so that filtering does not darken it), and
// each renderer makes its own texture of them when it first draws it (see TextureCache).
//
// Asset path P reads the content file "P.pix" (the game's own picture file, PictureCodec.h) or,
// when there is none, "P.png", and, when present, the sidecar "P.sprite.json":
//   {"ppu": 100, "pivot": [px, py], "ahead": true}
// pivot as fractions of width and height, origin bottom-left; "ahead": false makes a picture
// file's pixels only when the sprite is first drawn, not in the frames after its load (big
// pictures seldom shown, which need not sit in memory until then). Without a sidecar: 100 pixels
// per unit, pivot at the centre, made ahead. A loader registered with PixelsMade::WhenDrawn (a
// headless run's) makes nothing ahead.
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Geometry.h"
#include "engine/render/QuadDrawing.h"
#include "engine/render/SdlHandles.h"

namespace ts {

class AssetStore;

class Sprite {
 public:
  static constexpr float kDefaultPixelsPerUnit = 100.0f;
  static constexpr Uint32 kPixelFormat = SDL_PIXELFORMAT_ARGB8888;
  // The pixels a step of making them ahead decodes: about a third of a millisecond.
  static constexpr std::size_t kPixelsMadeAStep = std::size_t{1} << 17;

  // Takes the surface (converted to kPixelFormat if it is in another format).
  Sprite(std::string path, SurfacePtr surface, float pixelsPerUnit = kDefaultPixelsPerUnit,
         Vec2 pivot = {0.5f, 0.5f});
  // Pixels made when first needed: `makePixels` returns a width x height surface already in
  // kPixelFormat with its edges bled, showing `look` (a checked picture file knows both before
  // it is decoded). Nothing is converted or scanned.
  // `makeBrightness`, when given, returns the brightness of each pixel without making them.
  using PixelMaker = std::function<SurfacePtr()>;
  using BrightnessMaker = std::function<std::vector<Uint8>()>;
  // The same pixels made in steps, so that a large picture is made over several frames: Step
  // makes at least `pixels` more and says whether they are all made; Take finishes and hands
  // them over.
  class PixelMaking {
   public:
    virtual ~PixelMaking() = default;
    virtual bool Step(std::size_t pixels) = 0;
    virtual SurfacePtr Take() = 0;
  };
  using SteppedPixelMaker = std::function<std::unique_ptr<PixelMaking>()>;
  Sprite(std::string path, int width, int height, const TextureLook& look, float pixelsPerUnit,
         Vec2 pivot, PixelMaker makePixels, BrightnessMaker makeBrightness = {},
         SteppedPixelMaker makePixelsInSteps = {}, bool madeAhead = true);

  const std::string& Path() const { return path_; }
  int PixelWidth() const { return width_; }
  int PixelHeight() const { return height_; }
  Vec2 PixelSize() const { return {static_cast<float>(width_), static_cast<float>(height_)}; }
  Vec2 Pivot() const { return pivot_; }
  float PixelsPerUnit() const { return pixelsPerUnit_; }
  // Size in world units: pixels / pixels per unit.
  Vec2 WorldSize() const {
    return {PixelSize().x / pixelsPerUnit_, PixelSize().y / pixelsPerUnit_};
  }
  // The picture's rectangle in world units around its pivot (the pivot at the origin).
  Rect LocalBounds() const;
  // kPixelFormat pixels, rows top to bottom; made here on first use when they wait.
  const SDL_Surface& Surface() const;
  // Makes at least `pixels` more of the pixels if they have never been made (all at once without
  // a stepped maker; a load's pictures are made so in the frames after it); true once they are
  // made, or were made before. Pixels released after a texture took them are not made again here.
  bool MakePixelsSome(std::size_t pixels) const;
  bool HasPixels() const { return surface_ != nullptr; }
  // Drops the pixels once a texture holds them, where they can be made again from the picture
  // file (kept in memory, a fraction of their size); a sprite built from a surface keeps it.
  void ReleasePixels() const {
    if (makePixels_) surface_.reset();
  }
  // The brightness of each pixel (BrightnessOfPixel), width x height, rows top to bottom; read
  // from the picture file when the sprite has one, so its pixels need not be made for it. Made on
  // the first call and kept with the sprite: every renderer's fade shares the one copy.
  using Levels = std::vector<Uint8>;
  std::shared_ptr<const Levels> Brightness() const;
  bool HasBrightness() const { return brightness_ != nullptr; }
  // False for a picture whose sidecar says "ahead": false: its pixels wait for its first draw,
  // and nothing prepares it ahead (it may never be drawn as a picture, as a fade's mask is not).
  bool MadeAhead() const { return madeAhead_; }
  // Whether the picture is opaque, or of one colour.
  const TextureLook& Look() const { return look_; }

 private:
  std::string path_;
  mutable SurfacePtr surface_;
  PixelMaker makePixels_;
  BrightnessMaker makeBrightness_;
  SteppedPixelMaker makePixelsInSteps_;
  mutable std::unique_ptr<PixelMaking> making_;  // a stepped making under way
  mutable std::shared_ptr<const Levels> brightness_;
  mutable bool madeOnce_ = false;
  bool madeAhead_ = true;
  int width_ = 0, height_ = 0;
  float pixelsPerUnit_;
  Vec2 pivot_;
  TextureLook look_;
};

// Decodes a PNG held in memory (in whatever pixel format suits it); null with SDL's message in
// `error` when it is not a picture.
SurfacePtr DecodePicture(const std::string& bytes, std::string& error);

// When a picture file's pixels are made: in the frames after its load (a run that draws every
// frame, so that its first frames do not wait for them), or only when first drawn (a run that
// draws only its screenshot frames, which need not hold pixels it may never draw).
enum class PixelsMade { Ahead, WhenDrawn };

// Registers the sprite loader with the store (asset path -> "path.pix" or "path.png" + optional
// sidecar). A missing picture is no asset; a broken picture or sidecar throws a ContentError
// naming the file. With `WhenDrawn` no sprite is made ahead, whatever its sidecar says.
void RegisterSpriteLoader(AssetStore& assets, PixelsMade when = PixelsMade::Ahead);

}  // namespace ts
