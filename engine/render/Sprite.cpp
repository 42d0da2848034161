#include "engine/render/Sprite.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/assets/AssetStore.h"
#include "engine/assets/ContentError.h"
#include "engine/assets/SceneFiles.h"
#include "engine/core/JsonText.h"
#include "engine/render/detail/PictureCodec.h"
#include "engine/render/detail/PictureSurface.h"
#include "engine/render/detail/PngFile.h"

namespace ts {
namespace {

// A null surface passes straight through and a failed conversion gives null as well, so the
// constructor's one null test covers both.
SurfacePtr ToDrawnFormat(SurfacePtr surface) {
  if (!surface || surface->format->format == Sprite::kPixelFormat) return surface;
  return SurfacePtr(SDL_ConvertSurfaceFormat(surface.get(), Sprite::kPixelFormat, 0));
}

// Edges bled so that filtering does not darken them (see BleedIntoClear).
void BleedIntoTransparent(SDL_Surface& s) {
  // BleedIntoClear gets the pixels as a plain Uint32 array, so a surface in another format, or one
  // whose pixels can only be reached under a lock, is left as it is.
  if (s.format->format != Sprite::kPixelFormat || SDL_MUSTLOCK(&s)) return;
  BleedIntoClear(static_cast<Uint32*>(s.pixels), s.w, s.h, static_cast<std::size_t>(s.pitch) / 4);
}

struct SpriteSettings {
  float pixelsPerUnit = Sprite::kDefaultPixelsPerUnit;
  Vec2 pivot{0.5f, 0.5f};
  bool ahead = true;  // pixels made in the frames after the load, not only when first drawn
};

// A number that converts to a float without leaving its range.
bool IsFloat(const nlohmann::json& value) {
  // The range is tested as a double, before any conversion: 1e39 is a valid JSON number but lies
  // beyond the largest float, about 3.4e38.
  return value.is_number() && std::fabs(value.get<double>()) <= std::numeric_limits<float>::max();
}

// Settings start from their defaults, so a sidecar names only what it changes and an empty object
// is valid. An unknown key is an error, which catches a misspelt one at load.
SpriteSettings ReadSidecar(const std::string& text, const std::string& file) {
  const nlohmann::json j = ParseContentJson(text, file);
  if (!j.is_object()) throw ContentError(file, "", "", "expected an object");
  SpriteSettings s;
  for (auto& [key, value] : j.items()) {
    if (key == "ppu") {
      // The sign is tested after the conversion to float, so a tiny positive number such as 1e-60,
      // which becomes zero as a float, is refused too.
      if (!IsFloat(value) || value.get<float>() <= 0.0f)
        throw ContentError(file, "", "ppu",
                           "expected a positive number, got " + JsonExcerpt(value));
      s.pixelsPerUnit = value.get<float>();
    } else if (key == "pivot") {
      if (!value.is_array() || value.size() != 2 || !IsFloat(value[0]) || !IsFloat(value[1]))
        throw ContentError(file, "", "pivot", "expected [x, y], got " + JsonExcerpt(value));
      s.pivot = {value[0].get<float>(), value[1].get<float>()};
    } else if (key == "ahead") {
      if (!value.is_boolean())
        throw ContentError(file, "", "ahead", "expected true or false, got " + JsonExcerpt(value));
      s.ahead = value.get<bool>();
    } else {
      throw ContentError(file, "", key, "unknown key");
    }
  }
  return s;
}

// A picture's pixels made in the frames after its load, a band a step: the store's deferred work
// runs steps until its budget of the frame is spent, so a full-screen picture spreads over a
// few frames instead of taking one.
void MakeAheadInSteps(AssetStore& store, const std::shared_ptr<const Sprite>& sprite) {
  store.Defer([&store, weak = std::weak_ptr<const Sprite>(sprite)] {
    if (auto alive = weak.lock(); alive && !alive->MakePixelsSome(Sprite::kPixelsMadeAStep))
      MakeAheadInSteps(store, alive);
  });
}

}  // namespace

Sprite::Sprite(std::string path, SurfacePtr surface, float pixelsPerUnit, Vec2 pivot)
    : path_(std::move(path)),
      surface_(ToDrawnFormat(std::move(surface))),
      pixelsPerUnit_(pixelsPerUnit),
      pivot_(pivot) {
  if (!surface_) throw std::invalid_argument("sprite " + path_ + " has no pixels");
  width_ = surface_->w;
  height_ = surface_->h;
  // Taken before the bleeding, so the look describes the pixels as they were given. An opaque
  // picture has no clear pixels to bleed into and skips that step.
  look_ = LookOfPixels(*surface_);
  if (!look_.opaque) BleedIntoTransparent(*surface_);
  if (pixelsPerUnit_ <= 0.0f) pixelsPerUnit_ = kDefaultPixelsPerUnit;
}

Sprite::Sprite(std::string path, int width, int height, const TextureLook& look,
               float pixelsPerUnit, Vec2 pivot, PixelMaker makePixels,
               BrightnessMaker makeBrightness, SteppedPixelMaker makePixelsInSteps, bool madeAhead)
    : path_(std::move(path)),
      makePixels_(std::move(makePixels)),
      makeBrightness_(std::move(makeBrightness)),
      makePixelsInSteps_(std::move(makePixelsInSteps)),
      madeAhead_(madeAhead),
      width_(width),
      height_(height),
      pixelsPerUnit_(pixelsPerUnit),
      pivot_(pivot),
      look_(look) {
  if (!makePixels_ || width_ <= 0 || height_ <= 0)
    throw std::invalid_argument("sprite " + path_ + " has no pixels");
  if (pixelsPerUnit_ <= 0.0f) pixelsPerUnit_ = kDefaultPixelsPerUnit;
}

const SDL_Surface& Sprite::Surface() const {
  if (!surface_) {
    // A stepped making under way is finished rather than started over.
    std::unique_ptr<PixelMaking> making = std::move(making_);
    SurfacePtr made = making ? making->Take() : makePixels_();
    if (!made || made->w != width_ || made->h != height_ || made->format->format != kPixelFormat)
      throw std::runtime_error("sprite " + path_ + ": its pixels could not be made");
    surface_ = std::move(made);
    madeOnce_ = true;
  }
  return *surface_;
}

bool Sprite::MakePixelsSome(std::size_t pixels) const {
  if (madeOnce_ || surface_) return true;
  if (!makePixelsInSteps_) {
    (void)Surface();
    return true;
  }
  if (!making_) making_ = makePixelsInSteps_();
  if (!making_->Step(pixels)) return false;
  (void)Surface();
  return true;
}

std::shared_ptr<const Sprite::Levels> Sprite::Brightness() const {
  if (brightness_) return brightness_;
  if (makeBrightness_ && !surface_) {
    Levels levels = makeBrightness_();
    if (levels.size() != static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_))
      throw std::runtime_error("sprite " + path_ + ": its brightness could not be made");
    brightness_ = std::make_shared<const Levels>(std::move(levels));
    return brightness_;
  }
  const SDL_Surface& s = Surface();
  Levels out(static_cast<std::size_t>(s.w) * static_cast<std::size_t>(s.h));
  Uint8* level = out.data();
  for (int y = 0; y < s.h; ++y) {
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s.pixels) +
                                                      static_cast<std::ptrdiff_t>(y) * s.pitch);
    for (int x = 0; x < s.w; ++x) *level++ = BrightnessOfPixel(row[x]);
  }
  brightness_ = std::make_shared<const Levels>(std::move(out));
  return brightness_;
}

