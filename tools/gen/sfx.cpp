// Sound effects and the two jingles. Each effect is built in a buffer of
// its exact length, brought to its place in the mix (a loudness, see
// loudness_db and docs/audio.md) and given a few milliseconds of fade at
// both ends so it never clicks.
#include <cmath>
#include <numbers>
#include <stdexcept>
#include <string>

#include "instruments.h"
#include "synth.h"

namespace gen {

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;
constexpr double kDt = 1.0 / kSampleRate;

double at(std::size_t i) {
  return static_cast<double>(i) * kDt;
}

// Transients start this late, so the fade-in at the clip's start (which
// removes any click from the first sample) does not swallow them.
constexpr double kLead = 0.004;

// The most a clip may peak before it is encoded: Vorbis overshoots sharp attacks by a dB or two,
// and the shipped files must stay under -1 dBFS.
constexpr double kPeakBeforeEncoding = 0.7;

Clip finish(const std::string& name, Buffer b, double loudness, const std::string& note) {
  remove_dc(b, false);
  normalise_loudness(b, loudness);
  fade_edges(b, 0.004);
  double peak = 0.0;
  for (double v : b) peak = std::max(peak, std::abs(v));
  if (peak > kPeakBeforeEncoding)
    throw std::logic_error(name + ": peaks at " + std::to_string(peak) + " at its loudness");
  return {"Audio/SE/" + name, to_float(b), note, ClipEncoding::Smaller, kEffectQuality};
}

// Countdown beep: a short bright C6 with a tiny tick on the front.
Buffer count_down() {
  Buffer b(samples_for(0.15));
  Noise n(3);
  HighPass hp;
  double phase = 0.0;
  for (std::size_t i = 0; i < b.size(); ++i) {
    const double t = at(i) - kLead;
    if (t < 0.0) continue;
    phase += 1046.5 * kDt;
    const double tone = 0.75 * std::sin(kTwoPi * phase) + 0.25 * std::sin(2 * kTwoPi * phase);
    const double env = std::min(1.0, t / 0.003) * std::exp(-t / 0.045);
    const double tick = hp.process(n.next(), 3000.0) * std::exp(-t / 0.002) * 0.4;
    b[i] = tone * env + tick;
  }
  return b;
}

// Clock tick: a woody band-passed click with a short ring.
Buffer clock_tick() {
  Buffer b(samples_for(0.1));
  Noise n(5);
  BandPass bp(2600.0, 6.0);
  double phase = 0.0;
  for (std::size_t i = 0; i < b.size(); ++i) {
    const double t = at(i) - kLead;
    if (t < 0.0) continue;
    phase += 1800.0 * kDt;
    b[i] = bp.process(n.next()) * std::exp(-t / 0.008) * 2.5 +
           0.35 * std::sin(kTwoPi * phase) * std::exp(-t / 0.012);
  }
  return b;
}

// Soft pop: a sine whose pitch drops quickly.
Buffer tap_pop() {
  Buffer b(samples_for(0.12));
  double phase = 0.0;
  for (std::size_t i = 0; i < b.size(); ++i) {
    const double t = at(i);
    phase += (180.0 + 520.0 * std::exp(-t / 0.02)) * kDt;
    const double env = std::min(1.0, t / 0.002) * std::exp(-t / 0.035);
    b[i] = (std::sin(kTwoPi * phase) + 0.15 * std::sin(2 * kTwoPi * phase)) * env;
  }
  return b;
}

// Rubbery boing: a low tone with a fast, dying wobble and a slight rise.
Buffer boing() {
  Buffer b(samples_for(0.3));
  double phase = 0.0;
  for (std::size_t i = 0; i < b.size(); ++i) {
    const double t = at(i);
    const double wobble = 0.22 * std::exp(-t / 0.08) * std::sin(kTwoPi * 17.0 * t);
    phase += 250.0 * (1.0 + wobble + 0.5 * t) * kDt;
    const double env = std::min(1.0, t / 0.005) * std::exp(-t / 0.11);
    b[i] = (std::sin(kTwoPi * phase) + 0.3 * std::sin(2 * kTwoPi * phase)) * env;
  }
  return b;
}

// Explosion: low-passed noise whose brightness falls away, a deep thump and
// a few crackles, lightly saturated for warmth.
Buffer explosion() {
  Buffer b(samples_for(0.8));
  Noise n(17), crackle(23);
  LowPass lp1, lp2;
  double phase = 0.0, pop = 0.0;
  for (std::size_t i = 0; i < b.size(); ++i) {
    const double t = at(i);
    const double cutoff = 250.0 + 3500.0 * std::exp(-t / 0.12);
    const double rumble = lp2.process(lp1.process(n.next(), cutoff), cutoff) * 2.2;
    const double env = std::min(1.0, t / 0.004) * std::exp(-t / 0.22);
    phase += (45.0 + 80.0 * std::exp(-t / 0.05)) * kDt;
    const double thump = std::sin(kTwoPi * phase) * std::exp(-t / 0.16) * 0.8;
    if (t < 0.45 && crackle.next() > 0.9985) pop = crackle.next() * 0.6;
    pop *= 0.93;
    const double x = rumble * env + thump + pop * std::exp(-t / 0.2);
    b[i] = std::tanh(1.4 * x);
  }
  return b;
}

// Ratchet: clicks of a screw being turned, 14 a second, alternating strong
// and weak like a pawl over a toothed wheel, over a faint friction hiss.
Buffer screw(double seconds) {
  Buffer b(samples_for(seconds));
  Noise hiss(31);
  LowPass lp;
  for (std::size_t i = 0; i < b.size(); ++i) b[i] = lp.process(hiss.next(), 700.0) * 0.08;
  const double rate = 14.0;
  int k = 0;
  for (double start = 0.02; start < seconds - 0.04; start += 1.0 / rate, ++k) {
    Buffer click(samples_for(0.03));
    // Two fixed noise bursts, alternating: an even, mechanical ratchet.
    Noise n(100u + static_cast<std::uint32_t>(k % 2));
    BandPass bp(3000.0, 5.0);
    double p1 = 0.0, p2 = 0.0;
    for (std::size_t i = 0; i < click.size(); ++i) {
      const double t = at(i);
      p1 += 4200.0 * kDt;
      p2 += 900.0 * kDt;
      click[i] = bp.process(n.next()) * std::exp(-t / 0.004) * 2.0 +
                 0.25 * std::sin(kTwoPi * p1) * std::exp(-t / 0.003) +
                 0.4 * std::sin(kTwoPi * p2) * std::exp(-t / 0.006);
    }
    mix_into(b, click, samples_for(start), k % 2 == 0 ? 1.0 : 0.75);
  }
  return b;
}

// Two quick notes (menu blips), triangle with a touch of sine.
Buffer blip(double f1, double f2) {
  Buffer b(samples_for(0.15));
  const Adsr env{0.003, 0.04, 0.35, 0.03};
  auto note = [&](double f, double start, double gate) {
    Buffer n(samples_for(env.length(gate)));
    double phase = 0.0;
    for (std::size_t i = 0; i < n.size(); ++i) {
      phase += f * kDt;
      phase -= std::floor(phase);
      n[i] = (0.7 * osc_triangle(phase) + 0.3 * osc_sine(phase)) * env.level(at(i), gate);
    }
    mix_into(b, n, samples_for(start));
  };
  note(f1, 0.0, 0.045);
  note(f2, 0.055, 0.06);
  return b;
}

// Soft landing: a low, quickly damped thump with a little felt noise on top; the game plays it
// louder for harder impacts.
Buffer land() {
  Buffer b(samples_for(0.18));
  Noise n(41);
  LowPass lp;
  double phase = 0.0;
  for (std::size_t i = 0; i < b.size(); ++i) {
    const double t = at(i) - kLead;
    if (t < 0.0) continue;
    phase += (95.0 + 140.0 * std::exp(-t / 0.015)) * kDt;
    const double body = std::sin(kTwoPi * phase) * std::exp(-t / 0.04);
    const double felt = lp.process(n.next(), 1800.0) * std::exp(-t / 0.012) * 1.6;
    b[i] = (body + felt) * std::min(1.0, t / 0.002);
  }
  return b;
}

// Splash: a burst of bright noise falling in pitch, then a few bubbles.
Buffer splash() {
  Buffer b(samples_for(0.6));
  Noise n(53);
  LowPass lp1, lp2;
  HighPass hp;
  for (std::size_t i = 0; i < b.size(); ++i) {
    const double t = at(i) - kLead;
    if (t < 0.0) continue;
    const double cutoff = 900.0 + 5200.0 * std::exp(-t / 0.09);
    const double wash = hp.process(lp2.process(lp1.process(n.next(), cutoff), cutoff), 300.0);
    b[i] = wash * std::min(1.0, t / 0.006) * std::exp(-t / 0.14) * 2.4;
  }
  const double bubbles[][3] = {
      {0.16, 620.0, 0.5}, {0.24, 820.0, 0.4}, {0.31, 540.0, 0.35}, {0.4, 900.0, 0.25}};
  for (const auto& bub : bubbles) {
    Buffer one(samples_for(0.06));
    double phase = 0.0;
    for (std::size_t i = 0; i < one.size(); ++i) {
      const double t = at(i);
      phase += bub[1] * (1.0 + 1.2 * t / 0.06) * kDt;
      one[i] = std::sin(kTwoPi * phase) * std::exp(-t / 0.018) * std::min(1.0, t / 0.002);
    }
    mix_into(b, one, samples_for(bub[0]), bub[2]);
  }
  return b;
}

// Locked: two dull, low knocks, like tapping a closed door.
Buffer locked() {
  Buffer b(samples_for(0.26));
  for (const double start : {0.0, 0.11}) {
    Buffer knock(samples_for(0.12));
    Noise n(61);
    BandPass bp(700.0, 4.0);
    double phase = 0.0;
    for (std::size_t i = 0; i < knock.size(); ++i) {
      const double t = at(i);
      phase += (210.0 + 60.0 * std::exp(-t / 0.01)) * kDt;
      knock[i] = (0.8 * std::sin(kTwoPi * phase) + bp.process(n.next()) * 1.5) *
                 std::exp(-t / 0.03) * std::min(1.0, t / 0.002);
    }
    mix_into(b, knock, samples_for(start + kLead), start == 0.0 ? 1.0 : 0.8);
  }
  return b;
}

struct Hit {
  Instrument inst;
  double start;  // seconds
  double midi;
  double gate;
  double velocity;
};

Buffer arrange(double seconds, const std::initializer_list<Hit>& hits) {
  Buffer b(samples_for(seconds));
  std::uint32_t seed = 1;
  for (const Hit& h : hits) {
    mix_into(b, render_voice(h.inst, midi_to_hz(h.midi), h.gate, h.velocity, seed++),
             samples_for(h.start));
  }
  return b;
}

// Happy: a rising C major fanfare that lands on a held chord with sparkles.
Buffer jingle_clear() {
  using I = Instrument;
  return arrange(2.6, {
                          {I::Lead, 0.00, 72, 0.10, 0.5},
                          {I::Lead, 0.12, 76, 0.10, 0.5},
                          {I::Lead, 0.24, 79, 0.10, 0.5},
                          {I::Lead, 0.36, 84, 0.16, 0.55},
                          {I::Lead, 0.56, 81, 0.10, 0.5},
                          {I::Lead, 0.68, 84, 1.30, 0.6},
                          {I::Pad, 0.68, 60, 1.45, 0.35},
                          {I::Pad, 0.68, 64, 1.45, 0.3},
                          {I::Pad, 0.68, 67, 1.45, 0.3},
                          {I::Bass, 0.68, 48, 1.4, 0.5},
                          {I::Bass, 0.36, 43, 0.25, 0.4},
                          {I::Kick, 0.68, 0, 0, 0.5},
                          {I::Sparkle, 0.80, 96, 0.05, 0.25},
                          {I::Sparkle, 0.98, 100, 0.05, 0.22},
                          {I::Sparkle, 1.16, 103, 0.05, 0.2},
                          {I::Sparkle, 1.34, 108, 0.05, 0.18},
                          {I::Sparkle, 1.60, 103, 0.05, 0.15},
                          {I::Sparkle, 1.85, 100, 0.05, 0.12},
                      });
}

// Sad: "wah, wah, wah, waaah" stepping down by semitones over a sinking bass.
Buffer jingle_fail() {
  using I = Instrument;
  return arrange(2.6, {
                          {I::Wah, 0.00, 67, 0.36, 0.55},
                          {I::Wah, 0.48, 66, 0.36, 0.55},
                          {I::Wah, 0.96, 65, 0.36, 0.55},
                          {I::Wah, 1.44, 64, 0.95, 0.6},
                          {I::Bass, 0.00, 48, 0.38, 0.4},
                          {I::Bass, 0.48, 47, 0.38, 0.4},
                          {I::Bass, 0.96, 46, 0.38, 0.4},
                          {I::Bass, 1.44, 45, 0.95, 0.45},
                      });
}

}  // namespace

