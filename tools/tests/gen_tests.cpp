// Checks of the content generator's output: the WAV encoding byte for byte,
// the sound clips' lengths, levels and loop seams, the music's Ogg Vorbis
// encoding decoded again, and a full generation run
// (twice, to prove it is deterministic) checked against what each file claims.
//
//   ts_gen_content_tests <scratch-dir>
#include <cairo.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "content_writer.h"
#include "engine/render/detail/PictureCodec.h"
#include "generate.h"
#include "ogg_writer.h"
#include "synth.h"
#include "wav_writer.h"

namespace fs = std::filesystem;

namespace {

// Runs the content generator's clip, music and picture code, both in memory and through two
// complete runs on disk, and measures the results against fixed limits and tables. Expectations go
// through check(), which adds to this one counter and lets the run go on, so a single run can
// report many failures; main turns the counter into the exit code. Small readers (WAV fields, an
// Ogg decoder over memory, a picture loader) turn the output back into plain numbers that the
// tests compare. The in-memory tests come first, and the disk test needs a scratch folder in which
// it deletes and rebuilds run_a and run_b.
int g_failures = 0;

// A failed check does not stop the caller. Code that goes on to index or divide by something just
// checked has to return or continue by itself.
void check(bool ok, const std::string& what) {
  if (!ok) {
    ++g_failures;
    std::fprintf(stderr, "FAIL: %s\n", what.c_str());
  }
}

// Little-endian read without a bounds check: the caller makes sure that at + 4 bytes exist. Bytes
// 22 56 00 00 (hex) give 0x5622 = 22050. The top byte is widened to unsigned first, because as a
// promoted int a value of 0x80 or more would be shifted into the sign bit.
std::uint32_t u32(const std::vector<std::uint8_t>& b, std::size_t at) {
  return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) |
         (static_cast<std::uint32_t>(b[at + 3]) << 24);
}
std::uint16_t u16(const std::vector<std::uint8_t>& b, std::size_t at) {
  return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8));
}
std::string tag(const std::vector<std::uint8_t>& b, std::size_t at) {
  return std::string(b.begin() + static_cast<std::ptrdiff_t>(at),
                     b.begin() + static_cast<std::ptrdiff_t>(at + 4));
}

// A file that can't be opened gives an empty vector, not an error, so a missing file shows up as a
// failed size, header or decode check in the caller.
std::vector<std::uint8_t> read_bytes(const fs::path& p) {
  std::ifstream is(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(is), std::istreambuf_iterator<char>()};
}

// Header must describe 16-bit mono PCM at 22050 Hz and match the file size.
void check_wav_header(const std::vector<std::uint8_t>& b, std::size_t samples,
                      const std::string& name) {
  check(b.size() == 44 + samples * 2, name + ": file size is header + 2 bytes per sample");
  // The checks below read fixed offsets up to byte 43, so a shorter file has to stop here. A file
  // of the wrong size but with a whole header is still examined.
  if (b.size() < 44) return;
  check(tag(b, 0) == "RIFF" && tag(b, 8) == "WAVE", name + ": RIFF/WAVE tags");
  // The RIFF size leaves out the 8 bytes of the tag and of the size field itself: 5 samples make a
  // 54-byte file, and the field holds 46.
  check(u32(b, 4) == b.size() - 8, name + ": RIFF size");
  check(tag(b, 12) == "fmt " && u32(b, 16) == 16, name + ": fmt chunk");
  check(u16(b, 20) == 1, name + ": PCM format");
  check(u16(b, 22) == 1, name + ": mono");
  check(u32(b, 24) == 22050, name + ": 22050 Hz");
  // Byte rate is the sample rate times the 2 bytes of a mono 16-bit frame, 44100 here.
  check(u32(b, 28) == 22050 * 2, name + ": byte rate");
  check(u16(b, 32) == 2 && u16(b, 34) == 16, name + ": block align and bit depth");
  check(tag(b, 36) == "data" && u32(b, 40) == samples * 2, name + ": data chunk size");
}

