/*
 * Turns the bytes of a picture file into a checked size and look, a surface, or one brightness
 * byte per pixel. Each route reads the header first, and a failure reported by the codec becomes a
 * ContentError carrying the file's name. Pixels are decoded at the stored size: at scale 1 they go
 * straight into the surface, otherwise through a temporary buffer that is then doubled each way.
 * The stepped maker keeps its surface and decoder between calls and hands the surface over once
 * decoding has finished.
 */
#include "engine/render/detail/PictureSurface.h"

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "engine/assets/ContentError.h"
#include "engine/render/Sprite.h"
#include "engine/render/detail/PictureCodec.h"

namespace ts {
namespace {

// The part of a decoder's message before the first ':' names the field.
[[noreturn]] void Refuse(const std::string& file, const std::string& error) {
  // For example "width: too large" gives the field "width" and the text "too large"; without a
  // colon the whole message is passed on with an empty field.
  const auto colon = error.find(':');
  if (colon == std::string::npos) throw ContentError(file, "", "", error);
  const auto text = error.find_first_not_of(' ', colon + 1);
  throw ContentError(file, "", error.substr(0, colon),
                     text == std::string::npos ? std::string() : error.substr(text));
}

TextureLook LookOf(const PictureLook& found) {
  TextureLook look;
  look.opaque = found.opaque;
  look.flat = found.flat;
  const std::uint32_t first = found.first;
  // The first pixel is packed as 0xAARRGGBB: 0x80FF4000 becomes red 255, green 64, blue 0, alpha
  // 128.
  look.flatColor =
      SDL_Color{static_cast<Uint8>(first >> 16 & 0xFF), static_cast<Uint8>(first >> 8 & 0xFF),
                static_cast<Uint8>(first & 0xFF), static_cast<Uint8>(first >> 24)};
  return look;
}

// The file's header, or a ContentError.
PictureHeader HeaderOf(const std::string& bytes, const std::string& file) {
  std::string error;
  PictureHeader header;
  if (!ReadPictureHeader(bytes, header, error)) Refuse(file, error);
  return header;
}

// The stored pixels (header.width x header.height) into `dst`, or a ContentError.
void DecodeStored(const std::string& bytes, const PictureHeader& header, std::uint32_t* dst,
                  const std::string& file) {
  std::string error;
  PictureLook found;
  if (!DecodePicturePixels(bytes, header, dst, found, error)) Refuse(file, error);
}

}  // namespace

CheckedPicture CheckPictureFile(const std::string& bytes, const std::string& file) {
  std::string error;
  const PictureHeader header = HeaderOf(bytes, file);
  PictureLook found;
  if (!CheckPicturePixels(bytes, header, found, error)) Refuse(file, error);
  return {header.width * header.scale, header.height * header.scale, LookOf(found)};
}

namespace {

// A surface of the sprites' pixel format over pixels allocated here rather than by SDL (which
// would clear them first, and the decoder writes every pixel); the surface frees them.
SurfacePtr UnclearedSurface(int w, int h, const std::string& file) {
  const std::size_t bytesNeeded = static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4;
  auto* dst = static_cast<std::uint32_t*>(SDL_malloc(bytesNeeded));
  if (!dst) throw ContentError(file, "", "", "no memory for the pixels");
  SurfacePtr surface(
      SDL_CreateRGBSurfaceWithFormatFrom(dst, w, h, 32, w * 4, Sprite::kPixelFormat));
  if (!surface) {
    SDL_free(dst);
    throw ContentError(file, "", "", std::string("no surface: ") + SDL_GetError());
  }
  // SDL marks a surface made over a caller's pixels so that freeing it leaves them alone. With the
  // mark cleared, SDL_FreeSurface releases them with SDL_free, which is why they must come from
  // SDL_malloc.
  surface->flags &= ~static_cast<Uint32>(SDL_PREALLOC);
  return surface;
}

class SteppedPictureSurface final : public Sprite::PixelMaking {
 public:
  // header_ is read through the members bytes_ and file_, so both must stay declared before it;
  // the parameter `file` has been moved from by then.
  SteppedPictureSurface(const std::string& bytes, std::string file)
      : bytes_(bytes), file_(std::move(file)), header_(HeaderOf(bytes_, file_)) {}

  bool Step(std::size_t pixels) override {
    if (header_.scale != 1) {
      if (!surface_) surface_ = LoadPictureSurface(bytes_, file_);
      return true;
    }
    // The decoder writes into this surface's pixels across steps, so both are made once and kept
    // together.
    if (!surface_) {
      surface_ = UnclearedSurface(header_.width, header_.height, file_);
      decoding_ = std::make_unique<PictureDecoding>(bytes_, header_,
                                                    static_cast<std::uint32_t*>(surface_->pixels));
    }
    std::string error;
    if (!decoding_->Finished() && !decoding_->Step(pixels, error)) Refuse(file_, error);
    return decoding_->Finished();
  }

  SurfacePtr Take() override {
    while (!Step(SIZE_MAX)) {
    }
    // The decoder points into the surface's pixels, so it goes before the surface is given away.
    decoding_.reset();
    return std::move(surface_);
  }

 private:
  const std::string& bytes_;
  std::string file_;
  PictureHeader header_;
  SurfacePtr surface_;
  std::unique_ptr<PictureDecoding> decoding_;
};

}  // namespace

SurfacePtr LoadPictureSurface(const std::string& bytes, const std::string& file) {
  const PictureHeader header = HeaderOf(bytes, file);
  const int w = header.width * header.scale, h = header.height * header.scale;
  SurfacePtr surface = UnclearedSurface(w, h, file);
  auto* dst = static_cast<std::uint32_t*>(surface->pixels);
  if (header.scale == 1) {
    DecodeStored(bytes, header, dst, file);
  } else {
    // A picture stored at 64x32 with scale 2 needs 2048 pixels here and fills a 128x64 surface.
    std::vector<std::uint32_t> stored(static_cast<std::size_t>(header.width) *
                                      static_cast<std::size_t>(header.height));
    DecodeStored(bytes, header, stored.data(), file);
    UpscaleTwice(stored.data(), header.width, header.height, dst);
  }
  return surface;
}

std::unique_ptr<Sprite::PixelMaking> MakePictureSurfaceInSteps(const std::string& bytes,
                                                               const std::string& file) {
  return std::make_unique<SteppedPictureSurface>(bytes, file);
}

std::vector<std::uint8_t> LoadPictureBrightness(const std::string& bytes, const std::string& file) {
  const PictureHeader header = HeaderOf(bytes, file);
  const std::size_t stored =
      static_cast<std::size_t>(header.width) * static_cast<std::size_t>(header.height);
  std::vector<std::uint8_t> levels(stored);
  {
    // The inner scope frees these four bytes a pixel before the scaled buffer is allocated.
    std::vector<std::uint32_t> pixels(stored);
    DecodeStored(bytes, header, pixels.data(), file);
    for (std::size_t i = 0; i < stored; ++i) levels[i] = BrightnessOfPixel(pixels[i]);
  }
  if (header.scale == 1) return levels;
  // Doubling each way gives four levels for each stored one: 100x50 becomes 200x100, 20000 bytes.
  std::vector<std::uint8_t> scaled(stored * 4);
  UpscaleTwice(levels.data(), header.width, header.height, scaled.data());
  return scaled;
}

}  // namespace ts
