/*
 * Makes and finishes sound in buffers of doubles. Oscillators, noise and filters give one sample
 * per call; the caller advances the phase, shapes the sample with an envelope and adds finished
 * notes to a longer buffer with a mixer. Noise and filters carry state between calls, so a sound
 * that must repeat exactly needs fresh objects. The clip helpers then take the whole buffer:
 * offset removal goes before the loudness step, because an offset would count as power, and the
 * edge fade after both, so that the ends stay at zero.
 */
#include "synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace gen {

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

// Polynomial band-limited step: smooths a jump at phase 0 over one sample.
double poly_blep(double t, double dt) {
  // Just after the jump the correction climbs from -1 to 0, just before it from 0 to 1. Added to a
  // step from -1 to 1, it makes both sides meet at 0.
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0;
  }
  if (t > 1.0 - dt) {
    t = (t - 1.0) / dt;
    return t * t + t + t + 1.0;
  }
  return 0.0;
}

}  // namespace

std::size_t samples_for(double seconds) {
  // Rounds to the nearest sample: 0.004 s is 88.2, so 88. Seconds must not be negative, as the
  // result is unsigned.
  return static_cast<std::size_t>(std::llround(seconds * kSampleRate));
}

double midi_to_hz(double midi) {
  return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0);
}

double osc_sine(double phase) {
  return std::sin(kTwoPi * phase);
}

double osc_triangle(double phase) {
  return 4.0 * std::abs(phase - 0.5) - 1.0;
}

double osc_square(double phase, double step, double duty) {
  double v = phase < duty ? 1.0 : -1.0;
  v += poly_blep(phase, step);
  // Shifts the phase so that the falling edge sits at 0: with duty 0.25, phase 0.25 becomes 1.0
  // and wraps to 0. The correction is subtracted because this jump goes down.
  double shifted = phase + 1.0 - duty;
  shifted -= std::floor(shifted);
  v -= poly_blep(shifted, step);
  return v;
}

double Adsr::level(double t, double gate) const {
  if (t < 0.0) return 0.0;
  auto held = [&](double u) {
    if (u < attack) return u / attack;
    return sustain + (1.0 - sustain) * std::exp(-(u - attack) / decay);
  };
  if (t < gate) return held(t);
  if (release <= 0.0) return 0.0;
  const double r = (t - gate) / release;
  if (r >= 1.0) return 0.0;
  // Releases from the level reached at the gate, so a note let go during its attack does not jump:
  // attack 0.01 and gate 0.005 start the release at 0.5.
  return held(gate) * (1.0 - r);
}

double Noise::next() {
  state_ ^= state_ << 13;
  state_ ^= state_ >> 17;
  state_ ^= state_ << 5;
  // The top 24 bits divided by 2^23 span [0, 2), then move down by 1.
  return static_cast<double>(state_ >> 8) / 8388608.0 - 1.0;
}

double LowPass::process(double x, double cutoff_hz) {
  // The share of the gap to the input closed per sample: about 0.18 at 700 Hz, nearer 1 for higher
  // cutoffs.
  const double a = 1.0 - std::exp(-kTwoPi * cutoff_hz / kSampleRate);
  z_ += a * (x - z_);
  return z_;
}

BandPass::BandPass(double centre_hz, double q) {
  const double w0 = kTwoPi * centre_hz / kSampleRate;
  const double alpha = std::sin(w0) / (2.0 * q);
  const double a0 = 1.0 + alpha;
  b0_ = alpha / a0;
  b2_ = -alpha / a0;
  a1_ = -2.0 * std::cos(w0) / a0;
  a2_ = (1.0 - alpha) / a0;
}

double BandPass::process(double x) {
  const double y = b0_ * x + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
  x2_ = x1_;
  x1_ = x;
  y2_ = y1_;
  y1_ = y;
  return y;
}

void mix_into(Buffer& dst, const Buffer& src, std::size_t at, double gain) {
  for (std::size_t i = 0; i < src.size() && at + i < dst.size(); ++i) dst[at + i] += src[i] * gain;
}

