/*
 * Packs 32-bit pixels into the picture file's operations and unpacks them again, and does the
 * pixel work around that: bleeding colour into clear pixels and doubling a picture's size. Whole
 * decodes, checks without output and stepwise decodes share one loop, WalkSome, whose state
 * between calls is a Walk. The header has to be read first, since the loop takes its sizes from
 * it. The encoder mirrors the loop's colour table and previous pixel, so a change to one side must
 * be made to the other.
 */
#include "engine/render/detail/PictureCodec.h"

#include <cstdint>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

namespace ts {
namespace {

constexpr char kMagic[4] = {'T', 'S', 'P', 'X'};
constexpr std::uint8_t kVersion = 1;
constexpr std::uint8_t kOpColour = 0xFE;
constexpr std::uint8_t kOpColourAlpha = 0xFF;
// A repeat byte is 0xC0 plus the length less one. Lengths 63 and 64 would come out as 0xFE and
// 0xFF, which are the two colour operations, so 62 is the longest.
constexpr int kMaxRun = 62;

// Put together byte by byte, so neither the machine's byte order nor the alignment of `p` matters.
std::uint32_t ReadU32(const unsigned char* p) {
  return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
         std::uint32_t(p[3]) << 24;
}
void PutU32(std::string& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>(v >> (8 * i) & 0xFF));
}

// Encoder and decoder must agree on this slot, or table operations would bring back the wrong
// colour. Opaque black, for example, sums to 2805 and lands in slot 53.
inline unsigned Slot(std::uint32_t px) {
  const std::uint32_t a = px >> 24, r = px >> 16 & 0xFF, g = px >> 8 & 0xFF, b = px & 0xFF;
  return (r * 3 + g * 5 + b * 7 + a * 11) & 63;
}

// Each channel is cut to its low byte here, so callers may pass sums that ran over or under, or
// that still carry higher channels: 0 - 2u ends as 0xFE.
inline std::uint32_t WithRgb(std::uint32_t px, unsigned r, unsigned g, unsigned b) {
  return (px & 0xFF000000u) | (r & 0xFF) << 16 | (g & 0xFF) << 8 | (b & 0xFF);
}

// Long repeats (flat fills, rows of a vertical gradient) are most of the pixels of our art: two
// pixels a store.
inline void Fill(std::uint32_t* dst, std::size_t n, std::uint32_t px) {
  // Both halves are the same pixel, so byte order does not matter, and memcpy lets `dst` start at
  // an address that is not a multiple of 8. An odd last pixel is stored alone.
  const std::uint64_t two = std::uint64_t(px) << 32 | px;
  std::size_t k = 0;
  for (; k + 2 <= n; k += 2) std::memcpy(dst + k, &two, 8);
  if (k < n) dst[k] = px;
}

std::string At(std::size_t offset) {
  return " at byte " + std::to_string(offset);
}

}  // namespace

bool LooksLikePictureFile(std::string_view bytes) {
  return bytes.size() >= 4 && std::memcmp(bytes.data(), kMagic, 4) == 0;
}

