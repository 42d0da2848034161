/*
 * Encodes canvases and sample buffers into asset files below a root folder and keeps a record of
 * each one written. A sprite's premultiplied Cairo pixels become straight alpha, are stored, and
 * get a sidecar file if the record needs one; the record is appended last. Clips follow the same
 * pattern, with the encoding fixed by the caller or picked by size. The records are the shared
 * state: they reject a path used twice, let a sprite be marked after it was written, and supply
 * the rows of the Markdown tables. Reading a sprite back works from the file on disk instead.
 */
#include "content_writer.h"

#include <cairo.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/render/detail/PictureCodec.h"
#include "ogg_writer.h"
#include "wav_writer.h"

namespace gen {

namespace {

// Short fixed-point text for a number: at most four decimals, no trailing zeros.
std::string number(double v) {
  char buf[32];
  // The decimal point stops the zero stripping, so 100 goes from "100.0000" to "100." and then
  // "100", keeping its own zeros.
  std::snprintf(buf, sizeof buf, "%.4f", v);
  std::string s = buf;
  while (!s.empty() && s.back() == '0') s.pop_back();
  if (!s.empty() && s.back() == '.') s.pop_back();
  // A tiny negative such as -0.00001 prints as "-0.0000" and is stripped to "-0".
  if (s == "-0") s = "0";
  return s;
}

// The tolerance absorbs rounding in a computed pivot and is far finer than the four decimals
// number() writes.
bool is_centre(double v) {
  return std::abs(v - 0.5) < 1e-9;
}

// A bare pipe would end the Markdown cell early and shift the columns after it.
std::string escape_cell(const std::string& s) {
  std::string out;
  for (char c : s) {
    if (c == '|')
      out += "\\|";
    else
      out += c;
  }
  return out;
}

// A failed open ends in the throw too: writing to a failed stream does nothing, and the check
// afterwards sees the failure.
void write_bytes(const std::filesystem::path& file, std::string_view bytes) {
  std::ofstream os(file, std::ios::binary | std::ios::trunc);
  os.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!os) throw std::runtime_error("cannot write " + file.string());
}
void write_bytes(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes) {
  write_bytes(file, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

// A stream's serial number from its asset path (FNV-1a), so every file is the same on every run.
std::uint32_t stream_serial(const std::string& path) {
  std::uint32_t h = 2166136261u;
  // Reading the characters as unsigned keeps bytes above 127 from sign-extending into the xor; the
  // product wraps modulo 2^32.
  for (unsigned char c : path) h = (h ^ c) * 16777619u;
  return h;
}

// The canvas as the game draws it: straight-alpha ARGB (unpremultiplied with the rounding of
// Cairo's PNG writer), every clear pixel next to a visible one given that neighbour's colour so
// that filtering blends an edge with its own colour rather than with black.
std::vector<std::uint32_t> drawn_pixels(const Canvas& canvas) {
  cairo_surface_t* s = canvas.surface();
  const int w = canvas.width(), h = canvas.height();
  // Cairo may pad its rows, so they are stepped by the stride in bytes and not by the width.
  const int stride = cairo_image_surface_get_stride(s);
  const bool opaque = cairo_image_surface_get_format(s) == CAIRO_FORMAT_RGB24;
  const unsigned char* data = cairo_image_surface_get_data(s);
  std::vector<std::uint32_t> px(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
  for (int y = 0; y < h; ++y) {
    const auto* row =
        reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
    for (int x = 0; x < w; ++x) {
      std::uint32_t v = row[x];
      const std::uint32_t a = opaque ? 0xFF : v >> 24;
      // Cairo leaves the top byte of an RGB24 pixel unused, so alpha is set to 255 here rather
      // than read.
      if (opaque) {
        v |= 0xFF000000u;
      } else if (a == 0) {
        v = 0;
      } else if (a < 0xFF) {
        // Adding a / 2 rounds to the nearest value: a channel of 64 at alpha 128 gives (16320 +
        // 64) / 128 = 128.
        const auto un = [a](std::uint32_t c) { return (c * 255 + a / 2) / a; };
        v = a << 24 | un(v >> 16 & 0xFF) << 16 | un(v >> 8 & 0xFF) << 8 | un(v & 0xFF);
      }
      px[static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)] =
          v;
    }
  }
  // Runs once the whole picture is converted, because it takes colours from neighbouring pixels.
  // An opaque canvas has no clear pixels to fill.
  if (!opaque) ts::BleedIntoClear(px.data(), w, h, static_cast<std::size_t>(w));
  return px;
}

}  // namespace

// Pixels count down from the top while the pivot counts up from the bottom, hence the 1.0 minus.
// The point (50, 92) on a 100x142 sprite gives 0.5 and 1 - 92/142 = 0.3521.
Pivot pivot_from_pixels(double px, double py_from_top, int width, int height) {
  return {px / width, 1.0 - py_from_top / height};
}

// A centred pivot on a sprite made ahead matches the record's defaults, so no file is needed for
// it.
bool SpriteRecord::has_sidecar() const {
  return !is_centre(pivot.x) || !is_centre(pivot.y) || !made_ahead;
}

std::string sidecar_json(const SpriteRecord& rec) {
  return "{\"ppu\": " + std::to_string(kPixelsPerUnit) + ", \"pivot\": [" + number(rec.pivot.x) +
         ", " + number(rec.pivot.y) + "]" + (rec.made_ahead ? "" : ", \"ahead\": false") + "}\n";
}

ContentWriter::ContentWriter(std::filesystem::path root) : root_(std::move(root)) {}

// Creates the parent folders as a side effect, so the result can be opened for writing straight
// away.
std::filesystem::path ContentWriter::file_for(const std::string& path,
                                              const std::string& ext) const {
  // The clip and sprite name is the file name without its last extension,
  // so names containing dots ("SCREW_SE_0.4") simply get the extension appended.
  std::filesystem::path file = root_ / (path + ext);
  std::filesystem::create_directories(file.parent_path());
  return file;
}

void ContentWriter::sprite(const std::string& path, const Canvas& canvas, const std::string& note,
                           Pivot pivot) {
  write_sprite(path, canvas, 1, note, pivot);
}

// Scale 2 makes the record hold the drawn size: a 360x640 canvas is listed as 720x1280.
void ContentWriter::sprite_at_half(const std::string& path, const Canvas& canvas,
                                   const std::string& note, Pivot pivot) {
  write_sprite(path, canvas, 2, note, pivot);
}

void ContentWriter::write_sprite(const std::string& path, const Canvas& canvas, int scale,
                                 const std::string& note, Pivot pivot) {
  // Checked before anything touches the disk, so a repeated path leaves the first sprite's file
  // intact.
  for (const SpriteRecord& r : sprites_) {
    if (r.path == path) throw std::logic_error("sprite written twice: " + path);
  }
  SpriteRecord rec{path, canvas.width() * scale, canvas.height() * scale, pivot, note, scale};
  // Cairo may still hold pending drawing; the flush makes the pixel memory complete before it is
  // read directly.
  cairo_surface_flush(canvas.surface());
  const std::vector<std::uint32_t> pixels = drawn_pixels(canvas);
  const std::string bytes =
      ts::EncodePictureFile(pixels.data(), canvas.width(), canvas.height(), scale);
  write_bytes(file_for(path, ".pix"), bytes);
  // A picture of an older generator would be listed beside this one.
  std::filesystem::remove(file_for(path, ".png"));
  write_sidecar(rec);
  // Appended last, so a write that throws leaves no record of the sprite.
  sprites_.push_back(std::move(rec));
}

// Brings the file on disk in line with the record, whether that means writing or deleting it.
// Called again after a record changes.
void ContentWriter::write_sidecar(const SpriteRecord& rec) const {
  const std::filesystem::path json = file_for(rec.path, ".sprite.json");
  if (rec.has_sidecar()) {
    std::ofstream os(json, std::ios::binary | std::ios::trunc);
    os << sidecar_json(rec);
    if (!os) throw std::runtime_error("cannot write " + json.string());
  } else {
    // A stale sidecar from an older run would move the pivot; drop it.
    std::filesystem::remove(json);
  }
}

// Must follow the call that wrote the sprite, or no record matches and it throws. Paths are unique
// among the records, so the first match is the only one. The picture file stays as it is; just the
// sidecar is rewritten.
void ContentWriter::make_when_drawn(const std::string& path) {
  for (SpriteRecord& r : sprites_) {
    if (r.path != path) continue;
    r.made_ahead = false;
    write_sidecar(r);
    return;
  }
  throw std::logic_error("no sprite written at " + path);
}

cairo_surface_t* ContentWriter::read_sprite(const std::string& path) const {
  const std::filesystem::path pix = root_ / (path + ".pix");
  std::ifstream is(pix, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(is)), std::istreambuf_iterator<char>());
  ts::PictureData data;
  std::string error;
  if (!is.good() && !is.eof()) throw std::runtime_error("cannot read " + pix.string());
  if (!ts::DecodePictureFile(bytes, data, error))
    throw std::runtime_error("cannot read " + pix.string() + ": " + error);
  // The surface is built at the stored size, so a sprite stored at half size would come back
  // smaller than it is drawn.
  if (data.header.scale != 1) throw std::runtime_error(pix.string() + ": stored at a smaller size");
  const int w = data.header.width, h = data.header.height;
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  const int stride = cairo_image_surface_get_stride(s);
  unsigned char* out = cairo_image_surface_get_data(s);
  // Premultiplied with the rounding of Cairo's PNG reader.
  const auto mul = [](std::uint32_t a, std::uint32_t c) {
    // Divides a * c by 255 with rounding, using shifts only: 128 * 128 gives 16512 after the 0x80,
    // then (64 + 16512) >> 8 = 64. Alpha 0 gives 0, so colours bled into clear pixels vanish
    // again.
    const std::uint32_t t = a * c + 0x80;
    return ((t >> 8) + t) >> 8;
  };
  for (int y = 0; y < h; ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(out + static_cast<std::ptrdiff_t>(y) * stride);
    for (int x = 0; x < w; ++x) {
      const std::uint32_t v =
          data.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(w) +
                      static_cast<std::size_t>(x)];
      const std::uint32_t a = v >> 24;
      row[x] =
          a << 24 | mul(a, v >> 16 & 0xFF) << 16 | mul(a, v >> 8 & 0xFF) << 8 | mul(a, v & 0xFF);
    }
  }
  // The pixels were written behind Cairo's back, so it must be told before the surface is used as
  // a source.
  cairo_surface_mark_dirty(s);
  return s;
}