void test_wav_encoding() {
  const std::vector<float> s = {0.0f, 0.5f, -1.0f, 1.5f, -0.25f};
  const std::vector<std::uint8_t> b = gen::encode_wav_pcm16(s, 22050);
  check_wav_header(b, s.size(), "encoded wav");
  // Reading the samples back is pointless, and could run past the end, unless exactly five 2-byte
  // samples follow the header.
  if (b.size() != 44 + 10) return;
  // The cast to int16_t brings the sign back: the stored bits 0x8001 read as -32767.
  const auto at = [&](std::size_t i) { return static_cast<std::int16_t>(u16(b, 44 + 2 * i)); };
  check(at(0) == 0, "wav sample 0.0 -> 0");
  // The expected values follow from a scale of 32767 with rounding to nearest: 0.5 gives 16383.5,
  // stored as 16384, and -0.25 gives -8191.75, stored as -8192. Full scale is symmetric, so -1.0
  // gives -32767 and not -32768.
  check(at(1) == 16384, "wav sample 0.5 -> 16384 (rounded)");
  check(at(2) == -32767, "wav sample -1.0 -> -32767");
  check(at(3) == 32767, "wav sample 1.5 is clamped to 32767");
  check(at(4) == -8192, "wav sample -0.25 -> -8192");
}

double rms(const std::vector<float>& s) {
  double sum = 0.0;
  for (float v : s) sum += static_cast<double>(v) * v;
  // The guard for an empty buffer avoids 0 / 0 and reports silence instead.
  return s.empty() ? 0.0 : std::sqrt(sum / static_cast<double>(s.size()));
}

void test_sound_effects() {
  // Allowed length in seconds, both ends included. Where the two are equal, as for the SCREW_SE
  // clips, the length has to match to the sample.
  struct Want {
    double min_s, max_s;
  };
  const std::map<std::string, Want> want = {
      {"COUNT_DOWN_SE", {0.1, 0.2}},  {"TAP_ITEM_DOWN_SE", {0.08, 0.16}},
      {"BALLOON_SE", {0.25, 0.35}},   {"EXPLOSION1_SE", {0.6, 1.0}},
      {"count_SE", {0.05, 0.15}},     {"SCREW_SE_0.4", {0.4, 0.4}},
      {"SCREW_SE_0.8", {0.8, 0.8}},   {"SCREW_SE_1.2", {1.2, 1.2}},
      {"SCREW_SE_1.6", {1.6, 1.6}},   {"SELECT_TAP_BUTTOM_SE", {0.1, 0.2}},
      {"BACK_BUTTOM_SE", {0.1, 0.2}}, {"JG_CLEAR", {2.0, 3.0}},
      {"JG_FAIL", {2.0, 3.0}},        {"LAND_SE", {0.1, 0.25}},
      {"SPLASH_SE", {0.4, 0.8}},      {"LOCKED_SE", {0.15, 0.35}},
  };
  std::set<std::string> seen;
  for (const gen::Clip& c : gen::make_sound_effects()) {
    const std::string prefix = "Audio/SE/";
    check(c.path.rfind(prefix, 0) == 0, c.path + ": lives in Audio/SE");
    const std::string name = c.path.substr(prefix.size());
    seen.insert(name);
    const auto it = want.find(name);
    check(it != want.end(), name + ": is an expected effect");
    // An unknown name has no limits to test against, and front() and back() below need at least
    // one sample.
    if (it == want.end() || c.samples.empty()) continue;
    // Rounding keeps the exact-length entries exact: 0.4 s is 8820 samples, and truncation could
    // lose one if the product fell just below a whole number.
    const std::size_t lo = static_cast<std::size_t>(std::llround(it->second.min_s * 22050));
    const std::size_t hi = static_cast<std::size_t>(std::llround(it->second.max_s * 22050));
    check(c.samples.size() >= lo && c.samples.size() <= hi, name + ": length in range");
    check(gen::peak_of(c.samples) <= 0.7, name + ": peak at most 0.7 (room for the encoder)");
    // loudness_db is given a gen::Buffer, so the clip's float samples are copied into one first.
    const double loudness = gen::loudness_db(gen::Buffer(c.samples.begin(), c.samples.end()));
    check(loudness >= -26.0 && loudness <= -16.0, name + ": loudness in the mix's band");
    check(rms(c.samples) > 0.02, name + ": has real content");
    check(std::abs(gen::mean_of(c.samples)) <= 0.005, name + ": no DC offset");
    check(std::abs(c.samples.front()) < 1e-6 && std::abs(c.samples.back()) < 1e-6,
          name + ": starts and ends at silence (no click)");
  }
  check(seen.size() == want.size(), "every expected effect is made exactly once");
}