bool ReadPictureHeader(std::string_view bytes, PictureHeader& out, std::string& error) {
  // Comes before the other checks because they read up to byte 15.
  if (bytes.size() < kPictureHeaderSize) {
    error = "file too short for its header (" + std::to_string(bytes.size()) + " bytes)";
    return false;
  }
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  if (!LooksLikePictureFile(bytes)) {
    error = "magic: not a picture file";
    return false;
  }
  if (p[4] != kVersion) {
    error = "version: expected 1, got " + std::to_string(p[4]);
    return false;
  }
  if (p[5] != 1 && p[5] != 2) {
    error = "scale: expected 1 or 2, got " + std::to_string(p[5]);
    return false;
  }
  if (p[6] != 0 || p[7] != 0) {
    error = "reserved bytes 6-7: expected zero";
    return false;
  }
  const std::uint32_t w = ReadU32(p + 8), h = ReadU32(p + 12);
  if (w < 1 || w > kPictureMaxSide) {
    error =
        "width: expected 1 to " + std::to_string(kPictureMaxSide) + ", got " + std::to_string(w);
    return false;
  }
  if (h < 1 || h > kPictureMaxSide) {
    error =
        "height: expected 1 to " + std::to_string(kPictureMaxSide) + ", got " + std::to_string(h);
    return false;
  }
  // Counts the pixels after scaling: 2048x1024 at scale 2 is 8388608, exactly the budget, and
  // still passes.
  const std::int64_t drawn = std::int64_t{w} * h * p[5] * p[5];
  if (drawn > kPicturePixelBudget) {
    error = "size: " + std::to_string(w) + "x" + std::to_string(h) + " at scale " +
            std::to_string(p[5]) + " is " + std::to_string(drawn) +
            " pixels drawn, beyond the budget of " + std::to_string(kPicturePixelBudget) +
            " for one picture";
    return false;
  }
  // `out` is written only once every check has passed, so a refused header leaves it as it was.
  out.width = static_cast<int>(w);
  out.height = static_cast<int>(h);
  out.scale = p[5];
  return true;
}

