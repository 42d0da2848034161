// The mixer backend on SDL's null device with the shipped clips: a looping Ogg clip (music) plays
// on the mixer's music stream, never as a decoded chunk; effects and a second loop while one
// streams are decoded chunks on their channels; stopping the music frees the stream for the next
// loop, and a loop decoded once plays from that copy.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/detail/SdlMixerBackend.h"

namespace ts::testing {
namespace {

namespace fs = std::filesystem;

std::shared_ptr<const AudioClip> ShippedClip(const std::string& path) {
  const fs::path file = fs::path(TS_CONTENT_DIR) / path;
  std::ifstream is(file, std::ios::binary);
  std::stringstream bytes;
  bytes << is.rdbuf();
  std::string error;
  auto clip = DecodeClip(ClipNameOf(path), path, bytes.str(), error);
  EXPECT_NE(clip, nullptr) << file << ": " << error;
  return clip;
}

class MusicStream : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::string whyNot;
    mixer_ = SdlMixerBackend::Open(4, whyNot);
    if (!mixer_) GTEST_SKIP() << "no null audio device: " << whyNot;
  }
  void TearDown() override { mixer_.reset(); }
  std::unique_ptr<SdlMixerBackend> mixer_;
};

TEST_F(MusicStream, ALoopingOggClipStreamsAndEverythingElseIsMixedOnItsChannel) {
  const auto title = ShippedClip("Audio/BGM/title.ogg");
  const auto stage = ShippedClip("Audio/BGM/STAGE_PT1.ogg");
  const auto effect = ShippedClip("Audio/SE/JG_CLEAR.ogg");
  ASSERT_TRUE(title && stage && effect);
  ASSERT_EQ(title->Format(), AudioFileFormat::Ogg);

  mixer_->Start(0, title, true, 0.5f);
  EXPECT_EQ(Mix_PlayingMusic(), 1);
  EXPECT_EQ(Mix_Playing(0), 0) << "the music took a channel";
  EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME / 2);
  mixer_->SetVolume(0, 0.25f);
  EXPECT_EQ(Mix_VolumeMusic(-1), 32);

  mixer_->Start(1, effect, false, 1.0f);  // a one-shot Ogg effect: decoded, on its channel
  EXPECT_EQ(Mix_Playing(1), 1);
  mixer_->Start(2, stage, true, 1.0f);  // the stream is taken: decoded on its channel
  EXPECT_EQ(Mix_Playing(2), 1);
  EXPECT_EQ(Mix_PlayingMusic(), 1);
  mixer_->SetVolume(2, 0.5f);
  EXPECT_EQ(Mix_VolumeMusic(-1), 32) << "a channel's volume reached the music";

  mixer_->Stop(0);
  EXPECT_EQ(Mix_PlayingMusic(), 0);
  EXPECT_EQ(Mix_Playing(1) + Mix_Playing(2), 2) << "stopping the music stopped the channels";
  mixer_->Stop(2);
  EXPECT_EQ(Mix_Playing(2), 0);

  mixer_->Start(3, title, true, 1.0f);  // the stream is free again
  EXPECT_EQ(Mix_PlayingMusic(), 1);
  EXPECT_EQ(Mix_Playing(3), 0);
  mixer_->Stop(3);
  EXPECT_EQ(Mix_PlayingMusic(), 0);
  mixer_->Start(0, stage, true, 1.0f);  // decoded once: it plays from that copy
  EXPECT_EQ(Mix_Playing(0), 1);
  EXPECT_EQ(Mix_PlayingMusic(), 0);
}

TEST_F(MusicStream, APreparedEffectPlaysFromItsDecodeAndAnUnplayedOneIsFreedAtClose) {
  const auto clear = ShippedClip("Audio/SE/JG_CLEAR.ogg");
  const auto fail = ShippedClip("Audio/SE/JG_FAIL.ogg");
  const auto music = ShippedClip("Audio/BGM/title.ogg");
  ASSERT_TRUE(clear && fail && music);
  mixer_->Prepare(clear);
  mixer_->Prepare(clear);  // once is enough
  mixer_->Prepare(fail);   // never played: the close frees its decoded copy
  mixer_->Prepare(music);  // a prepared loop is a decoded copy from then on
  mixer_->Start(1, clear, false, 1.0f);
  EXPECT_EQ(Mix_Playing(1), 1);
  mixer_->Start(0, music, true, 1.0f);
  EXPECT_EQ(Mix_Playing(0), 1);
  EXPECT_EQ(Mix_PlayingMusic(), 0) << "a prepared loop was streamed";
}

}  // namespace
}  // namespace ts::testing
