/*
 * Checks how sound files become clips through the asset store: one at a time by path, from a
 * broken file, and as a whole folder. Each test writes its files into a temporary content folder
 * and then loads through the store, so lookup, decoding and sharing of clips are tested together.
 * The tests that load a single clip first register the clip loader; the folder listing can do that
 * itself.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/ClipLoading.h"
#include "engine/core/Log.h"
#include "tests/support/SoundFiles.h"
#include "tests/support/TestWorld.h"

namespace ts::testing {
namespace {

std::vector<std::string> NamesOf(const std::vector<std::shared_ptr<const AudioClip>>& clips) {
  std::vector<std::string> names;
  for (const auto& c : clips) names.push_back(c->Name());
  return names;
}

TEST(ClipAssets, LoadByPathWithoutExtensionPreferringWav) {
  TestWorld w;
  RegisterClipLoader(*w.assets);
  // The dot in 0.4 belongs to the name, so the lookup must try .wav after the whole name and not
  // take ".4" for an extension.
  w.Write("Audio/SE/SCREW_SE_0.4.wav", WavOfSeconds(0.4));
  w.Write("Audio/BGM/title.ogg", MakeOggVorbis(44100, 2, 44100 * 2));
  w.Write("Audio/SE/both.wav", WavOfSeconds(0.5));
  w.Write("Audio/SE/both.ogg", MakeOggVorbis(44100, 2, 44100));

  auto screw = w.assets->Load<AudioClip>("Audio/SE/SCREW_SE_0.4");
  ASSERT_TRUE(screw);
  EXPECT_EQ(screw->Name(), "SCREW_SE_0.4");
  EXPECT_EQ(screw->AssetPath(), "Audio/SE/SCREW_SE_0.4.wav");
  EXPECT_DOUBLE_EQ(screw->Length(), 0.4);
  // The path with its extension names the same file, and so the same clip.
  EXPECT_EQ(w.assets->Load<AudioClip>("Audio/SE/SCREW_SE_0.4.wav"), screw);

  auto title = w.assets->Load<AudioClip>("Audio/BGM/title");
  ASSERT_TRUE(title);
  EXPECT_EQ(title->Format(), AudioFileFormat::Ogg);
  EXPECT_DOUBLE_EQ(title->Length(), 2.0);

  auto both = w.assets->Load<AudioClip>("Audio/SE/both");
  ASSERT_TRUE(both);
  EXPECT_EQ(both->Format(), AudioFileFormat::Wav);

  // A path that names no file gives a null clip, not an exception.
  EXPECT_FALSE(w.assets->Load<AudioClip>("Audio/SE/missing"));
}

TEST(ClipAssets, ABrokenFileLoadsNothingAndSaysWhichFile) {
  TestWorld w;
  RegisterClipLoader(*w.assets);
  // The RIFF and WAVE tags stand where a WAV file has them, but no format or sample chunk follows.
  // The file is therefore found, and it is the decoding that fails.
  w.Write("Audio/SE/broken.wav", "RIFF....WAVEnot really");
  LogCapture log;
  Log::SetStderrEnabled(false);
  EXPECT_FALSE(w.assets->Load<AudioClip>("Audio/SE/broken"));
  // Switched back on before the assertions, since a failing ASSERT leaves the test at once and
  // would keep stderr off for later tests.
  Log::SetStderrEnabled(true);
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_NE(log.Lines()[0].find("warning: audio: cannot read Audio/SE/broken.wav"),
            std::string::npos)
      << log.Lines()[0];
}

TEST(ClipAssets, AllClipsOfAFolderInFileNameOrder) {
  TestWorld w;
  RegisterClipLoader(*w.assets);
  w.Write("Audio/SE/count_SE.wav", WavOfSeconds(0.125));
  w.Write("Audio/SE/BALLOON_SE.wav", WavOfSeconds(0.25));
  w.Write("Audio/SE/JG_CLEAR.ogg", MakeOggVorbis(22050, 1, 22050 * 3));
  w.Write("Audio/SE/SCREW_SE_1.2.wav", WavOfSeconds(1.25));
  w.Write("Audio/SE/readme.txt", "not a sound");
  // Neither the text file nor the subfolder may show up in the listing below.
  w.Write("Audio/SE/deeper/ignored.wav", WavOfSeconds(0.125));
  w.Write("Audio/BGM/title.wav", WavOfSeconds(1.0));

  const auto clips = LoadAllClips(*w.assets, "Audio/SE");
  // Byte order of the file names: capitals before small letters.
  EXPECT_EQ(NamesOf(clips),
            (std::vector<std::string>{"BALLOON_SE", "JG_CLEAR", "SCREW_SE_1.2", "count_SE"}));
  EXPECT_DOUBLE_EQ(clips[1]->Length(), 3.0);
  // Clips are shared with loads by asset path.
  EXPECT_EQ(w.assets->Load<AudioClip>("Audio/SE/SCREW_SE_1.2"), clips[2]);
  // A trailing slash names the same folder. The vectors compare shared pointers, so this asks for
  // the same clip objects, not equal copies.
  EXPECT_EQ(LoadAllClips(*w.assets, "Audio/SE/"), clips);

  EXPECT_EQ(NamesOf(LoadAllClips(*w.assets, "Audio/BGM")), std::vector<std::string>{"title"});
  EXPECT_TRUE(LoadAllClips(*w.assets, "Audio/Nothing").empty());
}

TEST(ClipAssets, AFolderListingRegistersTheLoaderWhenMissing) {
  TestWorld w;
  w.Write("Audio/SE/a.wav", WavOfSeconds(0.125));
  EXPECT_EQ(NamesOf(LoadAllClips(*w.assets, "Audio/SE")), std::vector<std::string>{"a"});
  EXPECT_TRUE(w.assets->HasLoader<AudioClip>());
}

}  // namespace
}  // namespace ts::testing