void ContentWriter::clip(const std::string& path, const std::vector<float>& samples,
                         int sample_rate, const std::string& note, ClipEncoding encoding,
                         float quality) {
  for (const ClipRecord& r : clips_) {
    if (r.path == path) throw std::logic_error("clip written twice: " + path);
  }
  std::vector<std::uint8_t> bytes;
  // Wav skips this step and OggVorbis skips the next one; Smaller runs both and compares the
  // results.
  if (encoding != ClipEncoding::Wav)
    bytes = encode_ogg_vorbis(samples, sample_rate, quality, stream_serial(path));
  if (encoding != ClipEncoding::OggVorbis) {
    std::vector<std::uint8_t> wav = encode_wav_pcm16(samples, sample_rate);
    // Empty bytes mean no Ogg was made, so the WAV is taken. Otherwise it wins when smaller or
    // equal in size, which makes a tie go to WAV.
    if (bytes.empty() || wav.size() <= bytes.size()) {
      bytes = std::move(wav);
      encoding = ClipEncoding::Wav;
    }
  }
  // Still Smaller here means the Ogg won. The record must name a concrete encoding, since the file
  // extension is derived from it.
  if (encoding == ClipEncoding::Smaller) encoding = ClipEncoding::OggVorbis;
  ClipRecord rec{path, samples.size(), sample_rate, note, encoding};
  write_bytes(file_for(path, rec.extension()), bytes);
  // A file of the other encoding from an older run would shadow or double this clip; drop it.
  std::filesystem::remove(file_for(path, encoding == ClipEncoding::OggVorbis ? ".wav" : ".ogg"));
  clips_.push_back(std::move(rec));
}