namespace {

// Where a walk of the operations stands, between its steps.
struct Walk {
  std::uint32_t table[64] = {};
  std::uint32_t px = 0xFF000000u;
  std::uint32_t andAll = 0xFFFFFFFFu;  // alpha bits shared by every pixel
  bool flat = true;
  std::uint32_t first = 0;
  std::size_t i = kPictureHeaderSize;  // the next operation's offset
  std::size_t done = 0;                // pixels walked
};

// Checks what a walk can check before its first pixel: the header was read, and the body is not
// far too short for the picture (every operation yields at least one pixel and repeats at most
// 62), so that a broken file is refused before the pixels are allocated.
bool CanWalk(std::string_view bytes, const PictureHeader& header, std::string& error) {
  if (bytes.size() < kPictureHeaderSize || header.width < 1 || header.height < 1) {
    error = "header: not read";
    return false;
  }
  const std::size_t count =
      static_cast<std::size_t>(header.width) * static_cast<std::size_t>(header.height);
  const std::size_t body = bytes.size() - kPictureHeaderSize;
  // For 100x100 pixels, 161 bytes reach at most 9982 and are refused, while 162 could reach 10044
  // and go on to the real walk.
  if (body * kMaxRun < count) {
    error = "pixels: " + std::to_string(body) + " bytes cannot hold " +
            std::to_string(header.width) + "x" + std::to_string(header.height) + " pixels";
    return false;
  }
  return true;
}

// Walks the operations on from `walk` until `until` pixels (a repeat may pass it) or the last
// pixel, checking every length; writes the pixels into `dst` (the whole picture) when kWrite.
// At the last pixel the file must end.
template <bool kWrite>
bool WalkSome(std::string_view bytes, const PictureHeader& header, std::uint32_t* dst, Walk& walk,
              std::size_t until, std::string& error) {
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  const std::size_t count =
      static_cast<std::size_t>(header.width) * static_cast<std::size_t>(header.height);
  if (until > count) until = count;
  std::uint32_t* table = walk.table;
  // The loop works on local copies, which `keep` writes back after it ends. A failure inside the
  // loop therefore leaves `walk` where this call found it, though some pixels may already be in
  // `dst`.
  std::uint32_t px = walk.px, andAll = walk.andAll, first = walk.first;
  bool flat = walk.flat;
  std::size_t i = walk.i, done = walk.done;
  const std::size_t end = bytes.size();
  const auto keep = [&] {
    walk.px = px;
    walk.andAll = andAll;
    walk.first = first;
    walk.flat = flat;
    walk.i = i;
    walk.done = done;
  };
  while (done < until) {
    if (i >= end) {
      error = "pixels: the file ends after " + std::to_string(done) + " of " +
              std::to_string(count) + " pixels";
      return false;
    }
    const unsigned op = p[i];
    // Lets through everything but 0xC0 to 0xFD, the repeats. The top two bits then pick the
    // operation, and in case 0 they are zero, so `op` itself is a valid index from 0 to 63.
    if (op < 0xC0 || op >= kOpColour) {
      switch (op >> 6) {
        case 0:
          px = table[op];
          ++i;
          break;
        case 1:
          // Each two-bit field stands for -2 to 1. A negative difference wraps as unsigned, and
          // WithRgb's masks turn the sum back into the right byte.
          px = WithRgb(px, (px >> 16) + ((op >> 4 & 3) - 2u), (px >> 8) + ((op >> 2 & 3) - 2u),
                       px + ((op & 3) - 2u));
          ++i;
          break;
        case 2: {
          if (i + 1 >= end) {
            error = "pixels: a difference cut short" + At(i);
            return false;
          }
          // Red and blue are stored relative to the green difference. Bytes 0xA5 0x79 give green
          // +5, red 5 - 1 = +4 and blue 5 + 1 = +6.
          const unsigned dg = (op & 0x3F) - 32u, rb = p[i + 1];
          px = WithRgb(px, (px >> 16) + dg + ((rb >> 4) - 8u), (px >> 8) + dg,
                       px + dg + ((rb & 0xF) - 8u));
          i += 2;
          break;
        }
        default:
          if (op == kOpColour) {
            // `end - i` counts the operation byte too, so 4 means the byte and its three channels.
            if (end - i < 4) {
              error = "pixels: a colour cut short" + At(i);
              return false;
            }
            px = WithRgb(px, p[i + 1], p[i + 2], p[i + 3]);
            i += 4;
          } else {
            if (end - i < 5) {
              error = "pixels: a colour cut short" + At(i);
              return false;
            }
            px = std::uint32_t(p[i + 1]) << 24 | std::uint32_t(p[i + 2]) << 16 |
                 std::uint32_t(p[i + 3]) << 8 | p[i + 4];
            i += 5;
          }
          break;
      }
      // Repeats skip this store, so opaque black that opens a picture as a repeat is not in the
      // table. The encoder leaves it out as well, which keeps both tables equal.
      table[Slot(px)] = px;
      if (done == 0) first = px;
      if constexpr (kWrite) dst[done] = px;
      ++done;
    } else {
      const std::size_t run = (op & 0x3F) + 1;
      // Keeps Fill from writing past the end of `dst`. The subtraction cannot wrap, since `done`
      // is below `count` inside the loop.
      if (count - done < run) {
        error = "pixels: a repeat runs past the last pixel" + At(i);
        return false;
      }
      if (done == 0) first = px;
      if constexpr (kWrite) Fill(dst + done, run, px);
      done += run;
      ++i;
    }
    // Once per operation is enough, because a repeat adds more of one colour.
    andAll &= px;
    flat = flat && px == first;
  }
  keep();
  // Bytes left over are an error only at the last pixel; a step that stops earlier expects them.
  // The state is already stored by then, so Finished() can be true after a failed Step, and the
  // caller has to heed Step's result.
  if (done == count && i != end) {
    error = "pixels: " + std::to_string(end - i) + " bytes after the last pixel" + At(i);
    return false;
  }
  return true;
}

PictureLook LookOfWalk(const Walk& walk) {
  // The alpha byte of `andAll` stays 0xFF only if every pixel walked had alpha 255, as one cleared
  // bit in any of them clears it for good.
  return {(walk.andAll >> 24) == 0xFF, walk.flat, walk.first};
}

template <bool kWrite>
bool WalkPixels(std::string_view bytes, const PictureHeader& header, std::uint32_t* dst,
                PictureLook& look, std::string& error) {
  if (!CanWalk(bytes, header, error)) return false;
  Walk walk;
  // SIZE_MAX is cut down to the pixel count, so this one call walks the whole picture.
  if (!WalkSome<kWrite>(bytes, header, dst, walk, SIZE_MAX, error)) return false;
  look = LookOfWalk(walk);
  return true;
}

}  // namespace

bool DecodePicturePixels(std::string_view bytes, const PictureHeader& header, std::uint32_t* dst,
                         PictureLook& look, std::string& error) {
  return WalkPixels<true>(bytes, header, dst, look, error);
}

