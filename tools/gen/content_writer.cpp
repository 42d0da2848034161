#include "content_writer.h"

#include <cairo.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "ogg_writer.h"
#include "wav_writer.h"

namespace gen {

namespace {

// Short fixed-point text for a number: at most four decimals, no trailing zeros.
std::string number(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.4f", v);
  std::string s = buf;
  while (!s.empty() && s.back() == '0') s.pop_back();
  if (!s.empty() && s.back() == '.') s.pop_back();
  if (s == "-0") s = "0";
  return s;
}

bool is_centre(double v) {
  return std::abs(v - 0.5) < 1e-9;
}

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

void write_bytes(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes) {
  std::ofstream os(file, std::ios::binary | std::ios::trunc);
  os.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (!os) throw std::runtime_error("cannot write " + file.string());
}

// A stream's serial number from its asset path (FNV-1a), so every file is the same on every run.
std::uint32_t stream_serial(const std::string& path) {
  std::uint32_t h = 2166136261u;
  for (unsigned char c : path) h = (h ^ c) * 16777619u;
  return h;
}

}  // namespace

Pivot pivot_from_pixels(double px, double py_from_top, int width, int height) {
  return {px / width, 1.0 - py_from_top / height};
}

bool SpriteRecord::has_sidecar() const {
  return !is_centre(pivot.x) || !is_centre(pivot.y);
}

std::string sidecar_json(const SpriteRecord& rec) {
  return "{\"ppu\": " + std::to_string(kPixelsPerUnit) + ", \"pivot\": [" + number(rec.pivot.x) +
         ", " + number(rec.pivot.y) + "]}\n";
}

ContentWriter::ContentWriter(std::filesystem::path root) : root_(std::move(root)) {}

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
  for (const SpriteRecord& r : sprites_) {
    if (r.path == path) throw std::logic_error("sprite written twice: " + path);
  }
  SpriteRecord rec{path, canvas.width(), canvas.height(), pivot, note};
  cairo_surface_flush(canvas.surface());
  const std::filesystem::path png = file_for(path, ".png");
  if (cairo_surface_write_to_png(canvas.surface(), png.c_str()) != CAIRO_STATUS_SUCCESS) {
    throw std::runtime_error("cannot write " + png.string());
  }
  const std::filesystem::path json = file_for(path, ".sprite.json");
  if (rec.has_sidecar()) {
    std::ofstream os(json, std::ios::binary | std::ios::trunc);
    os << sidecar_json(rec);
    if (!os) throw std::runtime_error("cannot write " + json.string());
  } else {
    // A stale sidecar from an older run would move the pivot; drop it.
    std::filesystem::remove(json);
  }
  sprites_.push_back(std::move(rec));
}

void ContentWriter::clip(const std::string& path, const std::vector<float>& samples,
                         int sample_rate, const std::string& note, ClipEncoding encoding,
                         float quality) {
  for (const ClipRecord& r : clips_) {
    if (r.path == path) throw std::logic_error("clip written twice: " + path);
  }
  std::vector<std::uint8_t> bytes;
  if (encoding != ClipEncoding::Wav)
    bytes = encode_ogg_vorbis(samples, sample_rate, quality, stream_serial(path));
  if (encoding != ClipEncoding::OggVorbis) {
    std::vector<std::uint8_t> wav = encode_wav_pcm16(samples, sample_rate);
    if (bytes.empty() || wav.size() <= bytes.size()) {
      bytes = std::move(wav);
      encoding = ClipEncoding::Wav;
    }
  }
  if (encoding == ClipEncoding::Smaller) encoding = ClipEncoding::OggVorbis;
  ClipRecord rec{path, samples.size(), sample_rate, note, encoding};
  write_bytes(file_for(path, rec.extension()), bytes);
  // A file of the other encoding from an older run would shadow or double this clip; drop it.
  std::filesystem::remove(file_for(path, encoding == ClipEncoding::OggVorbis ? ".wav" : ".ogg"));
  clips_.push_back(std::move(rec));
}

std::string ContentWriter::markdown_tables() const {
  std::ostringstream os;
  os << "| Sprite path | Size (px) | Pivot | Notes |\n";
  os << "| --- | --- | --- | --- |\n";
  for (const SpriteRecord& r : sprites_) {
    os << "| `" << r.path << "` | " << r.width << "x" << r.height << " | ";
    if (r.has_sidecar())
      os << number(r.pivot.x) << ", " << number(r.pivot.y);
    else
      os << "centre";
    os << " | " << escape_cell(r.note) << " |\n";
  }
  os << "\n| Clip path | Length (s) | Samples | Notes |\n";
  os << "| --- | --- | --- | --- |\n";
  for (const ClipRecord& r : clips_) {
    char secs[32];
    std::snprintf(secs, sizeof secs, "%.3f", r.seconds());
    os << "| `" << r.path << r.extension() << "` | " << secs << " | " << r.samples << " | "
       << escape_cell(r.note) << " |\n";
  }
  return os.str();
}

}  // namespace gen
