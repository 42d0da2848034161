/*
 * Reads and writes PNGs through libpng's png_image, with SDL surfaces on the other side. Reading
 * opens the header, checks the size it claims, and only then allocates a surface and decodes into
 * it; writing encodes the whole file in memory before the output is opened, so a failed encode
 * leaves an existing file at that path untouched. Both report failure through the return value and
 * put libpng's, SDL's or their own message in `error`.
 */
#include "engine/render/detail/PngFile.h"

#include <png.h>

#include <vector>

#include "engine/render/Sprite.h"
#include "engine/render/detail/PictureCodec.h"

namespace ts {
namespace {

// libpng's name for the byte order of Sprite::kPixelFormat in memory.
constexpr png_uint_32 kPngFormat =
    SDL_BYTEORDER == SDL_LIL_ENDIAN ? PNG_FORMAT_BGRA : PNG_FORMAT_ARGB;

// Frees what libpng holds for an image, whichever way the work ends.
struct ImageGuard {
  png_image& image;
  ~ImageGuard() { png_image_free(&image); }
};

}  // namespace

SurfacePtr DecodePng(const std::string& bytes, std::string& error) {
  png_image image{};
  // libpng refuses an image whose version field is not set, so it comes before the first call.
  image.version = PNG_IMAGE_VERSION;
  ImageGuard guard{image};
  if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) {
    error = image.message;
    return nullptr;
  }
  if (image.width == 0 || image.height == 0 || image.width > kPngMaxSide ||
      image.height > kPngMaxSide) {
    error = "a PNG of " + std::to_string(image.width) + "x" + std::to_string(image.height) +
            " pixels (at most " + std::to_string(kPngMaxSide) + " a side)";
    return nullptr;
  }
  // The side limit alone would let through 16384x16384, which is 268435456 pixels.
  if (std::int64_t{image.width} * image.height > kPicturePixelBudget) {
    error = "a PNG of " + std::to_string(image.width) + "x" + std::to_string(image.height) +
            " pixels, beyond the budget of " + std::to_string(kPicturePixelBudget) +
            " for one picture";
    return nullptr;
  }
  // Set after the header is read, because that call stores the file's own format here; the
  // finishing call converts to this one.
  image.format = kPngFormat;
  SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(
      0, static_cast<int>(image.width), static_cast<int>(image.height), 32, Sprite::kPixelFormat));
  if (!surface) {
    error = SDL_GetError();
    return nullptr;
  }
  if (!png_image_finish_read(&image, nullptr, surface->pixels, surface->pitch, nullptr)) {
    error = image.message;
    return nullptr;
  }
  return surface;
}

bool WritePng(const SDL_Surface& picture, const std::string& path, std::string& error) {
  SurfacePtr converted;
  const SDL_Surface* source = &picture;
  if (picture.format->format != Sprite::kPixelFormat) {
    converted.reset(
        SDL_ConvertSurfaceFormat(const_cast<SDL_Surface*>(&picture), Sprite::kPixelFormat, 0));
    if (!converted) {
      error = SDL_GetError();
      return false;
    }
    source = converted.get();
  }
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(source->w);
  image.height = static_cast<png_uint_32>(source->h);
  image.format = kPngFormat;
  ImageGuard guard{image};
  // Made in memory, then written through SDL's file calls like every other file of the game.
  png_alloc_size_t size = 0;
  // With no buffer this call only works out the size the file needs; the second call fills it.
  if (!png_image_write_to_memory(&image, nullptr, &size, 0, source->pixels, source->pitch,
                                 nullptr)) {
    error = image.message;
    return false;
  }
  std::vector<unsigned char> bytes(size);
  if (!png_image_write_to_memory(&image, bytes.data(), &size, 0, source->pixels, source->pitch,
                                 nullptr)) {
    error = image.message;
    return false;
  }
  SDL_RWops* out = SDL_RWFromFile(path.c_str(), "wb");
  if (!out) {
    error = SDL_GetError();
    return false;
  }
  const bool written = SDL_RWwrite(out, bytes.data(), 1, size) == size;
  if (!written) error = SDL_GetError();
  // Closing can fail when buffered data is flushed, so it counts too; a write error already
  // reported is kept.
  if (SDL_RWclose(out) != 0 && written) {
    error = SDL_GetError();
    return false;
  }
  return written;
}

}  // namespace ts