// Rows come out in the order the assets were written, sprites first and then clips.
std::string ContentWriter::markdown_tables() const {
  std::ostringstream os;
  os << "| Sprite path | Size (px) | Pivot | Notes |\n";
  os << "| --- | --- | --- | --- |\n";
  for (const SpriteRecord& r : sprites_) {
    os << "| `" << r.path << "` | " << r.width << "x" << r.height;
    if (r.scale != 1) os << " (stored at 1/" << r.scale << ")";
    os << " | ";
    if (!is_centre(r.pivot.x) || !is_centre(r.pivot.y))
      os << number(r.pivot.x) << ", " << number(r.pivot.y);
    else
      os << "centre";
    os << " | " << escape_cell(r.note);
    if (!r.made_ahead) os << " (made when first drawn)";
    os << " |\n";
  }
  os << "\n| Clip path | Length (s) | Samples | Notes |\n";
  os << "| --- | --- | --- | --- |\n";
  for (const ClipRecord& r : clips_) {
    char secs[32];
    // Three decimals, so 22050 samples at 44100 Hz show as 0.500.
    std::snprintf(secs, sizeof secs, "%.3f", r.seconds());
    os << "| `" << r.path << r.extension() << "` | " << secs << " | " << r.samples << " | "
       << escape_cell(r.note) << " |\n";
  }
  return os.str();
}

}  // namespace gen
