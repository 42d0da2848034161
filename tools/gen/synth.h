// Building blocks for the sound: oscillators, envelopes, seeded noise,
// simple filters and clip-level helpers. Everything is plain arithmetic on
// doubles, so a clip comes out sample-for-sample the same on every run.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace gen {

inline constexpr int kSampleRate = 22050;

// How a clip is stored: Ogg Vorbis at a quality of -0.1 (smallest) to 1.0 (best), with the exact
// sample count in the stream; 16-bit PCM WAV; or whichever of the two is smaller (an Ogg file
// carries about 4 KB of codebooks, more than the shortest effects take as WAV). The music is a
// tenth of its WAV size as Ogg, the effects about a quarter.
enum class ClipEncoding { Wav, OggVorbis, Smaller };

// Music at 22050 Hz mono stays clean on the lead and the drums at 0.3; the short effects,
// mostly attacks, get 0.5 (they are small either way).
inline constexpr float kMusicQuality = 0.3f;
inline constexpr float kEffectQuality = 0.5f;

// A finished sound: asset path without extension (e.g. "Audio/SE/count_SE").
struct Clip {
  std::string path;
  std::vector<float> samples;
  std::string note;
  ClipEncoding encoding = ClipEncoding::OggVorbis;
  float quality = kMusicQuality;  // of an Ogg Vorbis clip
};

using Buffer = std::vector<double>;

std::size_t samples_for(double seconds);
double midi_to_hz(double midi);

// Oscillators take the phase in cycles [0, 1) and the phase step per sample
// (used to smooth the square's edges so it does not alias harshly).
double osc_sine(double phase);
double osc_triangle(double phase);
double osc_square(double phase, double step, double duty = 0.5);

// Attack-decay-sustain-release. The decay is exponential (time constant
// `decay`); the release is a straight line to exactly zero, so notes never click.
struct Adsr {
  double attack = 0.005;
  double decay = 0.1;
  double sustain = 0.7;
  double release = 0.05;
  // Level at time t for a note held for `gate` seconds.
  double level(double t, double gate) const;
  double length(double gate) const { return gate + release; }
};

class Noise {
 public:
  explicit Noise(std::uint32_t seed) : state_(seed ? seed : 1u) {}
  double next();  // white noise in [-1, 1)

 private:
  std::uint32_t state_;
};

// One-pole low-pass; cutoff may change every sample.
class LowPass {
 public:
  double process(double x, double cutoff_hz);

 private:
  double z_ = 0.0;
};

// One-pole high-pass (input minus its low-passed copy).
class HighPass {
 public:
  double process(double x, double cutoff_hz) { return x - lp_.process(x, cutoff_hz); }

 private:
  LowPass lp_;
};

// Two-pole resonant band-pass (constant peak gain).
class BandPass {
 public:
  BandPass(double centre_hz, double q);
  double process(double x);

 private:
  double b0_, b2_, a1_, a2_;
  double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

// Adds src into dst starting at sample `at`; samples past the end are dropped.
void mix_into(Buffer& dst, const Buffer& src, std::size_t at, double gain = 1.0);
// Same, but wrapping past the end back to the start (for seamless loops).
void mix_into_loop(Buffer& dst, const Buffer& src, std::size_t at, double gain = 1.0);

// Takes the DC offset out with a 20 Hz high-pass. A clip is filtered forward and back from
// silence (no phase shift, no step at its ends); a loop is filtered as the endless repeat it is,
// so the result still joins end to start without a step. Any mean left over is subtracted.
void remove_dc(Buffer& b, bool loop);
double mean_of(const std::vector<float>& s);

// Short raised-cosine fade at both ends.
void fade_edges(Buffer& b, double seconds);
// Loudness in dB of full scale: the RMS of the part that sounds (the 10 ms blocks within 30 dB of
// the loudest one), so that a tail of near silence does not count. The mix is set by it.
double loudness_db(const Buffer& b);
// Scales to a loudness of `db`.
void normalise_loudness(Buffer& b, double db);
double peak_of(const std::vector<float>& s);

std::vector<float> to_float(const Buffer& b);

// The game's clips.
std::vector<Clip> make_sound_effects();
std::vector<Clip> make_music();

}  // namespace gen
