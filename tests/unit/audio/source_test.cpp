/*
 * Drives audio sources through a world with a silent audio module, so playing and ending follow
 * the game time of the frames and not a sound device. Clips are WAV files written on the spot with
 * lengths that are whole multiples of the 0.125 s frame, which puts each clip's end exactly on a
 * frame. Results are read in two ways: IsPlaying after a frame, and the trace, which records plays
 * and explicit stops but not natural endings.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/assets/ContentError.h"
#include "tests/unit/audio/AudioWorld.h"

namespace ts::testing {
namespace {

// Samples after each frame, so entry i tells the state (i + 1) * 0.125 s after the call; the state
// before the first frame is not in the result.
std::vector<bool> PlayingOverFrames(AudioWorld& w, const AudioSource& s, int frames) {
  std::vector<bool> playing;
  for (int i = 0; i < frames; ++i) {
    w.Frames(1, kEighth);
    playing.push_back(s.IsPlaying());
  }
  return playing;
}

TEST(AudioSource, PlaysUntilTheGameTimeSinceItsStartReachesTheClipLength) {
  AudioWorld w;
  GameObject& manager = w.E().CreateObject("AudioManager");
  AudioSource& s = w.Source("Effects", w.Clip("JG_CLEAR", 0.5), false, &manager);
  // Moves the clock off zero before the start, so a clip timed from the engine's start instead of
  // its own would end a frame early below.
  w.Frames(1, kEighth);
  EXPECT_FALSE(s.IsPlaying());
  s.Play();
  EXPECT_TRUE(s.IsPlaying());
  // 0.125, 0.25 and 0.375 s in it plays; at 0.5 s it has ended.
  EXPECT_EQ(PlayingOverFrames(w, s, 5), (std::vector<bool>{true, true, true, false, false}));
  EXPECT_EQ(w.Events("audio.play"), std::vector<std::string>{"AudioManager/Effects:JG_CLEAR"});
  EXPECT_TRUE(w.Events("audio.stop").empty());  // an ending is not a stop
}

// The second Play comes at 0.375 s of a 0.5 s clip. Without a restart the first sample below would
// already be false; with it the clip sounds for three more samples and ends on the fourth.
TEST(AudioSource, PlayingAgainStartsTheClipOverFromItsBeginning) {
  AudioWorld w;
  AudioSource& s = w.Source("S", w.Clip("count_SE", 0.5));
  s.Play();
  w.Frames(3, kEighth);
  s.Play();
  EXPECT_EQ(PlayingOverFrames(w, s, 5), (std::vector<bool>{true, true, true, false, false}));
  EXPECT_EQ(w.Events("audio.play").size(), 2u);
}

TEST(AudioSource, ALoopingSourcePlaysUntilStopped) {
  AudioWorld w;
  AudioSource& s = w.Source("Music", w.Clip("title", 0.25), true);
  s.Play();
  w.Frames(40, kEighth);  // twenty lengths of the clip
  EXPECT_TRUE(s.IsPlaying());
  s.Stop();
  EXPECT_FALSE(s.IsPlaying());
  s.Stop();  // nothing left to stop: no second event
  w.Frames(2, kEighth);
  EXPECT_FALSE(s.IsPlaying());
  // Twenty rounds of the loop leave a single play event, as going around is not a new start.
  EXPECT_EQ(w.Events("audio.play"), std::vector<std::string>{"Music:title"});
  EXPECT_EQ(w.Events("audio.stop"), std::vector<std::string>{"Music"});
}

TEST(AudioSource, OneShotsPlayOverTheSourceAndLeaveItsClipAlone) {
  AudioWorld w;
  auto music = w.Clip("title", 0.25);
  auto pop = w.Clip("BALLOON_SE", 0.25);
  auto boom = w.Clip("EXPLOSION1_SE", 0.5);
  AudioSource& s = w.Source("S", nullptr);
  s.PlayOneShot(pop);
  w.Frames(1, kEighth);
  s.PlayOneShot(boom, 0.5f);
  // Playing while either sounds: the first ends at 0.25 s, the second at 0.125 + 0.5 s.
  EXPECT_EQ(PlayingOverFrames(w, s, 5), (std::vector<bool>{true, true, true, false, false}));
  EXPECT_EQ(s.Clip(), nullptr);

  s.SetClip(music);
  s.SetLoop(true);
  s.Play();
  s.PlayOneShot(pop);
  EXPECT_EQ(s.Clip(), music.get());
  s.Stop();  // ends the one-shots too
  EXPECT_FALSE(s.IsPlaying());
  EXPECT_EQ(w.Events("audio.play"), (std::vector<std::string>{"S:BALLOON_SE", "S:EXPLOSION1_SE",
                                                              "S:title", "S:BALLOON_SE"}));
}

// Both sounds would outlast the test if left alone, one looping and one of 2 s against half a
// second of frames. Silence at the end therefore comes from the switching and not from a clip
// running out.
TEST(AudioSource, SwitchedOffWithItsObjectAndNotResumedWhenSwitchedOn) {
  struct Case {
    const char* how;
    std::function<void(GameObject& holder, AudioSource&, bool on)> set;
  };
  const std::vector<Case> cases{
      {"object", [](GameObject& holder, AudioSource&, bool on) { holder.SetActive(on); }},
      {"parent", [](GameObject& holder, AudioSource&, bool on) { holder.Parent()->SetActive(on); }},
      {"component", [](GameObject&, AudioSource& s, bool on) { s.SetEnabled(on); }},
  };
  for (const Case& c : cases) {
    AudioWorld w;
    GameObject& manager = w.E().CreateObject("AudioManager");
    auto jingle = w.Clip("JG_FAIL", 2.0);
    AudioSource& music = w.Source("Music", w.Clip("title", 1.0), true, &manager);
    AudioSource& effect = w.Source("Effect", jingle, false, &manager);
    music.Play();
    effect.PlayOneShot(jingle);
    w.Frames(2, kEighth);
    c.set(music.Object(), music, false);
    // In the parent case both sources share the manager, so the first call has silenced both
    // already and this one changes nothing. The events below still show one stop for each source.
    c.set(effect.Object(), effect, false);
    EXPECT_FALSE(music.IsPlaying()) << c.how;
    EXPECT_FALSE(effect.IsPlaying()) << c.how;
    effect.Play();  // an inactive source plays nothing
    EXPECT_FALSE(effect.IsPlaying()) << c.how;
    c.set(music.Object(), music, true);
    c.set(effect.Object(), effect, true);
    // Gives a wrongly resumed sound two frames to show itself.
    w.Frames(2, kEighth);
    EXPECT_FALSE(music.IsPlaying()) << c.how;
    EXPECT_FALSE(effect.IsPlaying()) << c.how;
    // Looks at the mixer's side as well: a source could report silence while its channel was still
    // held.
    EXPECT_EQ(w.audio->BusyChannelCount(), 0) << c.how;
    EXPECT_EQ(w.Events("audio.stop"),
              (std::vector<std::string>{"AudioManager/Music", "AudioManager/Effect"}))
        << c.how;
  }
}

TEST(AudioSource, NeedsAClipToPlay) {
  AudioWorld w;
  AudioSource& s = w.Source("S", nullptr);
  s.Play();
  s.PlayOneShot(nullptr);
  EXPECT_FALSE(s.IsPlaying());
  // A refused play must leave no event either, or the trace would tell of sounds that never
  // started.
  EXPECT_TRUE(w.trace.empty());
}

// The source and the listener take the same values, so the two limits cannot drift apart. Values
// within the range must come back unchanged, hence the exact comparison.
TEST(AudioSource, VolumesAreLimitedToZeroToOne) {
  const std::vector<std::pair<float, float>> cases{
      {-0.5f, 0.0f}, {0.0f, 0.0f}, {0.3f, 0.3f}, {1.0f, 1.0f}, {1.7f, 1.0f}};
  AudioWorld w;
  AudioSource& s = w.Source("S", nullptr);
  auto& listener = s.Object().AddComponent<AudioListener>();
  for (auto [given, kept] : cases) {
    s.SetVolume(given);
    listener.SetVolume(given);
    EXPECT_EQ(s.Volume(), kept) << given;
    EXPECT_EQ(listener.Volume(), kept) << given;
  }
}

TEST(AudioSource, AuthoredInASceneFile) {
  AudioWorld w;
  // Writes the clip's file first, since the scene below refers to it by path.
  w.Clip("title", 1.0);
  w.Write("scenes/Title.json", R"({"objects": [
    {"name": "AudioManager", "components": [
      {"type": "AudioListener", "volume": 0.5},
      {"type": "AudioSource", "clip": "Audio/SE/title", "loop": true, "playOnAwake": true, "volume": 2.5},
      {"type": "AudioSource", "clip": "Audio/SE/title", "volume": -1}
    ]}]})");
  w.E().LoadScene("Title", LoadMode::Single);
  GameObject* manager = w.E().FindObject("AudioManager");
  ASSERT_TRUE(manager);
  const auto sources = manager->GetComponents<AudioSource>();
  ASSERT_EQ(sources.size(), 2u);
  EXPECT_TRUE(sources[0]->IsPlaying());  // plays when it becomes active
  EXPECT_TRUE(sources[0]->Loop());
  // Authored volumes pass through the same limits as SetVolume: 2.5 becomes 1 here, and the second
  // source's -1 becomes 0.
  EXPECT_EQ(sources[0]->Volume(), 1.0f);
  EXPECT_EQ(sources[0]->Clip()->Name(), "title");
  EXPECT_FALSE(sources[1]->IsPlaying());  // play-on-creation is off unless authored
  EXPECT_EQ(sources[1]->Volume(), 0.0f);
  EXPECT_EQ(manager->GetComponent<AudioListener>()->Volume(), 0.5f);
  EXPECT_EQ(w.Events("audio.play"), std::vector<std::string>{"AudioManager:title"});

  // Bindable operations, as buttons and delayed calls use them.
  EXPECT_TRUE(sources[1]->CallOperation("Play"));
  EXPECT_TRUE(sources[1]->IsPlaying());
  EXPECT_TRUE(sources[1]->CallOperation("Stop"));
  EXPECT_FALSE(sources[1]->IsPlaying());
}

// The error has to carry the object and the field with its component type, so that the bad
// reference can be found in the scene file.
TEST(AudioSource, ASceneNamingAMissingClipIsAContentError) {
  AudioWorld w;
  w.Write("scenes/Bad.json", R"({"objects": [
    {"name": "Speaker", "components": [{"type": "AudioSource", "clip": "Audio/SE/nothing_here"}]}]})");
  try {
    w.E().LoadScene("Bad", LoadMode::Single);
    FAIL() << "loaded";
  } catch (const ContentError& e) {
    EXPECT_EQ(e.ObjectPath(), "Speaker");
    EXPECT_EQ(e.Field(), "AudioSource.clip");
  }
}

TEST(AudioSource, QuittingEndsSoundsWithoutTracingStops) {
  AudioWorld w;
  AudioSource& s = w.Source("Music", w.Clip("title", 1.0), true);
  s.Play();
  w.Frames(1, kEighth);
  // Shut down here and not left to the world's destructor, which drops the trace listener first
  // and would hide the events of quitting.
  w.E().Shutdown();
  EXPECT_TRUE(w.Events("audio.stop").empty());
  EXPECT_EQ(w.trace.back()["event"], "quit");
}

}  // namespace
}  // namespace ts::testing
