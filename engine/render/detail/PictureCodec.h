#pragma once
// The game's own picture file (".pix"), written by the content generator and read by the sprite
// loader. It holds the pixels in the form they are drawn from (32-bit ARGB, straight alpha, the
// colour of visible edges already bled into their clear neighbours), so a load only expands it:
// no inflating, no filtering, no conversion. Plain C++, no SDL: the generator shares it.
//
// Layout, little-endian:
//   0  "TSPX"
//   4  u8  version (1)
//   5  u8  scale: the picture is drawn at this many times its stored size (1 or 2; smooth
//          pictures are stored at half size and scaled up when loaded)
//   6  u16 zero
//   8  u32 stored width, 12 u32 stored height (1..kMaxSide each)
//   16 the pixels, rows top to bottom, as a stream of operations up to the end of the file:
//      0b00iiiiii           the pixel at slot i of the recent-colour table
//      0b01rrggbb           the previous pixel plus (r-2, g-2, b-2), alpha unchanged
//      0b10gggggg, rrrrbbbb the previous pixel plus g-32 in green, and (r-8, b-8) plus that in
//                           red and blue, alpha unchanged
//      0b11nnnnnn (n < 62)  the previous pixel n+1 times
//      0xFE r g b           a new colour, alpha unchanged
//      0xFF a r g b         a new colour
//   Channel arithmetic wraps at 256. Every pixel written by an operation other than a repeat
//   goes to slot (3r + 5g + 7b + 11a) % 64 of the table. Before the first pixel the previous
//   pixel is opaque black and the table is all zero. The operations must fill the picture
//   exactly and end with the file.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace ts {

struct PictureHeader {
  int width = 0;   // stored size
  int height = 0;  //
  int scale = 1;   // drawn at scale * stored size
};
struct PictureLook {
  bool opaque = false;  // every alpha is 255
  bool flat = false;    // every pixel is the first
  std::uint32_t first = 0;
};
struct PictureData {
  PictureHeader header;
  std::vector<std::uint32_t> pixels;  // ARGB, rows top to bottom
  PictureLook look;
};

inline constexpr std::size_t kPictureHeaderSize = 16;
inline constexpr int kPictureMaxSide = 8192;
// What one picture may take at the size it is drawn at, in pixels (4 bytes each): 32 MB, which
// a phone holds beside the rest; the largest background of the game is under 1 million.
inline constexpr std::int64_t kPicturePixelBudget = std::int64_t{1} << 23;
// What the pictures held at once (a scene's and those that live through every scene) may take:
// 128 MB; all the game's pictures together are under 12 million.
inline constexpr std::int64_t kScenePixelBudget = std::int64_t{1} << 25;

// Whether `bytes` starts like a picture file (its magic).
bool LooksLikePictureFile(std::string_view bytes);

// Reads and checks a picture file's header; false with the reason in `error` (naming the field).
bool ReadPictureHeader(std::string_view bytes, PictureHeader& out, std::string& error);
// Decodes the pixels of a file whose header was read into `dst` (header.width * header.height
// of them, contiguous); false with the reason in `error` (naming the byte offset) when they do
// not fill the picture exactly.
bool DecodePicturePixels(std::string_view bytes, const PictureHeader& header, std::uint32_t* dst,
                         PictureLook& look, std::string& error);
// The same checks and look without writing the pixels (far cheaper for long repeats): a file that
// passes decodes without fail.
bool CheckPicturePixels(std::string_view bytes, const PictureHeader& header, PictureLook& look,
                        std::string& error);
// A decode of a file whose header was read, in steps: the pixels come in order, so each step
// finishes rows from the top (a picture too large to decode within one frame is decoded over
// several). `bytes` and `dst` (header.width * header.height pixels) must outlive it.
class PictureDecoding {
 public:
  PictureDecoding(std::string_view bytes, const PictureHeader& header, std::uint32_t* dst);
  ~PictureDecoding();
  PictureDecoding(const PictureDecoding&) = delete;
  PictureDecoding& operator=(const PictureDecoding&) = delete;
  // Decodes at least `pixels` more (a repeat may pass them; fewer at the last pixel); false with
  // the reason in `error`, as DecodePicturePixels, when the file is broken.
  bool Step(std::size_t pixels, std::string& error);
  std::size_t Done() const;  // pixels decoded so far
  bool Finished() const;
  PictureLook Look() const;  // of the pixels decoded so far (the whole picture once finished)

 private:
  struct State;
  std::string_view bytes_;
  PictureHeader header_;
  std::uint32_t* dst_;
  std::unique_ptr<State> state_;
};

// Both at once, into `out` (left empty on failure).
bool DecodePictureFile(std::string_view bytes, PictureData& out, std::string& error);

// The bytes of a picture file of `pixels` (ARGB, width * height of them) drawn at `scale` times.
std::string EncodePictureFile(const std::uint32_t* pixels, int width, int height, int scale = 1);

// Gives every clear pixel next to a visible one that neighbour's colour (alpha stays 0), so that
// filtering blends an edge with its own colour instead of darkening it with the black of the
// empty pixels. `pitch` is the distance between rows, in pixels.
void BleedIntoClear(std::uint32_t* pixels, int width, int height, std::size_t pitch);

// Doubles a picture's size with bilinear filtering (sample centres kept, edges clamped):
// `in` is width x height, `out` (contiguous) 2width x 2height.
void UpscaleTwice(const std::uint32_t* in, int width, int height, std::uint32_t* out);
// The same for one channel: each byte comes out as the matching channel of the four-channel one.
void UpscaleTwice(const std::uint8_t* in, int width, int height, std::uint8_t* out);

// A pixel's brightness (ARGB, alpha ignored), 0..255, as the eye weighs the colours; a grey's
// brightness is its own level.
inline std::uint8_t BrightnessOfPixel(std::uint32_t argb) {
  const std::uint32_t r = argb >> 16 & 0xFF, g = argb >> 8 & 0xFF, b = argb & 0xFF;
  return static_cast<std::uint8_t>((r * 299 + g * 587 + b * 114 + 500) / 1000);
}

}  // namespace ts