void mix_into_loop(Buffer& dst, const Buffer& src, std::size_t at, double gain) {
  const std::size_t n = dst.size();
  if (n == 0) return;
  for (std::size_t i = 0; i < src.size(); ++i) dst[(at + i) % n] += src[i] * gain;
}

void fade_edges(Buffer& b, double seconds) {
  // Capped at half the buffer so the two fades never overlap.
  const std::size_t n = std::min(samples_for(seconds), b.size() / 2);
  for (std::size_t i = 0; i < n; ++i) {
    const double g = 0.5 - 0.5 * std::cos(std::numbers::pi * static_cast<double>(i) / n);
    b[i] *= g;
    b[b.size() - 1 - i] *= g;
  }
}

double loudness_db(const Buffer& b) {
  const std::size_t block = samples_for(0.01);
  std::vector<double> power;
  for (std::size_t at = 0; at < b.size(); at += block) {
    const std::size_t n = std::min(block, b.size() - at);
    double sum = 0.0;
    for (std::size_t i = at; i < at + n; ++i) sum += b[i] * b[i];
    power.push_back(sum / static_cast<double>(n));
  }
  if (power.empty()) return -200.0;
  // The gate follows the loudest block, so scaling a buffer leaves the same blocks counted. In
  // pure silence it is 0 and the sum stays 0, which gives -200.
  const double gate = *std::max_element(power.begin(), power.end()) * 1e-3;  // 30 dB down
  double sum = 0.0;
  std::size_t counted = 0;
  for (double p : power)
    if (p >= gate) {
      sum += p;
      ++counted;
    }
  return sum > 0.0 ? 10.0 * std::log10(sum / static_cast<double>(counted)) : -200.0;
}

void normalise_loudness(Buffer& b, double db) {
  const double now = loudness_db(b);
  // Silence has no level to scale from; the gain would be enormous.
  if (now <= -200.0) return;
  const double k = std::pow(10.0, (db - now) / 20.0);
  for (double& v : b) v *= k;
}

double peak_of(const std::vector<float>& s) {
  double m = 0.0;
  for (float v : s) m = std::max(m, static_cast<double>(std::abs(v)));
  return m;
}

std::vector<float> to_float(const Buffer& b) {
  std::vector<float> out(b.size());
  for (std::size_t i = 0; i < b.size(); ++i) out[i] = static_cast<float>(b[i]);
  return out;
}

}  // namespace gen

namespace gen {

namespace {

// One pass of a one-pole high-pass over b, from the given state; returns the state at the end.
struct HighPassState {
  double x1 = 0.0, y1 = 0.0;
};

HighPassState high_pass_pass(Buffer& b, double a, HighPassState st, bool backwards) {
  const std::size_t n = b.size();
  for (std::size_t k = 0; k < n; ++k) {
    double& v = b[backwards ? n - 1 - k : k];
    const double y = a * (st.y1 + v - st.x1);
    // The input must be saved before v, a reference into the buffer, is overwritten with the
    // output.
    st.x1 = v;
    st.y1 = y;
    v = y;
  }
  return st;
}

}  // namespace

void remove_dc(Buffer& b, bool loop) {
  if (b.empty()) return;
  const double a = std::exp(-2.0 * std::numbers::pi * 20.0 / kSampleRate);
  if (loop) {
    // Settle the filter on one repeat, then filter the loop from where the repeat left it.
    Buffer warm = b;
    const HighPassState st = high_pass_pass(warm, a, {0.0, 0.0}, false);
    // The sample before the loop's first is its last, read here while b is still unfiltered.
    HighPassState start{b.back(), st.y1};
    high_pass_pass(b, a, start, false);
  } else {
    high_pass_pass(b, a, {}, false);
    high_pass_pass(b, a, {}, true);
  }
  double mean = 0.0;
  for (double v : b) mean += v;
  mean /= static_cast<double>(b.size());
  if (loop) {
    // An equal shift of every sample leaves the step from end to start unchanged.
    for (double& v : b) v -= mean;
  }
}

double mean_of(const std::vector<float>& s) {
  if (s.empty()) return 0.0;
  double m = 0.0;
  for (float v : s) m += v;
  return m / static_cast<double>(s.size());
}

}  // namespace gen
