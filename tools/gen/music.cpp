// The three music loops. Each is a whole number of 4/4 bars at a tempo whose
// beat is a whole number of samples. Notes that ring past the end of the
// loop wrap around onto its start (and the echo wraps too), so the file is
// exactly one period of an endless piece and loops without a seam.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "instruments.h"
#include "synth.h"

namespace gen {

namespace {

// Both the bar check in parse_melody and the loop length depend on this.
constexpr int kBeatsPerBar = 4;

int pitch_class(char letter) {
  switch (letter) {
    case 'C':
      return 0;
    case 'D':
      return 2;
    case 'E':
      return 4;
    case 'F':
      return 5;
    case 'G':
      return 7;
    case 'A':
      return 9;
    case 'B':
      return 11;
    default:
      throw std::invalid_argument(std::string("bad note letter ") + letter);
  }
}

// Reads a letter and an optional # or b from s at pos; returns the pitch class.
int read_pitch(const std::string& s, std::size_t& pos) {
  // at() throws on an empty string, where plain indexing would read past the text.
  int pc = pitch_class(s.at(pos++));
  if (pos < s.size() && s[pos] == '#') {
    ++pc;
    ++pos;
  } else if (pos < s.size() && s[pos] == 'b') {
    --pc;
    ++pos;
  }
  // Adding 12 first keeps the result in 0..11: Cb is -1 and becomes 11, while B# is 12 and becomes
  // 0.
  return (pc + 12) % 12;
}

// "C5" -> 72, "G#5" -> 80, "Bb4" -> 70; "-" is a rest (-1).
int parse_note(const std::string& s) {
  if (s == "-") return -1;
  std::size_t pos = 0;
  const int pc = read_pitch(s, pos);
  const int octave = std::atoi(s.c_str() + pos);
  // The + 1 follows the MIDI numbering in which C4 is 60.
  return 12 * (octave + 1) + pc;
}

// beat counts from the start of the loop, not of the bar, and length is the written one, before
// melody() shortens it.
struct Event {
  double beat;
  double length;
  int midi;  // -1 for a rest
};

// Melody text: "E5/.5 G5/1 -/.5 | ..." (note/length in beats, '|' between
// bars). Every bar must add up to four beats; a typo fails loudly.
std::vector<Event> parse_melody(const std::string& text, int bars) {
  std::vector<Event> events;
  std::istringstream is(text);
  std::string tok;
  double beat = 0.0, bar_start = 0.0;
  int bar = 0;
  auto close_bar = [&] {
    // Compares with a tolerance because fractional lengths need not add up exactly in binary. The
    // title's first bar gives .5 + .5 + 1 + .5 + .5 + 1 = 4.
    if (std::abs(beat - bar_start - kBeatsPerBar) > 1e-9) {
      throw std::invalid_argument("melody bar " + std::to_string(bar + 1) +
                                  " does not add up to four beats");
    }
    ++bar;
    bar_start = beat;
  };
  while (is >> tok) {
    // Tokens are split on whitespace, so a bar line needs a space on both sides.
    if (tok == "|") {
      close_bar();
      continue;
    }
    const std::size_t slash = tok.find('/');
    if (slash == std::string::npos) throw std::invalid_argument("bad melody token " + tok);
    // strtod returns 0 for text that is not a number, so a mistyped length adds no beats and shows
    // up in the bar total.
    const double len = std::strtod(tok.c_str() + slash + 1, nullptr);
    // Rests are stored too; what moves later notes along is the beat count below.
    events.push_back({beat, len, parse_note(tok.substr(0, slash))});
    beat += len;
  }
  // The last bar has no '|' after it, so it is closed here. A trailing '|' would add an empty bar
  // and throw.
  close_bar();
  if (bar != bars) throw std::invalid_argument("melody has the wrong number of bars");
  return events;
}

// Chord symbol ("Am", "Fmaj7", "C7", "Em7", "G") to pitch classes, root first.
std::vector<int> parse_chord(const std::string& sym) {
  std::size_t pos = 0;
  const int root = read_pitch(sym, pos);
  // What is left after the root selects the intervals: "Bbmaj7" has root 10 and suffix "maj7", and
  // ends up as 10, 2, 5, 9.
  const std::string q = sym.substr(pos);
  std::vector<int> iv;
  if (q.empty())
    iv = {0, 4, 7};
  else if (q == "m")
    iv = {0, 3, 7};
  else if (q == "7")
    iv = {0, 4, 7, 10};
  else if (q == "maj7")
    iv = {0, 4, 7, 11};
  else if (q == "m7")
    iv = {0, 3, 7, 10};
  else
    throw std::invalid_argument("unknown chord " + sym);
  std::vector<int> pcs;
  // The order is kept after wrapping, because the bass lines take the root from pcs[0].
  for (int i : iv) pcs.push_back((root + i) % 12);
  return pcs;
}

// Chord tones in close position from `low` upwards, in ascending order.
std::vector<int> voicing(const std::vector<int>& pcs, int low) {
  std::vector<int> notes;
  // Finds the lowest note at or above low with this pitch class. The % of a negative number is
  // negative or zero in C++, hence the second + 12 and % 12: pc 0 with low 57 gives -9, then 3, so
  // note 60.
  for (int pc : pcs) notes.push_back(low + ((pc - low) % 12 + 12) % 12);
  // Wrapping can put the root above other tones: F from 60 yields 65, 69, 60 before sorting.
  std::sort(notes.begin(), notes.end());
  return notes;
}

// The time grid of one piece: it converts beats to samples and renders notes into buses that the
// caller owns. Buses must come from bus(), since echo() and sum() index them by the loop length.
class Loop {
 public:
  Loop(double bpm, int bars) : bars_(bars) {
    // A beat lasts 1/2 s at 120 BPM, 2/3 s at 90 and 3/7 s at 140, so for the three tempos used
    // here the sample rate has to be a multiple of 42.
    const double spb = kSampleRate * 60.0 / bpm;
    if (std::abs(spb - std::round(spb)) > 1e-9) {
      throw std::invalid_argument("tempo must give a whole number of samples per beat");
    }
    samples_per_beat_ = static_cast<std::size_t>(std::llround(spb));
  }

