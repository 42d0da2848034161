/*
 * Turns one note into a buffer of samples. render_voice picks the instrument, sets up its filters,
 * noise source and phases as local variables, and passes a lambda that refers to them to either
 * pitched or drum. Those run the sample loop and shape the loudness, calling the lambda once per
 * sample in time order, which the running phases and filters depend on. This state lasts for one
 * call, so notes do not influence each other.
 */
#include "instruments.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace gen {

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;
constexpr double kDt = 1.0 / kSampleRate;

// Shared loop for pitched voices: `wave` gets (phase, step, t) and returns
// the raw oscillator value; the envelope and optional vibrato are applied here.
template <typename Wave>
Buffer pitched(double freq, double gate, double velocity, const Adsr& env, double vibrato_depth,
               Wave wave) {
  Buffer out(samples_for(env.length(gate)));
  double phase = 0.0;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) * kDt;
    // Vibrato fades in after the note has settled.
    const double vib =
        vibrato_depth * std::clamp((t - 0.15) / 0.2, 0.0, 1.0) * std::sin(kTwoPi * 5.5 * t);
    // The phase advance in cycles per sample. Vibrato is silent until 0.15 s and full from 0.35 s;
    // at full strength a depth of 0.004 moves a 440 Hz note by up to 1.76 Hz.
    const double step = freq * (1.0 + vib) * kDt;
    out[i] = wave(phase, step, t) * env.level(t, gate) * velocity;
    phase += step;
    // Keeps the phase in [0, 1). Adding up steps, rather than computing freq * t, lets the
    // frequency change without a jump in the wave.
    phase -= std::floor(phase);
  }
  // The envelope may not land exactly on zero at the last sample; back() on an empty buffer would
  // be undefined.
  if (!out.empty()) out.back() = 0.0;
  return out;
}

// Drum hits: fixed length, with a 4 ms fade at the tail so they end at zero.
template <typename Hit>
Buffer drum(double seconds, double velocity, Hit hit) {
  Buffer out(samples_for(seconds));
  const std::size_t fade = samples_for(0.004);
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) * kDt;
    double v = hit(t) * velocity;
    const std::size_t left = out.size() - 1 - i;
    // left is 0 on the last sample, so the hit ends at exactly zero. With a fade of 200 samples,
    // left = 50 scales by 0.25.
    if (left < fade) v *= static_cast<double>(left) / fade;
    // Scales the first two samples by 0 and 0.5, so a hit that begins at full strength does not
    // click.
    if (i < 2) v *= static_cast<double>(i) / 2.0;
    out[i] = v;
  }
  return out;
}

}  // namespace

