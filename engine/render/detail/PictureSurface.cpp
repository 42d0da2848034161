#include "engine/render/detail/PictureSurface.h"

#include <vector>

#include "engine/assets/ContentError.h"
#include "engine/render/Sprite.h"
#include "engine/render/detail/PictureCodec.h"

namespace ts {
namespace {

// The part of a decoder's message before the first ':' names the field.
[[noreturn]] void Refuse(const std::string& file, const std::string& error) {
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

SurfacePtr LoadPictureSurface(const std::string& bytes, const std::string& file) {
  const PictureHeader header = HeaderOf(bytes, file);
  const int w = header.width * header.scale, h = header.height * header.scale;
  // The decoder writes every pixel, so the pixels are allocated here rather than by SDL (which
  // would clear them first) and handed to the surface, which frees them with SDL_free.
  const std::size_t bytesNeeded = static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4;
  auto* dst = static_cast<std::uint32_t*>(SDL_malloc(bytesNeeded));
  if (!dst) throw ContentError(file, "", "", "no memory for the pixels");
  SurfacePtr surface(
      SDL_CreateRGBSurfaceWithFormatFrom(dst, w, h, 32, w * 4, Sprite::kPixelFormat));
  if (!surface) {
    SDL_free(dst);
    throw ContentError(file, "", "", std::string("no surface: ") + SDL_GetError());
  }
  surface->flags &= ~static_cast<Uint32>(SDL_PREALLOC);
  if (header.scale == 1) {
    DecodeStored(bytes, header, dst, file);
  } else {
    std::vector<std::uint32_t> stored(static_cast<std::size_t>(header.width) *
                                      static_cast<std::size_t>(header.height));
    DecodeStored(bytes, header, stored.data(), file);
    UpscaleTwice(stored.data(), header.width, header.height, dst);
  }
  return surface;
}

std::vector<std::uint8_t> LoadPictureBrightness(const std::string& bytes, const std::string& file) {
  const PictureHeader header = HeaderOf(bytes, file);
  const std::size_t stored =
      static_cast<std::size_t>(header.width) * static_cast<std::size_t>(header.height);
  std::vector<std::uint8_t> levels(stored);
  {
    std::vector<std::uint32_t> pixels(stored);
    DecodeStored(bytes, header, pixels.data(), file);
    for (std::size_t i = 0; i < stored; ++i) levels[i] = BrightnessOfPixel(pixels[i]);
  }
  if (header.scale == 1) return levels;
  std::vector<std::uint8_t> scaled(stored * 4);
  UpscaleTwice(levels.data(), header.width, header.height, scaled.data());
  return scaled;
}

}  // namespace ts