  Buffer bus() const { return Buffer(length(), 0.0); }
  std::size_t length() const { return samples_per_beat_ * kBeatsPerBar * bars_; }
  int bars() const { return bars_; }
  double beat_seconds() const { return static_cast<double>(samples_per_beat_) / kSampleRate; }
  std::size_t sample_at(double beat) const {
    // The modulo wraps positions at or past the end: beat 64 of a 16-bar loop is sample 0. beat
    // must not be negative, because the result is cast to an unsigned type.
    return static_cast<std::size_t>(std::llround(beat * samples_per_beat_)) % length();
  }

  void play(Buffer& bus, Instrument inst, double beat, double beats, int midi, double velocity) {
    // Drum hits arrive with midi -1 and get a frequency of 0, which their voices do not use.
    const double freq = midi >= 0 ? midi_to_hz(midi) : 0.0;
    // The seed rises with each note, so repeated drum hits do not share the same noise. Pitched
    // notes count too: adding, removing or moving any play() call changes the noise of the drums
    // after it.
    mix_into_loop(bus, render_voice(inst, freq, beats * beat_seconds(), velocity, ++seed_),
                  sample_at(beat));
  }
  void hit(Buffer& bus, Instrument inst, double beat, double velocity) {
    // Drums have a fixed length, so a gate of zero beats is enough.
    play(bus, inst, beat, 0.0, -1, velocity);
  }

  // Echo taps that wrap around the loop, like the rest of the mix.
  void echo(Buffer& bus, double delay_beats, double gain) const {
    // Reading from a copy makes each call add exactly one repeat; reading the bus itself would
    // feed new echoes back into later ones.
    const Buffer dry = bus;
    const std::size_t n = length();
    const std::size_t d = sample_at(delay_beats);
    for (std::size_t i = 0; i < n; ++i) bus[(i + d) % n] += dry[i] * gain;
  }