// The pivot is the origin of these bounds: a world size of 2 by 1 with pivot (0.5, 0) gives {-1,
// 0, 2, 1}.
Rect Sprite::LocalBounds() const {
  const Vec2 size = WorldSize();
  return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

SurfacePtr DecodePicture(const std::string& bytes, std::string& error) {
  return DecodePng(bytes, error);
}

void RegisterSpriteLoader(AssetStore& assets, PixelsMade when) {
  // Picture files already checked by this store's loads: a scene loaded again (a retry, the next
  // visit) does not walk the same bytes again. Keyed by file, with the bytes' length and hash, so
  // a file changed on disk is checked afresh.
  struct Checked {
    std::size_t size = 0;
    std::size_t hash = 0;
    CheckedPicture picture;
  };
  auto checkedFiles = std::make_shared<std::unordered_map<std::string, Checked>>();
  // The drawn pixels of the pictures this store holds at once (a scene's, with the persistent
  // ones): a scene whose pictures would pass the budget is refused at the picture that would.
  auto held = std::make_shared<std::int64_t>(0);
  const auto hold = [held](const std::string& file, int width, int height, auto make) {
    const std::int64_t pixels = std::int64_t{width} * height;
    if (*held + pixels > kScenePixelBudget)
      throw ContentError(file, "", "",
                         "the pictures held at once would take " + std::to_string(*held + pixels) +
                             " pixels, beyond the budget of " + std::to_string(kScenePixelBudget) +
                             " for a scene");
    *held += pixels;
    return std::shared_ptr<const Sprite>(make(), [held, pixels](const Sprite* s) {
      *held -= pixels;
      delete s;
    });
  };
  assets.RegisterLoader<Sprite>(
      [checkedFiles, hold, when](AssetStore& store,
                                 const std::string& path) -> std::shared_ptr<const Sprite> {
        SpriteSettings settings;
        const auto readSettings = [&] {
          const std::string sidecarFile = path + ".sprite.json";
          if (auto sidecar = store.Files().ReadText(sidecarFile))
            settings = ReadSidecar(*sidecar, sidecarFile);
        };
        const std::string ownFile = path + ".pix";
        if (auto own = store.Files().ReadText(ownFile)) {
          // Checked whole now; the pixels are made in the frames after the load (or when first
          // drawn, if that comes sooner), so a scene change does not wait for them. A sprite
          // not made ahead waits for its first draw.
          const std::size_t hash = std::hash<std::string_view>{}(*own);
          auto known = checkedFiles->find(ownFile);
          if (known == checkedFiles->end() || known->second.size != own->size() ||
              known->second.hash != hash)
            known = checkedFiles
                        ->insert_or_assign(
                            ownFile, Checked{own->size(), hash, CheckPictureFile(*own, ownFile)})
                        .first;
          const CheckedPicture checked = known->second.picture;
          readSettings();
          auto bytes = std::make_shared<const std::string>(std::move(*own));
          auto sprite = hold(ownFile, checked.width, checked.height, [&] {
            return new Sprite(
                path, checked.width, checked.height, checked.look, settings.pixelsPerUnit,
                settings.pivot, [bytes, ownFile] { return LoadPictureSurface(*bytes, ownFile); },
                [bytes, ownFile] { return LoadPictureBrightness(*bytes, ownFile); },
                [bytes, ownFile] { return MakePictureSurfaceInSteps(*bytes, ownFile); },
                settings.ahead);
          });
          if (settings.ahead && when == PixelsMade::Ahead) MakeAheadInSteps(store, sprite);
          return sprite;
        }
        const std::string pictureFile = path + ".png";
        auto bytes = store.Files().ReadText(pictureFile);
        if (!bytes) return nullptr;
        std::string error;
        SurfacePtr surface = DecodePicture(*bytes, error);
        if (!surface) throw ContentError(pictureFile, "", "", "not a readable picture: " + error);
        readSettings();
        return hold(pictureFile, surface->w, surface->h, [&] {
          return new Sprite(path, std::move(surface), settings.pixelsPerUnit, settings.pivot);
        });
      });
}

}  // namespace ts