// Wrapping from the last sample to the first must continue the wave the way
// the last 10 ms were moving: both the step and the error of a straight-line
// prediction stay within what the tail itself shows.
void check_seam(const std::vector<float>& x, const std::string& name) {
  // 220 samples at 22050 Hz are just under 10 ms.
  const std::size_t n = x.size(), window = 220;
  // With at least window + 2 samples the loop below starts at index 2 or later, so x[i - 1] is
  // always inside the buffer.
  if (n < window + 2) {
    check(false, name + ": long enough to judge its seam");
    return;
  }
  double tail_step = 0.0, tail_curve = 0.0;
  for (std::size_t i = n - window; i + 1 < n; ++i) {
    tail_step = std::max(tail_step, std::abs(static_cast<double>(x[i + 1]) - x[i]));
    // The second difference is the error of a straight-line guess: after 0.1 and 0.2 the line
    // predicts 0.3, so a next sample of 0.28 counts as 0.02.
    tail_curve =
        std::max(tail_curve, std::abs(static_cast<double>(x[i + 1]) - 2.0 * x[i] + x[i - 1]));
  }
  // The same two measures are taken across the wrap, with x[0] as the sample that follows x[n -
  // 1]. A kink in the slope fails the second even when the step itself is small.
  const double seam_step = std::abs(static_cast<double>(x[0]) - x[n - 1]);
  const double seam_curve = std::abs(static_cast<double>(x[0]) - 2.0 * x[n - 1] + x[n - 2]);
  // Twice the tail's own largest movement is allowed. The extra 1e-4 keeps a nearly silent tail,
  // whose limits are close to zero, from failing on tiny differences.
  check(seam_step <= 2.0 * tail_step + 1e-4 && seam_curve <= 2.0 * tail_curve + 1e-4,
        name + ": loops without a jump at the seam");
}

void test_music_loops() {
  struct Want {
    double bpm;
    int bars;
  };
  const std::map<std::string, Want> want = {
      {"Audio/BGM/title", {120, 16}},
      {"Audio/BGM/STAGE_PT1", {90, 12}},
      {"Audio/BGM/STAGE_PT2", {140, 16}},
  };
  const std::vector<gen::Clip> clips = gen::make_music();
  check(clips.size() == want.size(), "three music loops");
  for (const gen::Clip& c : clips) {
    const auto it = want.find(c.path);
    check(it != want.end(), c.path + ": is an expected loop");
    if (it == want.end() || c.samples.size() < 2) continue;
    const std::vector<float>& x = c.samples;
    const double seconds = static_cast<double>(x.size()) / 22050;
    check(seconds >= 20.0 && seconds <= 40.0, c.path + ": 20 to 40 seconds long");
    // Samples per beat: 22050 * 60 / 120 = 11025, and 4 beats times 16 bars make 705600 samples,
    // or 32 s. The other two tempos give 14700 and 9450. All are whole numbers, so the exact
    // comparison of doubles below is sound.
    const double spb = 22050 * 60.0 / it->second.bpm;
    check(static_cast<double>(x.size()) == spb * 4 * it->second.bars,
          c.path + ": exactly a whole number of bars");
    check(gen::peak_of(x) <= 0.9, c.path + ": peak at most 0.9");
    // The target is -16 dB, met within 0.01 dB; adding 16 makes the difference zero at the target.
    check(std::abs(gen::loudness_db(gen::Buffer(x.begin(), x.end())) + 16.0) < 0.01,
          c.path + ": at the music's loudness");
    check(rms(x) > 0.05, c.path + ": has real content");
    check(std::abs(gen::mean_of(x)) <= 0.005, c.path + ": no DC offset");
    check_seam(x, c.path);
  }
}

