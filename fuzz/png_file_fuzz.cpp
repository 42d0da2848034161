// A PNG as the sprite loader's fallback reads it (content with no picture file of its own): a
// refusal is an answer; a picture that decodes has the size it claims, within the reader's limit,
// in the sprites' pixel format.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/render/Sprite.h"
#include "engine/render/detail/PngFile.h"

using namespace ts;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  std::string error;
  const SurfacePtr picture = DecodePng(bytes, error);
  if (!picture) {
    if (error.empty()) std::abort();  // a refusal names its reason
    return 0;
  }
  if (picture->w < 1 || picture->h < 1 || picture->w > static_cast<int>(kPngMaxSide) ||
      picture->h > static_cast<int>(kPngMaxSide) || picture->format->format != Sprite::kPixelFormat)
    std::abort();
  return 0;
}