Buffer render_voice(Instrument inst, double freq, double gate, double velocity,
                    std::uint32_t seed) {
  switch (inst) {
    case Instrument::Lead: {
      LowPass lp;
      // The filter follows the pitch, so low notes are not brighter than high ones: 440 Hz gives
      // 2640 Hz, and the 5000 Hz cap applies from about 833 Hz.
      const double cutoff = std::min(5000.0, freq * 6.0);
      return pitched(
          freq, gate, velocity, {0.006, 0.15, 0.55, 0.08}, 0.004, [&](double p, double s, double) {
            return lp.process(0.6 * osc_square(p, s, 0.25) + 0.4 * osc_triangle(p), cutoff);
          });
    }
    case Instrument::Bell:
      return pitched(freq, gate, velocity, {0.003, 0.45, 0.25, 0.3}, 0.0,
                     [&](double p, double, double t) {
                       // Two octaves up. Four times the phase can reach almost 4, so it is wrapped
                       // again: 0.6 becomes 2.4, then 0.4.
                       double p4 = 4.0 * p;
                       p4 -= std::floor(p4);
                       return osc_sine(p) + 0.3 * osc_sine(p4) * std::exp(-t / 0.12);
                     });
    case Instrument::Pluck: {
      LowPass lp;
      return pitched(freq, gate, velocity, {0.003, 0.18, 0.0, 0.06}, 0.0,
                     [&](double p, double, double) { return lp.process(osc_triangle(p), 2500.0); });
    }
    case Instrument::Pad: {
      LowPass lp;
      double p2 = 0.0;
      return pitched(freq, gate, velocity, {0.12, 0.5, 0.75, 0.3}, 0.0,
                     [&](double p, double s, double) {
                       // A second voice 0.5% sharp gives a gentle chorus.
                       p2 += s * 1.005;
                       // p2 carries over between samples, so it needs its own wrap.
                       p2 -= std::floor(p2);
                       return lp.process(0.5 * (osc_triangle(p) + osc_triangle(p2)), 1800.0);
                     });
    }
    case Instrument::Bass:
      return pitched(
          freq, gate, velocity, {0.005, 0.2, 0.7, 0.05}, 0.0,
          [&](double p, double, double) { return 0.7 * osc_triangle(p) + 0.5 * osc_sine(p); });
    case Instrument::SynthBass: {
      LowPass lp1, lp2;
      return pitched(freq, gate, velocity, {0.004, 0.12, 0.6, 0.04}, 0.0,
                     [&](double p, double s, double t) {
                       // The cutoff falls from 1550 Hz towards 450 Hz and is near 855 Hz after 60
                       // ms, which gives the note its punch.
                       const double cutoff = 450.0 + 1100.0 * std::exp(-t / 0.06);
                       return lp2.process(lp1.process(osc_square(p, s), cutoff), cutoff);
                     });
    }
    case Instrument::Stab: {
      LowPass lp;
      return pitched(
          freq, gate, velocity, {0.003, 0.06, 0.2, 0.04}, 0.0,
          [&](double p, double s, double) { return lp.process(osc_square(p, s), 1800.0); });
    }
    case Instrument::Wah: {
      LowPass lp1, lp2;
      return pitched(freq, gate, velocity, {0.02, 0.3, 0.8, 0.12}, 0.012,
                     [&](double p, double s, double t) {
                       // Filter opens and closes once over the note: "wah".
                       const double x = std::clamp(t / std::max(gate, 0.05), 0.0, 1.0);
                       // Runs from 350 Hz up to 1850 Hz halfway through the gate and back. The
                       // clamp on x holds it at 350 Hz during the release, and the 0.05 floor
                       // prevents division by a zero gate.
                       const double cutoff = 350.0 + 1500.0 * std::sin(std::numbers::pi * x);
                       return lp2.process(lp1.process(osc_square(p, s), cutoff), cutoff);
                     });
    }
    case Instrument::Sparkle:
      return pitched(freq, gate, velocity, {0.002, 0.12, 0.0, 0.1}, 0.0,
                     [&](double p, double, double) {
                       double p2 = 2.0 * p;
                       p2 -= std::floor(p2);
                       return 0.7 * osc_sine(p) + 0.3 * osc_sine(p2);
                     });
    case Instrument::Kick: {
      double phase = 0.0;
      return drum(0.28, velocity, [&](double t) {
        // The pitch drops from 138 Hz towards 48 Hz, so the phase has to be accumulated.
        const double f = 48.0 + 90.0 * std::exp(-t / 0.035);
        phase += f * kDt;
        return std::sin(kTwoPi * phase) * std::exp(-t / 0.12);
      });
    }
    case Instrument::Snare: {
      Noise n(seed);
      HighPass hp;
      double phase = 0.0;
      return drum(0.2, velocity, [&](double t) {
        phase += 190.0 * kDt;
        return 0.75 * hp.process(n.next(), 1200.0) * std::exp(-t / 0.06) +
               0.45 * std::sin(kTwoPi * phase) * std::exp(-t / 0.04);
      });
    }
    case Instrument::Hat: {
      Noise n(seed);
      HighPass hp1, hp2;
      return drum(0.06, velocity, [&](double t) {
        return hp2.process(hp1.process(n.next(), 5000.0), 5000.0) * std::exp(-t / 0.012);
      });
    }
    case Instrument::OpenHat: {
      Noise n(seed);
      HighPass hp1, hp2;
      return drum(0.22, velocity, [&](double t) {
        // Differs from Hat only in length and decay. About 4% of the level is left at 0.22 s, so
        // the tail fade in drum matters here.
        return hp2.process(hp1.process(n.next(), 5000.0), 5000.0) * std::exp(-t / 0.07);
      });
    }
    case Instrument::Shaker: {
      Noise n(seed);
      BandPass bp(5200.0, 1.2);
      return drum(0.09, velocity, [&](double t) {
        const double swell = std::min(1.0, t / 0.015);
        return bp.process(n.next()) * swell * std::exp(-t / 0.03);
      });
    }
  }
  // Reached only for a value outside the enumerators, since each case returns.
  return {};
}

}  // namespace gen