// An Ogg Vorbis file image decoded with libvorbisfile.
struct DecodedOgg {
  // Set last, after the stream was read to its end. If decoding breaks midway it stays false
  // although samples may already hold a part, so callers test ok before they use the rest.
  bool ok = false;
  int channels = 0;
  long rate = 0;
  // First channel only; the mono checks compare channels separately.
  std::vector<float> samples;
};

// Borrows the byte vector, which has to outlive the decoding, and remembers how far it has been
// read.
struct MemoryReader {
  const std::vector<std::uint8_t>* bytes;
  std::size_t at = 0;
};

// Follows the contract of fread, as libvorbisfile expects: the result counts items, not bytes, and
// 0 at the end of the data means end of file.
std::size_t read_memory(void* out, std::size_t size, std::size_t count, void* source) {
  auto* r = static_cast<MemoryReader*>(source);
  // Clamped to what is left, so r->at never passes the size and this subtraction can't wrap
  // around.
  const std::size_t n = std::min(size * count, r->bytes->size() - r->at);
  std::memcpy(out, r->bytes->data() + r->at, n);
  r->at += n;
  return size ? n / size : 0;
}

DecodedOgg decode_ogg(const std::vector<std::uint8_t>& bytes) {
  DecodedOgg d;
  MemoryReader reader{&bytes};
  // Without a seek callback libvorbisfile treats the source as a plain stream. Without a close
  // callback ov_clear leaves the reader alone, which is right since it lives on this stack frame.
  const ov_callbacks callbacks{read_memory, nullptr, nullptr, nullptr};  // read forward only
  OggVorbis_File vf;
  // No ov_clear on this path: a failed open releases its own state.
  if (ov_open_callbacks(&reader, &vf, nullptr, 0, callbacks) != 0) return d;
  // The info belongs to vf, so the two values are copied out before ov_clear frees it.
  const vorbis_info* info = ov_info(&vf, -1);
  d.channels = info->channels;
  d.rate = info->rate;
  for (;;) {
    float** pcm = nullptr;
    int section = 0;
    const long n = ov_read_float(&vf, &pcm, 4096, &section);
    // Negative results include gaps in the stream, so damaged data fails the decode instead of
    // being skipped over.
    if (n < 0) {
      ov_clear(&vf);
      return d;
    }
    if (n == 0) break;
    // One call may return fewer than the 4096 samples asked for, and pcm points into the decoder's
    // own buffers, which the next call reuses. Hence the copy on each pass.
    d.samples.insert(d.samples.end(), pcm[0], pcm[0] + n);
  }
  ov_clear(&vf);
  d.ok = true;
  return d;
}

