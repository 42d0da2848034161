// Every clip the game ships, decoded as the mixer decodes it (whatever its file format): no DC
// offset, as long as the game reckons it without decoding, a music loop keeps its level up to the
// join where it starts again, and the mix: loudness and peak of every clip (docs/audio.md).
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace ts::testing {
namespace {

namespace fs = std::filesystem;

constexpr double kMaxOffset = 0.005;  // of full scale
constexpr double kJoinWindowSeconds = 0.15;
constexpr double kLeastJoinLevel = 0.5;  // the last window's loudness against the loop's median

// The mix (docs/audio.md, "The mix"), in dB of full scale.
constexpr double kPeakCeiling = -1.0;
constexpr double kJingleSpread = 2.0;     // the jingles' loudness, one against the other
constexpr double kEffectsBandTop = -2.0;  // effects against the music's loudness
constexpr double kEffectsBandBottom = -10.0;
constexpr double kLoudnessBlockSeconds = 0.01;
constexpr double kLoudnessGate = 30.0;  // blocks this far under the loudest one are not counted

struct Decoded {
  std::vector<double> mono;  // -1..1
  int frequency = 0;
};

class Mixer : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // SDL's null device: decoding needs an open mixer, not sound hardware.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    open_ =
        SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 && Mix_OpenAudio(22050, AUDIO_F32SYS, 1, 1024) == 0;
  }
  static void TearDownTestSuite() {
    if (open_) Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

  static bool Decode(const fs::path& file, Decoded& out) {
    Mix_Chunk* chunk = Mix_LoadWAV(file.string().c_str());
    if (!chunk) return false;
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&frequency, &format, &channels);
    out.frequency = frequency;
    out.mono.clear();
    const int bytes = SDL_AUDIO_BITSIZE(format) / 8;
    const std::size_t samples = chunk->alen / static_cast<Uint32>(bytes);
    for (std::size_t i = 0; i + static_cast<std::size_t>(channels) <= samples;
         i += static_cast<std::size_t>(channels)) {
      double sum = 0.0;
      for (int c = 0; c < channels; ++c) {
        const Uint8* p =
            chunk->abuf + (i + static_cast<std::size_t>(c)) * static_cast<std::size_t>(bytes);
        if (SDL_AUDIO_ISFLOAT(format)) {
          float v;
          std::memcpy(&v, p, sizeof v);
          sum += v;
        } else {
          Sint16 v;
          std::memcpy(&v, p, sizeof v);
          sum += v / 32768.0;
        }
      }
      out.mono.push_back(sum / channels);
    }
    Mix_FreeChunk(chunk);
    return true;
  }

  static std::vector<fs::path> Clips(const std::string& folder) {
    std::vector<fs::path> out;
    const fs::path dir = fs::path(TS_CONTENT_DIR) / folder;
    if (fs::exists(dir))
      for (const auto& e : fs::directory_iterator(dir))
        if (e.is_regular_file()) out.push_back(e.path());
    std::sort(out.begin(), out.end());
    return out;
  }

  static bool open_;
};

bool Mixer::open_ = false;

double Rms(const std::vector<double>& s, std::size_t from, std::size_t count) {
  double sum = 0.0;
  for (std::size_t i = from; i < from + count && i < s.size(); ++i) sum += s[i] * s[i];
  return count ? std::sqrt(sum / static_cast<double>(count)) : 0.0;
}

TEST_F(Mixer, NoShippedClipCarriesADcOffset) {
  if (!open_) GTEST_SKIP() << "no null audio device: " << SDL_GetError();
  std::vector<fs::path> all = Clips("Audio/SE");
  for (const fs::path& p : Clips("Audio/BGM")) all.push_back(p);
  ASSERT_FALSE(all.empty()) << "no clips under " << TS_CONTENT_DIR;
  for (const fs::path& clip : all) {
    Decoded d;
    ASSERT_TRUE(Decode(clip, d)) << clip << ": " << Mix_GetError();
    ASSERT_FALSE(d.mono.empty()) << clip;
    double mean = 0.0;
    for (double v : d.mono) mean += v;
    mean /= static_cast<double>(d.mono.size());
    EXPECT_LE(std::fabs(mean), kMaxOffset) << clip.filename() << " has a DC offset of " << mean;
  }
}

// The game times a sound by the length read from the file's headers (a stage's waits depend on
// it); the mixer plays what the file decodes to. The two must agree to the sample.
TEST_F(Mixer, EveryShippedClipLastsAsLongAsTheGameReckons) {
  if (!open_) GTEST_SKIP() << "no null audio device: " << SDL_GetError();
  std::vector<fs::path> all = Clips("Audio/SE");
  for (const fs::path& p : Clips("Audio/BGM")) all.push_back(p);
  for (const fs::path& file : all) {
    std::ifstream is(file, std::ios::binary);
    std::stringstream bytes;
    bytes << is.rdbuf();
    std::string error;
    const auto clip =
        DecodeClip(ClipNameOf(file.filename().string()), file.string(), bytes.str(), error);
    ASSERT_NE(clip, nullptr) << file << ": " << error;
    Decoded d;
    ASSERT_TRUE(Decode(file, d)) << file << ": " << Mix_GetError();
    ASSERT_EQ(clip->Frequency(), d.frequency) << file.filename() << " (the mixer is opened at it)";
    EXPECT_EQ(clip->Frames(), d.mono.size()) << file.filename();
  }
}