 private:
  int bars_;
  std::size_t samples_per_beat_ = 0;
  std::uint32_t seed_ = 0;
};

void melody(Loop& loop, Buffer& bus, Instrument inst, const std::string& text, double velocity,
            double legato) {
  for (const Event& e : parse_melody(text, loop.bars())) {
    if (e.midi < 0) continue;
    // legato shortens only the sounding part, not the start of the next note: one beat at 0.85
    // holds for 0.85 beats and then releases.
    loop.play(bus, inst, e.beat, e.length * legato, e.midi, velocity);
  }
}

// Every loop sits at one loudness, the mix's reference (docs/audio.md).
constexpr double kMusicLoudness = -16.0;

Buffer sum(std::initializer_list<const Buffer*> buses) {
  Buffer out(buses.begin()[0]->size(), 0.0);
  for (const Buffer* b : buses) {
    for (std::size_t i = 0; i < out.size(); ++i) out[i] += (*b)[i];
  }
  remove_dc(out, true);
  normalise_loudness(out, kMusicLoudness);
  return out;
}

// Title: cheerful, 120 BPM, C major. Bouncy octave bass, off-beat stabs,
// a pulse lead with a dotted-eighth echo.
Buffer title() {
  Loop loop(120, 16);
  const std::vector<std::string> chords = {"C",  "G", "Am", "F", "C", "G", "F", "G",
                                           "Am", "F", "C",  "G", "F", "G", "C", "G"};
  const std::string tune =
      "E5/.5 G5/.5 C6/1 G5/.5 E5/.5 G5/1 | D5/.5 G5/.5 B5/1 A5/.5 G5/.5 D5/1 | "
      "C5/.5 E5/.5 A5/1 G5/.5 E5/.5 C5/1 | F5/.5 E5/.5 F5/.5 A5/.5 G5/2 | "
      "E5/.5 G5/.5 C6/1 D6/.5 C6/.5 G5/1 | B5/.5 A5/.5 G5/1 D5/1 G5/1 | "
      "A5/.5 G5/.5 F5/.5 E5/.5 D5/1 F5/1 | E5/1 D5/1 G5/2 | "
      "A5/1 C6/.5 B5/.5 A5/1 E5/1 | F5/.5 G5/.5 A5/.5 C6/.5 A5/2 | "
      "G5/.5 E5/.5 C5/.5 E5/.5 G5/1 C6/1 | B5/1 A5/.5 B5/.5 D6/2 | "
      "C6/.5 A5/.5 F5/.5 A5/.5 C6/1 A5/1 | B5/.5 G5/.5 D5/.5 G5/.5 B5/1 D6/1 | "
      "C6/1.5 G5/.5 E5/1 G5/1 | D5/.5 E5/.5 F5/.5 G5/.5 B4/1 D5/1";
  Buffer lead = loop.bus(), back = loop.bus(), drums = loop.bus();
  melody(loop, lead, Instrument::Lead, tune, 0.32, 0.85);
  loop.echo(lead, 0.75, 0.25);
  for (int bar = 0; bar < 16; ++bar) {
    const double b0 = bar * kBeatsPerBar;
    const std::vector<int> pcs = parse_chord(chords[static_cast<std::size_t>(bar)]);
    const int root = 36 + pcs[0];
    const int bass_line[4] = {root, root + 12, root + 7, root + 12};
    for (int k = 0; k < 4; ++k) loop.play(back, Instrument::Bass, b0 + k, 0.45, bass_line[k], 0.35);
    for (int note : voicing(pcs, 60)) {
      for (int k = 0; k < 4; ++k) loop.play(back, Instrument::Stab, b0 + k + 0.5, 0.2, note, 0.09);
      loop.play(back, Instrument::Pad, b0, 4.0, note - 12, 0.06);
    }
    for (int k = 0; k < 4; ++k) {
      if (k % 2 == 0)
        loop.hit(drums, Instrument::Kick, b0 + k, 0.42);
      else
        loop.hit(drums, Instrument::Snare, b0 + k, 0.22);
      loop.hit(drums, Instrument::Hat, b0 + k, 0.07);
      loop.hit(drums, Instrument::Hat, b0 + k + 0.5, 0.045);
    }
    if (bar % 4 == 3) loop.hit(drums, Instrument::Kick, b0 + 3.5, 0.3);
  }
  return sum({&lead, &back, &drums});
}

// STAGE_PT1: calm puzzle mood, 90 BPM, F major with sevenths. Music-box
// melody with a long echo over a plucked arpeggio, a pad and a slow bass.
Buffer stage_pt1() {
  Loop loop(90, 12);
  const std::vector<std::string> chords = {"Fmaj7",  "Am7", "Bbmaj7", "C",   "Dm7", "Am7",
                                           "Bbmaj7", "C7",  "Fmaj7",  "Dm7", "Gm7", "C7"};
  const std::string tune =
      "C5/1 F5/1 A5/1.5 G5/.5 | E5/2 -/1 C5/1 | D5/1 F5/1 A5/1 G5/1 | G5/3 -/1 | "
      "F5/1 A5/1 C6/1.5 A5/.5 | G5/2 E5/2 | F5/1 D5/1 F5/1 A5/1 | G5/3 -/1 | "
      "A5/1 C6/1 A5/1 F5/1 | A5/1.5 G5/.5 F5/2 | D5/1 F5/1 Bb5/1 A5/1 | G5/2 E5/1 G5/1";
  Buffer lead = loop.bus(), back = loop.bus(), drums = loop.bus();
  melody(loop, lead, Instrument::Bell, tune, 0.3, 0.9);
  loop.echo(lead, 1.0, 0.28);
  loop.echo(lead, 2.0, 0.12);
  for (int bar = 0; bar < 12; ++bar) {
    const double b0 = bar * kBeatsPerBar;
    const std::vector<int> pcs = parse_chord(chords[static_cast<std::size_t>(bar)]);
    std::vector<int> arp = voicing(pcs, 57);
    arp.push_back(arp.front() + 12);
    // Up and back down over eight eighth notes.
    const std::size_t m = arp.size();
    for (int k = 0; k < 8; ++k) {
      const std::size_t idx = static_cast<std::size_t>(k) < m
                                  ? static_cast<std::size_t>(k)
                                  : 2 * m - 2 - static_cast<std::size_t>(k) % (2 * m - 2);
      loop.play(back, Instrument::Pluck, b0 + k * 0.5, 0.45, arp[idx % m], 0.12);
    }
    for (int note : voicing(pcs, 53)) loop.play(back, Instrument::Pad, b0, 4.0, note, 0.055);
    const int root = 36 + pcs[0];
    loop.play(back, Instrument::Bass, b0, 2.8, root, 0.32);
    loop.play(back, Instrument::Bass, b0 + 3, 0.9, root + 7, 0.26);
    loop.hit(drums, Instrument::Kick, b0, 0.22);
    for (int k = 0; k < 8; ++k)
      loop.hit(drums, Instrument::Shaker, b0 + k * 0.5, k % 2 ? 0.04 : 0.06);
  }
  return sum({&lead, &back, &drums});
}

// STAGE_PT2: a bit more energetic, 140 BPM, A minor. Driving octave
// synth bass, four-on-the-floor kick, off-beat stabs and a pulse lead.
Buffer stage_pt2() {
  Loop loop(140, 16);
  const std::vector<std::string> chords = {"Am", "F", "C",  "G",  "Am", "F", "G", "E",
                                           "F",  "G", "Em", "Am", "Dm", "F", "G", "E"};
  const std::string tune =
      "A4/.5 C5/.5 E5/.5 A5/.5 G5/.5 E5/.5 C5/1 | F5/.5 A5/.5 C6/.5 A5/.5 G5/1 F5/1 | "
      "E5/.5 G5/.5 C6/.5 G5/.5 E5/.5 D5/.5 C5/1 | D5/1 G5/1 B5/1 D6/1 | "
      "C6/.5 B5/.5 A5/.5 E5/.5 A5/1 C6/1 | A5/.5 G5/.5 F5/.5 A5/.5 C6/2 | "
      "B5/.5 A5/.5 G5/.5 D5/.5 G5/1 B5/1 | G#5/1 B5/1 E6/1.5 -/.5 | "
      "A5/.5 F5/.5 C5/.5 F5/.5 A5/.5 C6/.5 A5/1 | B5/.5 G5/.5 D5/.5 G5/.5 B5/1 D6/1 | "
      "E5/.5 G5/.5 B5/.5 E6/.5 D6/.5 B5/.5 G5/1 | A5/1.5 E5/.5 A5/1 C6/1 | "
      "D6/.5 C6/.5 A5/.5 F5/.5 D5/1 F5/1 | C6/.5 A5/.5 F5/.5 A5/.5 C6/1 F6/1 | "
      "D6/.5 B5/.5 G5/.5 B5/.5 D6/1 G5/1 | E5/.5 G#5/.5 B5/.5 E6/.5 D6/1 B5/1";
  Buffer lead = loop.bus(), back = loop.bus(), drums = loop.bus();
  melody(loop, lead, Instrument::Lead, tune, 0.28, 0.8);
  loop.echo(lead, 0.75, 0.2);
  for (int bar = 0; bar < 16; ++bar) {
    const double b0 = bar * kBeatsPerBar;
    const std::vector<int> pcs = parse_chord(chords[static_cast<std::size_t>(bar)]);
    const int root = 33 + (pcs[0] + 3) % 12;  // A1..G#2, so the bass stays low
    for (int k = 0; k < 8; ++k) {
      loop.play(back, Instrument::SynthBass, b0 + k * 0.5, 0.4, k % 2 ? root + 12 : root, 0.3);
    }
    for (int note : voicing(pcs, 60)) {
      for (int k = 0; k < 4; ++k)
        loop.play(back, Instrument::Stab, b0 + k + 0.5, 0.18, note, 0.075);
      loop.play(back, Instrument::Pad, b0, 3.8, note, 0.04);
    }
    for (int k = 0; k < 4; ++k) {
      loop.hit(drums, Instrument::Kick, b0 + k, 0.42);
      if (k % 2 == 1) loop.hit(drums, Instrument::Snare, b0 + k, 0.26);
      loop.hit(drums, Instrument::Hat, b0 + k, 0.06);
      loop.hit(drums, k == 3 ? Instrument::OpenHat : Instrument::Hat, b0 + k + 0.5, 0.07);
    }
  }
  return sum({&lead, &back, &drums});
}

}  // namespace

// Renders the pieces from scratch on each call. A typo in a tune or chord throws from here through
// generate_content to the handler in main, by which time the sprites and sound effects have
// already gone to the writer.
std::vector<Clip> make_music() {
  std::vector<Clip> clips;
  clips.push_back({"Audio/BGM/title", to_float(title()), "title loop, cheerful, 120 BPM, 16 bars",
                   ClipEncoding::OggVorbis, kMusicQuality});
  clips.push_back({"Audio/BGM/STAGE_PT1", to_float(stage_pt1()),
                   "stage loop, calm, 90 BPM, 12 bars", ClipEncoding::OggVorbis, kMusicQuality});
  clips.push_back({"Audio/BGM/STAGE_PT2", to_float(stage_pt2()),
                   "stage loop, livelier, 140 BPM, 16 bars", ClipEncoding::OggVorbis,
                   kMusicQuality});
  return clips;
}

}  // namespace gen