// Every clip, encoded in Ogg Vorbis as the generator encodes it and decoded again: the same
// length to the sample, close to the synthesised wave, no DC offset; the music far smaller than
// the WAV and still looping without a seam.
void test_clip_encoding() {
  std::vector<gen::Clip> clips = gen::make_sound_effects();
  // Taken before the music is appended: from this index on, a clip is music and gets the stricter
  // limits.
  const std::size_t effects = clips.size();
  for (gen::Clip& c : gen::make_music()) clips.push_back(std::move(c));
  for (std::size_t k = 0; k < clips.size(); ++k) {
    const gen::Clip& c = clips[k];
    const bool music = k >= effects;
    check(c.encoding == (music ? gen::ClipEncoding::OggVorbis : gen::ClipEncoding::Smaller),
          c.path + (music ? ": Ogg Vorbis" : ": Ogg Vorbis or WAV, whichever is smaller"));
    // Encodes each clip as Vorbis, even an effect that may end up stored as WAV, so the quality
    // setting is tested for all of them.
    const std::vector<std::uint8_t> ogg =
        gen::encode_ogg_vorbis(c.samples, gen::kSampleRate, c.quality, 7);
    const DecodedOgg d = decode_ogg(ogg);
    check(d.ok, c.path + ": the Ogg Vorbis stream decodes");
    if (!d.ok) continue;
    check(d.channels == 1 && d.rate == gen::kSampleRate, c.path + ": mono at 22050 Hz");
    check(d.samples.size() == c.samples.size(), c.path + ": decodes to exactly its samples");
    // The comparison below walks both buffers with one index and needs equal lengths.
    if (d.samples.size() != c.samples.size()) continue;
    double signal = 0.0, noise = 0.0;
    for (std::size_t i = 0; i < c.samples.size(); ++i) {
      const double x = c.samples[i], e = d.samples[i] - x;
      signal += x * x;
      noise += e * e;
    }
    // The floor on noise avoids a division by zero for a perfect copy. With signal 100, noise 1
    // gives 20 dB and passes either bar, while noise 10 gives 10 dB, just enough for an effect but
    // too little for music.
    const double snr_db = 10.0 * std::log10(signal / std::max(noise, 1e-30));
    // Noise (the explosion, the splash) is coded by its spectrum, not its wave: a lower bar.
    const double least_snr_db = music ? 18.0 : 10.0;
    check(snr_db >= least_snr_db, c.path + ": decoded within " + std::to_string(least_snr_db) +
                                      " dB SNR of the synthesised wave (got " +
                                      std::to_string(snr_db) + ")");
    check(std::abs(gen::mean_of(d.samples)) <= 0.005, c.path + ": no DC offset once decoded");
    if (music) {
      check_seam(d.samples, c.path + " (decoded)");
      // A loop of 705600 samples makes a WAV of 1411244 bytes, so its Ogg stream may take at most
      // 176405.
      check(ogg.size() * 8 < gen::encode_wav_pcm16(c.samples, gen::kSampleRate).size(),
            c.path + ": under an eighth of the WAV's size");
    }
    check(ogg == gen::encode_ogg_vorbis(c.samples, gen::kSampleRate, c.quality, 7),
          c.path + ": the same bytes when encoded again");
  }
}

struct Image {
  int w = 0, h = 0;
  std::vector<std::uint32_t> px;  // premultiplied ARGB
  // Rows are stored one after another from the top. There is no range check, so callers have to
  // keep x and y inside w and h.
  std::uint32_t at(int x, int y) const { return px[static_cast<std::size_t>(y) * w + x]; }
};

// A picture file as the game loads it: decoded and scaled up to the size it is drawn at. Empty
// when the file is missing or broken (the failure is counted).
Image load_picture(const fs::path& p) {
  // Stays 0 by 0 on failure, which the callers' size checks then reject as well.
  Image img;
  const std::vector<std::uint8_t> bytes = read_bytes(p);
  ts::PictureData data;
  std::string error;
  if (!ts::DecodePictureFile(
          std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), data,
          error)) {
    check(false, p.generic_string() + ": readable picture (" + error + ")");
    return img;
  }
  // The header holds the stored size; multiplied by the scale it gives the drawn size that the
  // sprite records are compared with.
  img.w = data.header.width * data.header.scale;
  img.h = data.header.height * data.header.scale;
  if (data.header.scale == 1) {
    img.px = std::move(data.pixels);
  } else {
    // UpscaleTwice writes through a bare pointer, so the buffer must have its full size
    // beforehand.
    img.px.resize(static_cast<std::size_t>(img.w) * static_cast<std::size_t>(img.h));
    ts::UpscaleTwice(data.pixels.data(), data.header.width, data.header.height, img.px.data());
  }
  // Premultiplied, so that what clear pixels hold (their neighbours' colour) weighs nothing.
  for (std::uint32_t& v : img.px) {
    const std::uint32_t a = v >> 24;
    // Adding 127 rounds to the nearest value: colour 200 at alpha 128 gives 25727 / 255 = 100.
    // Alpha 0 clears the colour and alpha 255 leaves it unchanged.
    const auto mul = [a](std::uint32_t c) { return (c * a + 127) / 255; };
    v = a << 24 | mul(v >> 16 & 0xFF) << 16 | mul(v >> 8 & 0xFF) << 8 | mul(v & 0xFF);
  }
  return img;
}

