// A PNG as the sprite loader's fallback reads it (content with no picture file of its own).
// libpng is the system's, built without the fuzzer's coverage: mutating a PNG's bytes gives the
// fuzzer no feedback from inside it. So the input is aimed at our own code around the decoder:
// its first 10 bytes are a claimed header (width and height, big-endian, bit depth, colour type)
// written into the PNG that follows, its checksum made good, so that the claims reach the
// reader's side limit, the pixel budget and the surface it makes; the PNG is also read as it
// came. A refusal is an answer; a picture that decodes has the size it claims, within the
// reader's limits, in the sprites' pixel format.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/render/Sprite.h"
#include "engine/render/detail/PictureCodec.h"
#include "engine/render/detail/PngFile.h"

using namespace ts;

namespace {

constexpr std::size_t kClaimSize = 10;
// The PNG signature, then the header chunk: length, "IHDR", 13 bytes of data, its CRC.
constexpr std::size_t kHeaderData = 16, kHeaderCrc = 29;

std::uint32_t Crc32(const std::string& bytes, std::size_t from, std::size_t to) {
  std::uint32_t crc = 0xFFFFFFFFu;
  for (std::size_t i = from; i < to; ++i) {
    crc ^= static_cast<unsigned char>(bytes[i]);
    for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

std::uint32_t BigEndian(const std::uint8_t* p) {
  return std::uint32_t{p[0]} << 24 | std::uint32_t{p[1]} << 16 | std::uint32_t{p[2]} << 8 | p[3];
}

// Decodes `png`; a decoded picture outside the limits, or not of the size `claimed`, is a finding.
void Read(const std::string& png, const std::uint8_t* claimed) {
  std::string error;
  const SurfacePtr picture = DecodePng(png, error);
  if (!picture) {
    if (error.empty()) std::abort();  // a refusal names its reason
    return;
  }
  const std::int64_t pixels = std::int64_t{picture->w} * picture->h;
  if (picture->w < 1 || picture->h < 1 || picture->w > static_cast<int>(kPngMaxSide) ||
      picture->h > static_cast<int>(kPngMaxSide) || pixels > kPicturePixelBudget ||
      picture->format->format != Sprite::kPixelFormat)
    std::abort();
  if (claimed && (static_cast<std::uint32_t>(picture->w) != BigEndian(claimed) ||
                  static_cast<std::uint32_t>(picture->h) != BigEndian(claimed + 4)))
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < kClaimSize) {
    Read(std::string(reinterpret_cast<const char*>(data), size), nullptr);
    return 0;
  }
  std::string png(reinterpret_cast<const char*>(data + kClaimSize), size - kClaimSize);
  Read(png, nullptr);
  if (png.size() < kHeaderCrc + 4 || png.compare(12, 4, "IHDR") != 0) return 0;
  for (std::size_t i = 0; i < kClaimSize; ++i) png[kHeaderData + i] = static_cast<char>(data[i]);
  const std::uint32_t crc = Crc32(png, 12, kHeaderCrc);
  for (int i = 0; i < 4; ++i) png[kHeaderCrc + i] = static_cast<char>(crc >> (24 - 8 * i));
  Read(png, data);
  return 0;
}