TEST_F(Mixer, MusicLoopsKeepTheirLevelUpToTheJoin) {
  if (!open_) GTEST_SKIP() << "no null audio device: " << SDL_GetError();
  const std::vector<fs::path> loops = Clips("Audio/BGM");
  ASSERT_FALSE(loops.empty());
  for (const fs::path& clip : loops) {
    Decoded d;
    ASSERT_TRUE(Decode(clip, d)) << clip;
    const auto window = static_cast<std::size_t>(kJoinWindowSeconds * d.frequency);
    ASSERT_GT(d.mono.size(), 4 * window) << clip;
    std::vector<double> levels;
    for (std::size_t at = 0; at + window <= d.mono.size(); at += window)
      levels.push_back(Rms(d.mono, at, window));
    std::vector<double> sorted = levels;
    std::nth_element(sorted.begin(),
                     sorted.begin() + static_cast<std::ptrdiff_t>(sorted.size() / 2), sorted.end());
    const double median = sorted[sorted.size() / 2];
    const double last = Rms(d.mono, d.mono.size() - window, window);
    EXPECT_GE(last, kLeastJoinLevel * median)
        << clip.filename() << ": its last " << kJoinWindowSeconds << " s dip to " << last
        << " against " << median;
    // No step at the join: the end runs into the start as between any two neighbouring samples.
    double largestStep = 0.0;
    for (std::size_t i = 1; i < d.mono.size(); ++i)
      largestStep = std::max(largestStep, std::fabs(d.mono[i] - d.mono[i - 1]));
    EXPECT_LE(std::fabs(d.mono.front() - d.mono.back()), largestStep) << clip.filename();
  }
}

double Db(double v) {
  return 20.0 * std::log10(std::max(v, 1e-9));
}

// Loudness: the RMS of the part of a clip that sounds (its 10 ms blocks within 30 dB of its
// loudest one), so an effect's tail of near silence does not count against it.
double LoudnessDb(const Decoded& d) {
  const auto block =
      std::max<std::size_t>(1, static_cast<std::size_t>(kLoudnessBlockSeconds * d.frequency));
  std::vector<double> levels;
  for (std::size_t at = 0; at < d.mono.size(); at += block)
    levels.push_back(Rms(d.mono, at, std::min(block, d.mono.size() - at)));
  const double loudest = *std::max_element(levels.begin(), levels.end());
  double sum = 0.0;
  std::size_t counted = 0;
  for (double l : levels)
    if (Db(l) >= Db(loudest) - kLoudnessGate) {
      sum += l * l;
      ++counted;
    }
  return Db(std::sqrt(sum / static_cast<double>(counted)));
}

double PeakDb(const Decoded& d) {
  double peak = 0.0;
  for (double v : d.mono) peak = std::max(peak, std::fabs(v));
  return Db(peak);
}

TEST_F(Mixer, TheMixKeepsJinglesAlikeEffectsUnderTheMusicAndEveryPeakUnderTheCeiling) {
  if (!open_) GTEST_SKIP() << "no null audio device: " << SDL_GetError();
  struct Row {
    std::string name;
    double loudness, peak;
  };
  const auto measure = [&](const std::string& folder) {
    std::vector<Row> rows;
    for (const fs::path& file : Clips(folder)) {
      Decoded d;
      EXPECT_TRUE(Decode(file, d)) << file;
      if (!d.mono.empty()) rows.push_back({file.stem().string(), LoudnessDb(d), PeakDb(d)});
    }
    return rows;
  };
  const std::vector<Row> music = measure("Audio/BGM"), effects = measure("Audio/SE");
  ASSERT_FALSE(music.empty());
  ASSERT_FALSE(effects.empty());
  // The loudest loop sets the music's loudness.
  double musicLoudness = music.front().loudness;
  for (const Row& r : music) musicLoudness = std::max(musicLoudness, r.loudness);
  std::vector<double> jingles;
  std::ostringstream table;
  table << "clip                  loudness dB  peak dBFS\n";
  for (const auto* rows : {&music, &effects})
    for (const Row& r : *rows) {
      char line[96];
      std::snprintf(line, sizeof line, "%-22s %10.1f %10.1f\n", r.name.c_str(), r.loudness, r.peak);
      table << line;
      EXPECT_LE(r.peak, kPeakCeiling) << r.name;
    }
  for (const Row& r : effects) {
    if (r.name.rfind("JG_", 0) == 0) {
      jingles.push_back(r.loudness);
      continue;
    }
    EXPECT_LE(r.loudness, musicLoudness + kEffectsBandTop) << r.name;
    EXPECT_GE(r.loudness, musicLoudness + kEffectsBandBottom) << r.name;
  }
  ASSERT_EQ(jingles.size(), 2u) << "JG_CLEAR and JG_FAIL";
  EXPECT_LE(std::fabs(jingles[0] - jingles[1]), kJingleSpread);
  std::printf("%s", table.str().c_str());
}

}  // namespace
}  // namespace ts::testing