bool CheckPicturePixels(std::string_view bytes, const PictureHeader& header, PictureLook& look,
                        std::string& error) {
  // The null `dst` is never touched: with kWrite false the stores are left out at compile time.
  return WalkPixels<false>(bytes, header, nullptr, look, error);
}

struct PictureDecoding::State {
  Walk walk;
};

PictureDecoding::PictureDecoding(std::string_view bytes, const PictureHeader& header,
                                 std::uint32_t* dst)
    : bytes_(bytes), header_(header), dst_(dst), state_(std::make_unique<State>()) {}

PictureDecoding::~PictureDecoding() = default;

bool PictureDecoding::Step(std::size_t pixels, std::string& error) {
  // The check is needed only while the walk stands at its start; once an operation has been taken
  // it has already passed.
  if (state_->walk.done == 0 && state_->walk.i == kPictureHeaderSize &&
      !CanWalk(bytes_, header_, error))
    return false;
  // Stops at SIZE_MAX instead of wrapping. A wrapped sum could fall below the pixels already done,
  // and the step would decode nothing.
  const std::size_t until =
      pixels > SIZE_MAX - state_->walk.done ? SIZE_MAX : state_->walk.done + pixels;
  return WalkSome<true>(bytes_, header_, dst_, state_->walk, until, error);
}

std::size_t PictureDecoding::Done() const {
  return state_->walk.done;
}

bool PictureDecoding::Finished() const {
  return state_->walk.done ==
         static_cast<std::size_t>(header_.width) * static_cast<std::size_t>(header_.height);
}

PictureLook PictureDecoding::Look() const {
  return LookOfWalk(state_->walk);
}

bool DecodePictureFile(std::string_view bytes, PictureData& out, std::string& error) {
  out = PictureData{};
  PictureHeader header;
  if (!ReadPictureHeader(bytes, header, error)) return false;
  // The header check has bounded this allocation to the budget of 2^23 pixels, or 32 MB.
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(header.width) *
                                    static_cast<std::size_t>(header.height));
  PictureLook look;
  if (!DecodePicturePixels(bytes, header, pixels.data(), look, error)) return false;
  out = PictureData{header, std::move(pixels), look};
  return true;
}