// Loudness in dB of full scale: the jingles at one level just under the music's (-16), every
// effect in the band 2 to 10 dB under it, the big ones (explosion, landing, splash) at its top;
// the screws, a train of sharp clicks, sit low so that their clicks stay under the peak limit.
std::vector<Clip> make_sound_effects() {
  std::vector<Clip> clips;
  clips.push_back(finish("COUNT_DOWN_SE", count_down(), -21.0, "countdown tick"));
  clips.push_back(finish("TAP_ITEM_DOWN_SE", tap_pop(), -20.0, "soft pop when a block is dropped"));
  clips.push_back(finish("BALLOON_SE", boing(), -20.0, "rubbery boing"));
  clips.push_back(finish("EXPLOSION1_SE", explosion(), -18.5, "bomb explosion"));
  clips.push_back(finish("count_SE", clock_tick(), -22.0, "clock tick of the stage timer"));
  static const struct {
    const char* name;
    double seconds;
  } screws[] = {{"0.4", 0.4}, {"0.8", 0.8}, {"1.2", 1.2}, {"1.6", 1.6}};
  for (const auto& s : screws) {
    clips.push_back(finish(std::string("SCREW_SE_") + s.name, screw(s.seconds), -25.5,
                           std::string("ratcheting screw, exactly ") + s.name + " s"));
  }
  clips.push_back(
      finish("SELECT_TAP_BUTTOM_SE", blip(880.0, 1318.5), -20.5, "menu select blip (up)"));
  clips.push_back(finish("BACK_BUTTOM_SE", blip(1174.7, 784.0), -20.5, "menu back blip (down)"));
  clips.push_back(
      finish("LAND_SE", land(), -19.0, "soft landing of a dropped block (volume by impact)"));
  clips.push_back(finish("SPLASH_SE", splash(), -19.5, "a block falls into the water"));
  clips.push_back(finish("LOCKED_SE", locked(), -21.0, "tap on a locked stage"));
  clips.push_back(finish("JG_CLEAR", jingle_clear(), -17.5, "stage clear jingle"));
  clips.push_back(finish("JG_FAIL", jingle_fail(), -17.5, "game over jingle"));
  return clips;
}

}  // namespace gen
