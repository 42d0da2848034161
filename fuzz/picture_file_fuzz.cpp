// A picture file as the sprite loader reads it: the header, then the pixels decoded into a buffer
// of exactly the picture's size (a sanitizer catches any write past it), then scaled up when the
// file says so. A refusal is an answer; a decode in steps must give the same answer and pixels; a
// file that decodes must encode back to pixels that decode the same.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/detail/PictureCodec.h"

using namespace ts;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  std::string error;
  PictureHeader header;
  if (!ReadPictureHeader(bytes, header, error)) return 0;
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(header.width) *
                                    static_cast<std::size_t>(header.height));
  PictureLook look;
  const bool decoded = DecodePicturePixels(bytes, header, pixels.data(), look, error);
  // Decoded in steps (a size the input picks), the same answer and the same pixels.
  {
    std::vector<std::uint32_t> stepped(pixels.size());
    PictureDecoding decoding(bytes, header, stepped.data());
    const std::size_t step = 1 + size % 97;
    std::string stepError;
    bool ok = true;
    while (ok && !decoding.Finished()) ok = decoding.Step(step, stepError);
    if (ok != decoded || (decoded && stepped != pixels)) __builtin_trap();
  }
  if (!decoded) return 0;
  if (header.scale == 2) {
    std::vector<std::uint32_t> scaled(4 * pixels.size());
    UpscaleTwice(pixels.data(), header.width, header.height, scaled.data());
  }
  PictureData again;
  const std::string encoded =
      EncodePictureFile(pixels.data(), header.width, header.height, header.scale);
  if (!DecodePictureFile(encoded, again, error) || again.pixels != pixels) __builtin_trap();
  return 0;
}