// Arguments are not checked here: a side outside 1 to 8192 or a scale other than 1 or 2 gives a
// file that ReadPictureHeader refuses. Each pixel takes the first form that fits, from a repeat
// through the table and the differences to a full colour.
std::string EncodePictureFile(const std::uint32_t* pixels, int width, int height, int scale) {
  std::string out(kMagic, 4);
  out.push_back(static_cast<char>(kVersion));
  out.push_back(static_cast<char>(scale));
  out.push_back(0);
  out.push_back(0);
  PutU32(out, static_cast<std::uint32_t>(width));
  PutU32(out, static_cast<std::uint32_t>(height));
  // The table and `prev` must start exactly as in Walk, since the first operations may already
  // refer to them.
  std::uint32_t table[64] = {};
  std::uint32_t prev = 0xFF000000u;
  int run = 0;
  const std::size_t count = std::size_t(width) * std::size_t(height);
  for (std::size_t n = 0; n < count; ++n) {
    const std::uint32_t px = pixels[n];
    if (px == prev) {
      // A full repeat is written at once, as 0xC0 | 61 = 0xFD, and counting starts again.
      if (++run == kMaxRun) {
        out.push_back(static_cast<char>(0xC0 | (run - 1)));
        run = 0;
      }
      continue;
    }
    // The waiting repeat refers to `prev`, so it has to go out before this pixel's own operation
    // changes what the decoder repeats.
    if (run > 0) {
      out.push_back(static_cast<char>(0xC0 | (run - 1)));
      run = 0;
    }
    const unsigned slot = Slot(px);
    if (table[slot] == px) {
      out.push_back(static_cast<char>(slot));
    } else {
      table[slot] = px;
      // The difference forms and the short colour form carry no alpha, so they serve only when it
      // is unchanged.
      if ((px >> 24) == (prev >> 24)) {
        const int dr = int(px >> 16 & 0xFF) - int(prev >> 16 & 0xFF);
        const int dg = int(px >> 8 & 0xFF) - int(prev >> 8 & 0xFF);
        const int db = int(px & 0xFF) - int(prev & 0xFF);
        // Differences wrap like the decoder's arithmetic.
        const auto wrap = [](int d) { return static_cast<std::int8_t>(d); };
        // A step from 0 to 255 is a difference of 255, which wraps to -1 and fits the one-byte
        // form; the decoder's byte arithmetic wraps it back.
        const int wr = wrap(dr), wg = wrap(dg), wb = wrap(db);
        // When all channels shift by similar amounts these stay small: red +4, green +5 and blue
        // +6 give -1 and 1, which fit the two-byte form.
        const int rg = wrap(wr - wg), bg = wrap(wb - wg);
        if (wr >= -2 && wr <= 1 && wg >= -2 && wg <= 1 && wb >= -2 && wb <= 1) {
          out.push_back(static_cast<char>(0x40 | (wr + 2) << 4 | (wg + 2) << 2 | (wb + 2)));
        } else if (wg >= -32 && wg <= 31 && rg >= -8 && rg <= 7 && bg >= -8 && bg <= 7) {
          out.push_back(static_cast<char>(0x80 | (wg + 32)));
          out.push_back(static_cast<char>((rg + 8) << 4 | (bg + 8)));
        } else {
          out.push_back(static_cast<char>(kOpColour));
          out.push_back(static_cast<char>(px >> 16 & 0xFF));
          out.push_back(static_cast<char>(px >> 8 & 0xFF));
          out.push_back(static_cast<char>(px & 0xFF));
        }
      } else {
        out.push_back(static_cast<char>(kOpColourAlpha));
        for (int shift : {24, 16, 8, 0}) out.push_back(static_cast<char>(px >> shift & 0xFF));
      }
    }
    prev = px;
  }
  // A repeat that reaches the last pixel has no later pixel to write it out.
  if (run > 0) out.push_back(static_cast<char>(0xC0 | (run - 1)));
  return out;
}