// Shift 0 is blue, 8 green, 16 red and 24 alpha. The result is a signed int so that subtracting
// two channels can go below zero.
int channel(std::uint32_t p, int shift) {
  return static_cast<int>((p >> shift) & 0xFFu);
}

// Mean per-channel difference between two columns of an image.
double column_difference(const Image& img, int a, int b) {
  double sum = 0.0;
  for (int y = 0; y < img.h; ++y) {
    for (int sh : {0, 8, 16, 24})
      sum += std::abs(channel(img.at(a, y), sh) - channel(img.at(b, y), sh));
  }
  // Averaged over the rows and the four channels, so the result is in levels of 0 to 255 whatever
  // the image height.
  return sum / (img.h * 4.0);
}

// A strip tiles when wrapping from its last column to its first is no rougher
// than stepping between two neighbouring columns inside it.
void check_tiles(const Image& img, const std::string& name) {
  // Also catches a picture that failed to load, whose width is 0, before any column is read.
  if (img.w < 4) {
    check(false, name + ": loaded");
    return;
  }
  const double seam = column_difference(img, img.w - 1, 0);
  // The rougher of the two column pairs at the strip's ends sets the limit, plus one level of
  // slack: if they differ by 2.0 and 3.0, the seam may differ by up to 4.0.
  const double inside =
      std::max(column_difference(img, 0, 1), column_difference(img, img.w - 2, img.w - 1));
  check(seam <= inside + 1.0, name + ": tiles horizontally without a visible seam");
}

// The game stretches a background's edge rows and columns over a screen taller or wider than it:
// the sky's edges must hold only sky (blue over red), or a piece of confetti runs as a streak.
void check_sky_edges(const Image& img, int sky_bottom, const std::string& name) {
  // Starts false for an empty image, so a picture that didn't load fails here instead of passing
  // with no pixels tested.
  bool clean = img.w > 0;
  const auto sky = [&](int x, int y) {
    const std::uint32_t p = img.at(x, y);
    // Red may exceed blue by up to 8 levels, which lets near-neutral pixels through: red 200
    // passes with blue 195 and fails with blue 190.
    return channel(p, 0) + 8 >= channel(p, 16);  // blue, red
  };
  for (int x = 0; x < img.w; ++x) clean = clean && sky(x, 0);
  // The side columns are tested down to sky_bottom, not including it; below that row other colours
  // are allowed.
  for (int y = 0; y < sky_bottom && y < img.h; ++y) clean = clean && sky(0, y) && sky(img.w - 1, y);
  check(clean, name + ": its edges hold only sky, so stretching them draws no streak");
}

