// Writes finished sprites and clips into the content folder and remembers
// what it wrote, so the tool can print the asset table and the tests can
// check every file against what was promised.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include "canvas.h"
#include "synth.h"

namespace gen {

// Pivot in 0..1 of the sprite's width and height, origin at the bottom-left.
struct Pivot {
  double x = 0.5;
  double y = 0.5;
};

// Pivot of a point given in pixels from the sprite's top-left corner.
Pivot pivot_from_pixels(double px, double py_from_top, int width, int height);

struct SpriteRecord {
  std::string path;  // asset path, e.g. "png/Blocks/square_calm"
  int width = 0;     // the size the game draws it at
  int height = 0;
  Pivot pivot;
  std::string note;
  int scale = 1;  // stored at 1/scale of width and height, scaled up when loaded
  // Pixels made in the frames after the sprite loads (true), or only when it is first drawn:
  // for big pictures that are seldom shown or read once, which need not sit in memory meanwhile.
  bool made_ahead = true;
  bool has_sidecar() const;
};

struct ClipRecord {
  std::string path;  // asset path without extension, e.g. "Audio/SE/count_SE"
  std::size_t samples = 0;
  int sample_rate = 0;
  std::string note;
  ClipEncoding encoding = ClipEncoding::Wav;  // Wav or OggVorbis, as written
  double seconds() const { return static_cast<double>(samples) / sample_rate; }
  // The file's extension, ".wav" or ".ogg".
  const char* extension() const { return encoding == ClipEncoding::OggVorbis ? ".ogg" : ".wav"; }
};

// The text of a sprite's sidecar file, e.g. {"ppu": 100, "pivot": [0.5, 0.72]}, with
// "ahead": false for a sprite not made ahead.
std::string sidecar_json(const SpriteRecord& rec);

class ContentWriter {
 public:
  explicit ContentWriter(std::filesystem::path root);

  // Writes <root>/<path>.pix (the game's picture file) and, for an off-centre pivot (or a
  // sprite marked below), <root>/<path>.sprite.json.
  void sprite(const std::string& path, const Canvas& canvas, const std::string& note = {},
              Pivot pivot = {});
  // The same for a smooth picture drawn at half its size: the game scales it up twice when it
  // loads it, so the sprite is twice the canvas's width and height.
  void sprite_at_half(const std::string& path, const Canvas& canvas, const std::string& note = {},
                      Pivot pivot = {});
  // Marks a sprite written before as made when first drawn (see SpriteRecord::made_ahead) and
  // writes its sidecar.
  void make_when_drawn(const std::string& path);
  // A sprite written before, as a premultiplied Cairo surface the caller destroys; throws when
  // it cannot be read.
  cairo_surface_t* read_sprite(const std::string& path) const;
  // Writes <root>/<path>.wav (16-bit PCM mono) or <root>/<path>.ogg (Ogg Vorbis mono at
  // `quality`), as `encoding` says; the record holds the encoding written.
  void clip(const std::string& path, const std::vector<float>& samples, int sample_rate,
            const std::string& note = {}, ClipEncoding encoding = ClipEncoding::Wav,
            float quality = kMusicQuality);

  const std::vector<SpriteRecord>& sprites() const { return sprites_; }
  const std::vector<ClipRecord>& clips() const { return clips_; }
  const std::filesystem::path& root() const { return root_; }

  // Markdown tables of everything written so far (used for docs/content.md).
  std::string markdown_tables() const;

 private:
  void write_sprite(const std::string& path, const Canvas& canvas, int scale,
                    const std::string& note, Pivot pivot);
  void write_sidecar(const SpriteRecord& rec) const;
  std::filesystem::path file_for(const std::string& path, const std::string& ext) const;

  std::filesystem::path root_;
  std::vector<SpriteRecord> sprites_;
  std::vector<ClipRecord> clips_;
};

}  // namespace gen