void BleedIntoClear(std::uint32_t* pixels, int width, int height, std::size_t pitch) {
  const std::size_t w = static_cast<std::size_t>(width);
  // Neighbours are read from this copy, so a colour moves one pixel only. Reading the picture
  // while changing it would still see alpha 0 in bled pixels, but the copy keeps the source
  // plainly apart from the result.
  std::vector<std::uint32_t> copy(w * static_cast<std::size_t>(height));
  for (int y = 0; y < height; ++y)
    std::memcpy(&copy[static_cast<std::size_t>(y) * w],
                pixels + static_cast<std::size_t>(y) * pitch, w * 4);
  const auto at = [&](int x, int y) {
    return copy[static_cast<std::size_t>(y) * w + static_cast<std::size_t>(x)];
  };
  for (int y = 0; y < height; ++y) {
    std::uint32_t* row = pixels + static_cast<std::size_t>(y) * pitch;
    for (int x = 0; x < width; ++x) {
      if (at(x, y) >> 24) continue;
      // Tries right, left, below and above, and the first visible neighbour wins. A clear pixel
      // that touches a visible one only at a corner keeps its colour.
      for (const auto& [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
        const int nx = x + dx, ny = y + dy;
        if (nx < 0 || ny < 0 || nx >= width || ny >= height) continue;
        const std::uint32_t n = at(nx, ny);
        if (n >> 24) {
          row[x] = n & 0x00FFFFFFu;
          break;
        }
      }
    }
  }
}

namespace {

// The frame of both scale-ups: each output pixel sits a quarter of a stored pixel from its nearest
// sample, weights 9, 3, 3 and 1 sixteenths, split into a vertical pass (3 near + 1 far) and a
// horizontal one (3 near + 1 far again). `columns(near, far)` does the vertical pass of one
// output row between stored rows `near` and `far` (clamped at the edges); `mix(x, side)` then
// makes an output pixel from column x and its neighbour `side`. The inner loops have no
// branches, so the compiler can vectorise them.
template <class Pixel, class Columns, class Mix>
void UpscaleRows(std::size_t w, std::size_t h, Pixel* out, Columns columns, Mix mix) {
  for (std::size_t y = 0; y < 2 * h; ++y) {
    const std::size_t near = y / 2;
    // Even output rows lean on the stored row above and odd ones on the row below. With two stored
    // rows the near and far pairs are 0,0 then 0,1 then 1,0 then 1,1.
    const std::size_t far = y % 2 ? (near + 1 < h ? near + 1 : near) : (near > 0 ? near - 1 : 0);
    columns(near, far);
    Pixel* o = out + y * 2 * w;
    // The outer columns are handled apart from the inner loop, which then needs no edge test. With
    // a width of 1 both output pixels mix column 0 with itself.
    o[0] = mix(0, 0);
    o[1] = mix(0, w > 1 ? 1 : 0);
    for (std::size_t x = 1; x + 1 < w; ++x) {
      o[2 * x] = mix(x, x - 1);
      o[2 * x + 1] = mix(x, x + 1);
    }
    if (w > 1) {
      o[2 * w - 2] = mix(w - 1, w - 2);
      o[2 * w - 1] = mix(w - 1, w - 1);
    }
  }
}

}  // namespace

void UpscaleTwice(const std::uint32_t* in, int width, int height, std::uint32_t* out) {
  const std::size_t w = static_cast<std::size_t>(width), h = static_cast<std::size_t>(height);
  if (w == 0 || h == 0) return;
  // Two channels at a time in 16-bit lanes (16 * 255 fits).
  constexpr std::uint32_t kLanes = 0x00FF00FFu;
  constexpr std::uint32_t kRound = 0x00080008u;
  std::vector<std::uint32_t> lo(w), hi(w);
  UpscaleRows(
      w, h, out,
      [&](std::size_t near, std::size_t far) {
        const std::uint32_t* rn = in + near * w;
        const std::uint32_t* rf = in + far * w;
        for (std::size_t x = 0; x < w; ++x) {
          // `lo` takes red and blue, `hi` alpha and green, each in a 16-bit lane. After this pass
          // a lane holds at most 4 * 255 = 1020.
          lo[x] = (rn[x] & kLanes) * 3 + (rf[x] & kLanes);
          hi[x] = (rn[x] >> 8 & kLanes) * 3 + (rf[x] >> 8 & kLanes);
        }
      },
      [&](std::size_t x, std::size_t side) {
        // Adding 8 rounds the division by 16, and the mask drops bits shifted down from the upper
        // lane. Columns of 100 beside 200 hold 400 and 800, and (1200 + 800 + 8) >> 4 gives 125, a
        // quarter of the way across.
        return ((lo[x] * 3 + lo[side] + kRound) >> 4 & kLanes) |
               ((hi[x] * 3 + hi[side] + kRound) >> 4 & kLanes) << 8;
      });
}

void UpscaleTwice(const std::uint8_t* in, int width, int height, std::uint8_t* out) {
  const std::size_t w = static_cast<std::size_t>(width), h = static_cast<std::size_t>(height);
  if (w == 0 || h == 0) return;
  // The weights and the rounding of the four-channel version, one lane.
  std::vector<std::uint16_t> col(w);
  UpscaleRows(
      w, h, out,
      [&](std::size_t near, std::size_t far) {
        const std::uint8_t* rn = in + near * w;
        const std::uint8_t* rf = in + far * w;
        for (std::size_t x = 0; x < w; ++x) col[x] = static_cast<std::uint16_t>(rn[x] * 3 + rf[x]);
      },
      [&](std::size_t x, std::size_t side) {
        // The sum is at most 16 * 255 + 8 = 4088, so the shifted result is at most 255 and fits
        // the byte.
        return static_cast<std::uint8_t>((col[x] * 3 + col[side] + 8) >> 4);
      });
}

}  // namespace ts
