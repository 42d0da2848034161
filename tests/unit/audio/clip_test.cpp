/*
 * Checks clip names and the decoding of sound bytes held in memory, with no engine or asset store
 * involved. The bytes are built by helpers from a given rate, channel count and number of frames,
 * so the expected length can be worked out by hand. For WAV files with unusual chunks, SDL's own
 * reader serves as the reference. A refused file has to give a null clip and a message.
 */
#include <SDL_audio.h>
#include <SDL_rwops.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "tests/support/SoundFiles.h"

namespace ts::testing {
namespace {

TEST(ClipName, IsTheFileNameWithoutItsLastExtension) {
  // Folders are cut off and inner dots stay, so "SCREW_SE_0.4.wav" keeps its 0.4.
  const std::vector<std::pair<std::string, std::string>> cases{
      {"SCREW_SE_0.4.wav", "SCREW_SE_0.4"},
      {"title.ogg", "title"},
      {"Audio/SE/JG_CLEAR.wav", "JG_CLEAR"},
      {"Audio/BGM/STAGE_PT1.backup.wav", "STAGE_PT1.backup"},
      {"count_SE", "count_SE"},
      {".wav", ".wav"},  // a leading dot starts a name
  };
  for (const auto& [file, name] : cases) EXPECT_EQ(ClipNameOf(file), name) << file;
}

// A frame is one sample for each channel, so `seconds` is `frames / frequency` whatever the
// channels and bits: 11025 frames at 22050 Hz last 0.5 s. A file with no frames is still a valid
// clip, of length 0.
struct WavCase {
  int frequency, channels, bits;
  std::uint32_t frames;
  double seconds;
};

TEST(ClipLength, OfAWavIsItsDecodedFramesOverItsFrequency) {
  const std::vector<WavCase> cases{
      {8000, 1, 16, 4000, 0.5},         {44100, 2, 16, 44100 * 3, 3.0}, {22050, 1, 8, 11025, 0.5},
      {48000, 2, 16, 1, 1.0 / 48000.0}, {16000, 1, 16, 0, 0.0},
  };
  for (const WavCase& c : cases) {
    std::string error;
    auto clip = DecodeClip("c", "Audio/SE/c.wav",
                           MakeWav(c.frequency, c.channels, c.bits, c.frames), error);
    ASSERT_TRUE(clip) << error;
    EXPECT_EQ(clip->Format(), AudioFileFormat::Wav);
    EXPECT_EQ(clip->Frames(), c.frames);
    EXPECT_EQ(clip->Frequency(), c.frequency);
    EXPECT_EQ(clip->Channels(), c.channels);
    EXPECT_DOUBLE_EQ(clip->Length(), c.seconds) << c.frequency << " Hz, " << c.frames << " frames";
  }
}

// The frames SDL's own WAV reader decodes from the bytes.
std::uint64_t DecodedFrames(const std::string& bytes) {
  SDL_AudioSpec decoded{};
  Uint8* pcm = nullptr;
  Uint32 size = 0;
  // The 1 makes SDL close the stream itself, on failure too.
  if (!SDL_LoadWAV_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1, &decoded,
                      &pcm, &size))
    return 0;
  SDL_FreeWAV(pcm);
  // Bytes over bytes per frame: 16-bit stereo takes 2 * 2 = 4 bytes, so 4000 bytes are 1000
  // frames.
  return size / (SDL_AUDIO_BITSIZE(decoded.format) / 8 * decoded.channels);
}

TEST(ClipLength, OfAWavReadFromItsChunksMatchesTheDecodedFrames) {
  const std::string plain = MakeWav(22050, 2, 16, 1000);
  const std::size_t dataAt = plain.find("data");
  // A LIST chunk of odd length (padded) between the format and the samples.
  std::string listed = plain.substr(0, dataAt) + "LIST";
  // The chunk's size counts the 5 bytes of "INFOx" but not the zero after them, which pads the
  // chunk to an even length. A reader that skips only 5 bytes lands one byte before "data" and
  // misses the samples.
  PutLittleEndian(listed, 5, 4);
  listed += std::string("INFOx") + '\0' + plain.substr(dataAt);
  // The 401 bytes cut off in the last case are no multiple of the 4-byte frame, so the file ends
  // in the middle of a frame.
  const std::vector<std::pair<const char*, std::string>> cases{
      {"plain", plain},
      {"8-bit mono", MakeWav(8000, 1, 8, 333)},
      {"a chunk before the samples", listed},
      {"samples cut short of their chunk", plain.substr(0, plain.size() - 401)},
  };
  for (const auto& [what, bytes] : cases) {
    std::string error;
    auto clip = DecodeClip("c", "", bytes, error);
    ASSERT_TRUE(clip) << what << ": " << error;
    EXPECT_EQ(clip->Frames(), DecodedFrames(bytes)) << what;
  }
}

TEST(ClipLength, OfAnOggStreamComesFromItsLastPageWithoutADecoder) {
  std::string error;
  auto vorbis = DecodeClip("v", "", MakeOggVorbis(44100, 2, 22050), error);
  ASSERT_TRUE(vorbis) << error;
  EXPECT_EQ(vorbis->Format(), AudioFileFormat::Ogg);
  EXPECT_EQ(vorbis->Channels(), 2);
  EXPECT_DOUBLE_EQ(vorbis->Length(), 0.5);

  // Opus counts at 48 kHz and its first pre-skip frames are not heard.
  auto opus = DecodeClip("o", "", MakeOggOpus(1, 312, 48000 + 312), error);
  ASSERT_TRUE(opus) << error;
  EXPECT_EQ(opus->Frequency(), 48000);
  // 48312 frames less the 312 of pre-skip leave 48000, one second at 48 kHz.
  EXPECT_DOUBLE_EQ(opus->Length(), 1.0);
}

TEST(ClipDecoding, RefusesWhatIsNotAWholeSoundFile) {
  const std::string wav = WavOfSeconds(0.25);
  const std::string ogg = MakeOggVorbis(44100, 1, 1000);
  // The 20 bytes of WAV hold the RIFF header (12) and the head of the first chunk (8), but none of
  // its content. The 40 bytes of Ogg reach past the 27-byte fixed page header and end before the
  // page does.
  const std::vector<std::pair<const char*, std::string>> cases{
      {"empty", ""},
      {"text", "hello, this is not a sound"},
      {"WAV header only", wav.substr(0, 20)},
      {"Ogg of another codec", OggPage(0, 0, "\x80theora-ish") + OggPage(10, 1, "x")},
      {"Ogg cut inside its first page", ogg.substr(0, 40)},
  };
  for (const auto& [what, bytes] : cases) {
    // A new string for each case, so that an earlier message cannot pass for this one's.
    std::string error;
    EXPECT_FALSE(DecodeClip("x", "", bytes, error)) << what;
    EXPECT_FALSE(error.empty()) << what;
  }
}

}  // namespace
}  // namespace ts::testing