void test_generated_files(const fs::path& scratch) {
  const fs::path a = scratch / "run_a", b = scratch / "run_b";
  // Files left by an earlier run would upset the file counts below, so both folders are emptied
  // before the writers are made.
  fs::remove_all(a);
  fs::remove_all(b);
  gen::ContentWriter wa(a), wb(b);
  gen::generate_content(wa);
  gen::generate_content(wb);

  // Deterministic: both runs wrote the same set of files with the same bytes.
  std::map<std::string, fs::path> files_a, files_b;
  for (const auto& e : fs::recursive_directory_iterator(a)) {
    // Keys are paths relative to the run's folder, with forward slashes, so the two runs can be
    // compared with each other.
    if (e.is_regular_file()) files_a[fs::relative(e.path(), a).generic_string()] = e.path();
  }
  for (const auto& e : fs::recursive_directory_iterator(b)) {
    if (e.is_regular_file()) files_b[fs::relative(e.path(), b).generic_string()] = e.path();
  }
  check(files_a.size() == files_b.size(), "both runs wrote the same number of files");
  // Equal counts, plus each file of the first run found in the second, mean that the two sets of
  // names are the same.
  for (const auto& [rel, path] : files_a) {
    const auto other = files_b.find(rel);
    check(other != files_b.end() && read_bytes(path) == read_bytes(other->second),
          rel + ": identical in both runs");
  }

  // Every sprite is a picture of the recorded size; a sidecar exists exactly
  // when the pivot is off-centre, and says what the record says.
  std::set<std::string> sprite_paths;
  for (const gen::SpriteRecord& r : wa.sprites()) {
    sprite_paths.insert(r.path);
    const Image img = load_picture(a / (r.path + ".pix"));
    check(img.w == r.width && img.h == r.height, r.path + ": picture has the recorded size");
    const fs::path side = a / (r.path + ".sprite.json");
    // Tested in both directions: a missing sidecar fails, and so does one that the record doesn't
    // call for.
    check(fs::exists(side) == r.has_sidecar(),
          r.path + ": sidecar present iff pivot is off-centre or not made ahead");
    if (r.has_sidecar()) {
      const std::vector<std::uint8_t> bytes = read_bytes(side);
      check(std::string(bytes.begin(), bytes.end()) == gen::sidecar_json(r),
            r.path + ": sidecar content");
      check(r.pivot.x >= 0 && r.pivot.x <= 1 && r.pivot.y >= 0 && r.pivot.y <= 1,
            r.path + ": pivot inside the sprite");
    }
  }
  // One picture per sprite, one file per clip and one sidecar for each record that has one. A
  // stray file makes the real count larger.
  const std::size_t expected_files =
      wa.sprites().size() + wa.clips().size() +
      static_cast<std::size_t>(
          std::count_if(wa.sprites().begin(), wa.sprites().end(),
                        [](const gen::SpriteRecord& r) { return r.has_sidecar(); }));
  check(files_a.size() == expected_files,
        "no files beyond the recorded sprites, sidecars and clips");

  // Sizes the game's layout and physics rely on.
  const std::map<std::string, std::pair<int, int>> sizes = {
      {"png/Blocks/square_calm", {100, 100}},
      {"png/Blocks/plank_calm", {300, 50}},
      {"png/Blocks/long_plank_calm", {400, 50}},
      {"png/Blocks/circle_calm", {100, 100}},
      {"png/Blocks/small_square_calm", {60, 60}},
      {"png/Blocks/lock_square", {100, 100}},
      {"png/Blocks/lock_plank", {300, 50}},
      {"png/Stage/platform_wide", {600, 60}},
      {"png/Stage/platform_narrow", {300, 60}},
      {"png/Stage/pillar", {60, 300}},
      {"png/Stage/slope", {300, 150}},
      {"png/Stage/water", {2400, 150}},
      {"png/BG/title", {720, 1280}},
      {"png/BG/stage_select", {720, 1280}},
      {"png/BG/stage_day", {720, 1280}},
      {"png/UI/fade_mask", {720, 1280}},
      {"png/UI/ad_card", {720, 1280}},
      {"png/UI/white", {4, 4}},
      {"png/StageSelect/tile_open", {140, 140}},
      {"png/StageSelect/tok_pink_7", {40, 56}},
  };
  // Sprites that aren't in the table are passed over.
  for (const gen::SpriteRecord& r : wa.sprites()) {
    const auto it = sizes.find(r.path);
    if (it != sizes.end()) {
      check(r.width == it->second.first && r.height == it->second.second,
            r.path + ": expected size");
    }
  }
  // A listed sprite that was never made can't fail the loop above, so its presence is checked
  // separately.
  for (const auto& [path, size] : sizes) check(sprite_paths.count(path) == 1, path + ": exists");

  // Paths the game names directly.
  for (const char* colour : {"white", "yellow", "pink"}) {
    for (int d = 0; d <= 9; ++d) {
      const std::string p = "png/StageSelect/tok_" + std::string(colour) + "_" + std::to_string(d);
      check(sprite_paths.count(p) == 1, p + ": exists");
    }
  }
  for (int d = 0; d <= 9; ++d) {
    check(sprite_paths.count("png/Timer/num_" + std::to_string(d)) == 1, "timer digit exists");
  }
  // Eight shapes with four faces each make 32 paths.
  for (const char* shape : {"square", "plank", "long_plank", "lshape", "tshape", "triangle",
                            "circle", "small_square"}) {
    for (const char* face : {"calm", "unbalanced_0", "unbalanced_1", "unbalanced_2"}) {
      const std::string p = "png/Blocks/" + std::string(shape) + "_" + face;
      check(sprite_paths.count(p) == 1, p + ": exists");
    }
  }

  // Clip files carry a correct header (music: a stream of the recorded length) and the clip
  // name keeps its dots.
  for (const gen::ClipRecord& r : wa.clips()) {
    // The recorded encoding decides which extension to open. If the record and the file on disk
    // disagree, the read comes back empty and the check fails.
    if (r.encoding == gen::ClipEncoding::OggVorbis) {
      const DecodedOgg d = decode_ogg(read_bytes(a / (r.path + ".ogg")));
      check(d.ok && d.samples.size() == r.samples, r.path + ": an Ogg Vorbis stream of its length");
    } else {
      check_wav_header(read_bytes(a / (r.path + ".wav")), r.samples, r.path);
    }
  }
  for (const char* loop : {"title", "STAGE_PT1", "STAGE_PT2"}) {
    const std::string music = std::string("Audio/BGM/") + loop;
    check(fs::exists(a / (music + ".ogg")) && !fs::exists(a / (music + ".wav")),
          music + ": shipped as Ogg Vorbis only");
  }
  // The ".4" looks like a file extension; replacing it instead of appending would give
  // SCREW_SE_0.ogg.
  check(fs::exists(a / "Audio/SE/SCREW_SE_0.4.ogg"), "SCREW_SE_0.4.ogg keeps its name");
  // Each effect takes the smaller file; the longer ones (a second and more) are all Ogg.
  std::size_t effect_bytes = 0;
  for (const gen::ClipRecord& r : wa.clips()) {
    if (r.path.rfind("Audio/SE/", 0) != 0) continue;
    const std::size_t size = read_bytes(a / (r.path + r.extension())).size();
    effect_bytes += size;
    // Applies from exactly 1.0 s upward; shorter effects may be in either format.
    if (r.seconds() >= 1.0)
      check(r.encoding == gen::ClipEncoding::OggVorbis, r.path + ": a long effect is Ogg");
  }
  check(effect_bytes < 200000,
        "the effects take under 200 KB (" + std::to_string(effect_bytes) + " bytes)");

  // Tileable strips and the wipe mask.
  check_tiles(load_picture(a / "png/Stage/water.pix"), "water");
  check_tiles(load_picture(a / "png/Stage/ground.pix"), "ground");
  // The sides are checked for rows 0 to 949 of the 1280.
  check_sky_edges(load_picture(a / "png/BG/title.pix"), 950, "title background");
  const Image mask = load_picture(a / "png/UI/fade_mask.pix");
  // The fixed pixel positions read below exist only at this size.
  if (mask.w == 720 && mask.h == 1280) {
    bool gray = true;
    // Each starts at the opposite end of the range, so the first pixel sets both.
    int lo = 255, hi = 0;
    for (std::uint32_t p : mask.px) {
      const int r = channel(p, 16), g = channel(p, 8), bl = channel(p, 0);
      gray = gray && r == g && g == bl;
      lo = std::min(lo, r);
      hi = std::max(hi, r);
    }
    check(gray, "fade mask is grayscale");
    check(lo == 0 && hi == 255, "fade mask spans the full 0..255 range");
    check(channel(mask.at(360, 640), 16) > 250 && channel(mask.at(0, 0), 16) < 40,
          "fade mask covers the corners first and the centre last");
  } else {
    check(false, "fade mask loaded");
  }
}

}  // namespace

int main(int argc, char** argv) {
  // A usage error returns 2, which a calling script can tell from the 1 of failed checks.
  if (argc != 2) {
    std::fprintf(stderr, "usage: ts_gen_content_tests <scratch-dir>\n");
    return 2;
  }
  test_wav_encoding();
  test_sound_effects();
  test_music_loops();
  test_clip_encoding();
  test_generated_files(argv[1]);
  if (g_failures == 0) std::printf("ts_gen_content_tests: all checks passed\n");
  return g_failures == 0 ? 0 : 1;
}
