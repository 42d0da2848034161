/*
 * Checks how sounds share a limited number of mixer channels, and what happens with and without a
 * usable audio device. The Mixing tests put a recording backend under the audio system and read
 * back the calls and volumes it received. Playing and stopping reach the backend at once, while
 * sounds that run out and changes of volume reach it as frames run. Whether a source is playing is
 * decided by game time alone, so it can lose its channel, or never get one, and still count as
 * playing.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "tests/unit/audio/AudioWorld.h"

namespace ts::testing {
namespace {

// Writes down what the audio system asks of a mixer.
class RecordingBackend final : public AudioBackend {
 public:
  explicit RecordingBackend(int channels) : channels_(channels) {}
  std::string_view Name() const override { return "recording"; }
  int ChannelCount() const override { return channels_; }
  void Start(int channel, const std::shared_ptr<const AudioClip>& clip, bool loop,
             float volume) override {
    calls.push_back("start " + std::to_string(channel) + " " + clip->Name() +
                    (loop ? " loop" : ""));
    volumes[channel] = volume;
  }
  // Kept out of `calls`, so that tests can compare the starts and stops exactly however often
  // volumes are set.
  void SetVolume(int channel, float volume) override { volumes[channel] = volume; }
  void Stop(int channel) override { calls.push_back("stop " + std::to_string(channel)); }

  // Starts and stops in the order they came, as "stop 1" or "start 0 title loop", where the last
  // word appears only for looping sounds.
  std::vector<std::string> calls;
  // The last volume given to each channel; a stop leaves it in place.
  std::map<int, float> volumes;

 private:
  int channels_;
};

// Holds on to the backend under its own type after ownership has moved to the audio system.
// `mixer` does not own it and must not be used once the audio system has let it go.
struct MixingWorld : AudioWorld {
  explicit MixingWorld(int channels) : MixingWorld(std::make_unique<RecordingBackend>(channels)) {}
  // Has no initializer because Keep sets it while the base class is being built. A default such as
  // nullptr would be applied after that and wipe the pointer.
  RecordingBackend* mixer;

 private:
  explicit MixingWorld(std::unique_ptr<RecordingBackend> backend) : AudioWorld(Keep(backend)) {}
  std::unique_ptr<AudioBackend> Keep(std::unique_ptr<RecordingBackend>& backend) {
    mixer = backend.get();
    // The move has to be written out: `backend` is a reference to the caller's pointer, which is
    // not moved from by itself.
    return std::move(backend);
  }
};

TEST(Mixing, TheEleventhSoundOnTenChannelsTakesTheChannelOfTheOldestSoundThatDoesNotLoop) {
  MixingWorld w(10);
  w.E().CreateObject("AudioManager").AddComponent<AudioListener>();
  AudioSource& music = w.Source("Music", w.Clip("title", 1.0), true);
  music.Play();  // channel 0, looping: never taken
  std::vector<AudioSource*> effects;
  for (int i = 1; i <= 10; ++i) {
    effects.push_back(&w.Source("SE" + std::to_string(i), w.Clip("se" + std::to_string(i), 2.0)));
    effects.back()->Play();
    // One frame between starts gives each effect a different age. SE10 starts 9 * 0.125 = 1.125 s
    // after SE1, so no 2 s effect has ended by then and all ten channels are taken.
    if (i < 10) w.Frames(1, kEighth);
  }
  EXPECT_EQ(w.audio->BusyChannelCount(), 10);
  // The first effect, on channel 1, is the oldest sound that ends.
  const std::vector<std::string> lastCalls(w.mixer->calls.end() - 2, w.mixer->calls.end());
  // The channel is stopped before it is started again with the new sound.
  EXPECT_EQ(lastCalls, (std::vector<std::string>{"stop 1", "start 1 se10"}));
  EXPECT_EQ(w.Events("audio.drop"), std::vector<std::string>{"SE1:se1"});
  // The mixer only renders the game: every source still plays by game time.
  EXPECT_TRUE(music.IsPlaying());
  for (AudioSource* s : effects) EXPECT_TRUE(s->IsPlaying());
  // Stopping the source that lost its channel leaves the channel's new sound alone.
  effects[0]->Stop();
  // A "stop 1" here would have silenced SE10, which now has the channel.
  EXPECT_EQ(w.mixer->calls.back(), "start 1 se10");
}

TEST(Mixing, WhenEveryChannelLoopsANewSoundIsNotMixed) {
  MixingWorld w(3);
  for (int i = 0; i < 3; ++i)
    w.Source("Loop" + std::to_string(i), w.Clip("loop", 1.0), true).Play();
  AudioSource& late = w.Source("Late", w.Clip("late", 1.0));
  late.Play();
  EXPECT_TRUE(late.IsPlaying());
  EXPECT_EQ(w.mixer->calls, (std::vector<std::string>{"start 0 loop loop", "start 1 loop loop",
                                                      "start 2 loop loop"}));
  // The drop names the new sound this time, since no playing sound could give way to it.
  EXPECT_EQ(w.Events("audio.drop"), std::vector<std::string>{"Late:late"});
  late.Stop();  // it had no channel: nothing to halt
  EXPECT_EQ(w.mixer->calls.size(), 3u);
}

TEST(Mixing, AChannelIsFreedWhenItsSoundEndsOrItsSourceStopsOrGoesAway) {
  MixingWorld w(2);
  auto shortClip = w.Clip("short", 0.25);
  AudioSource& a = w.Source("A", shortClip);
  AudioSource& b = w.Source("B", w.Clip("long", 4.0), true);
  a.Play();
  b.Play();
  w.Frames(1, kEighth);
  EXPECT_EQ(w.audio->BusyChannelCount(), 2);
  // The clip lasts 0.25 s, two frames of 0.125 s. The mixer is told to stop the channel even
  // though the sound ended by itself.
  w.Frames(1, kEighth);  // a's time is up at the end of this frame
  EXPECT_EQ(w.audio->BusyChannelCount(), 1);
  EXPECT_EQ(w.mixer->calls.back(), "stop 0");

  a.PlayOneShot(shortClip);  // takes the free channel: nothing is dropped
  EXPECT_EQ(w.mixer->calls.back(), "start 0 short");
  a.Stop();
  EXPECT_EQ(w.mixer->calls.back(), "stop 0");
  w.E().Destroy(b.Object());
  // The channel is freed by the destruction itself, with no frame run in between.
  EXPECT_EQ(w.mixer->calls.back(), "stop 1");
  EXPECT_EQ(w.audio->BusyChannelCount(), 0);
  EXPECT_TRUE(w.Events("audio.drop").empty());
}

// The volumes are powers of two, so the products are exact and can be compared with ==.
TEST(Mixing, ChannelVolumeIsTheSourceVolumeTimesTheListenerVolume) {
  MixingWorld w(4);
  AudioSource& s = w.Source("S", w.Clip("title", 4.0), true);
  s.SetVolume(0.5f);
  s.Play();
  EXPECT_EQ(w.mixer->volumes[0], 0.0f);  // no listener: nothing is heard
  auto& listener = w.E().CreateObject("Ear").AddComponent<AudioListener>();
  listener.SetVolume(0.5f);
  w.Frames(1, kEighth);
  // 0.5 of the source times 0.5 of the listener.
  EXPECT_EQ(w.mixer->volumes[0], 0.25f);
  s.SetVolume(1.0f);  // a music fade writes the volume every frame
  w.Frames(1, kEighth);
  EXPECT_EQ(w.mixer->volumes[0], 0.5f);
  s.PlayOneShot(w.Clip("pop", 1.0), 0.5f);
  // A one-shot's own scale is a third factor: 1.0 * 0.5 * 0.5 = 0.25. The looping sound on channel
  // 0 is not affected by it.
  EXPECT_EQ(w.mixer->volumes[1], 0.25f);
  // A listener on an inactive object counts as none, so the volume falls to 0 while the source
  // plays on.
  listener.Object().SetActive(false);
  w.Frames(1, kEighth);
  EXPECT_EQ(w.mixer->volumes[0], 0.0f);
  EXPECT_TRUE(s.IsPlaying());
}

// Sets an environment variable for the life of the object.
class ScopedEnv {
 public:
  // Only the pointer to the name is kept, so the name has to outlive the object; the tests pass
  // literals. The old value is copied before setenv can replace it.
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    setenv(name, value, 1);
  }
  ~ScopedEnv() {
    if (old_.empty()) {
      unsetenv(name_);
    } else {
      setenv(name_, old_.c_str(), 1);
    }
  }

 private:
  const char* name_;
  std::string old_;
};

TEST(AudioDevice, ADeviceThatCannotBeOpenedLeavesASilentRunAndOneWarning) {
  // Declared before the world and so destroyed after it: the setting holds until the engine has
  // shut down.
  ScopedEnv driver("SDL_AUDIODRIVER", "no-such-audio-driver");
  // A plain TestWorld, because AudioWorld would already install audio of its own.
  TestWorld w(RegisterAudioComponents);
  LogCapture log;
  Log::SetStderrEnabled(false);
  AudioSystem& audio = InstallAudio(w.E(), AudioSettings{.device = true});
  Log::SetStderrEnabled(true);
  EXPECT_EQ(audio.Backend().Name(), "silent");
  ASSERT_EQ(log.Lines().size(), 1u);
  // A result of 0 from rfind at position 0 means that the line starts with this text. The reason
  // between the brackets is left open.
  EXPECT_EQ(log.Lines()[0].rfind("warning: audio: no audio device (", 0), 0u) << log.Lines()[0];
  EXPECT_NE(log.Lines()[0].find("); playing silently"), std::string::npos) << log.Lines()[0];

  // The silent run keeps the same states.
  RegisterClipLoader(*w.assets);
  w.Write("Audio/SE/pop.wav", WavOfSeconds(0.25));
  auto& s = w.E().CreateObject("S").AddComponent<AudioSource>();
  s.SetClip(w.assets->Load<AudioClip>("Audio/SE/pop"));
  s.Play();
  w.Frames(1, kEighth);
  EXPECT_TRUE(s.IsPlaying());
  w.Frames(1, kEighth);
  EXPECT_FALSE(s.IsPlaying());
}

TEST(AudioDevice, TheMixerBackendPlaysAndStopsOnSdlsNullDevice) {
  // SDL's "dummy" driver mixes into nothing: the real mixer path without sound hardware.
  ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
  TestWorld w(RegisterAudioComponents);
  LogCapture log;
  Log::SetStderrEnabled(false);
  AudioSystem& audio = InstallAudio(w.E(), AudioSettings{.device = true, .channels = 4});
  Log::SetStderrEnabled(true);
  if (audio.Backend().Name() != "sdl2_mixer")
    GTEST_SKIP() << "no null audio driver in this SDL build";
  EXPECT_TRUE(log.Lines().empty());
  EXPECT_EQ(audio.Backend().ChannelCount(), 4);

  RegisterClipLoader(*w.assets);
  // Integer division gives 5512 frames, just under 0.25 s, so the one-shot is over by the second
  // frame.
  w.Write("Audio/SE/pop.wav", MakeWav(22050, 1, 16, 22050 / 4));
  w.E().CreateObject("Ear").AddComponent<AudioListener>();
  auto& s = w.E().CreateObject("S").AddComponent<AudioSource>();
  s.SetClip(w.assets->Load<AudioClip>("Audio/SE/pop"));
  s.SetLoop(true);
  s.Play();
  // The loop and the one-shot come from one source but take a channel each.
  s.PlayOneShot(s.SharedClip(), 0.5f);
  w.Frames(1, kEighth);
  EXPECT_EQ(audio.BusyChannelCount(), 2);
  w.Frames(2, kEighth);  // the one-shot has ended, the loop goes on
  EXPECT_EQ(audio.BusyChannelCount(), 1);
  s.Stop();
  EXPECT_EQ(audio.BusyChannelCount(), 0);
  EXPECT_TRUE(log.Lines().empty());
}

}  // namespace
}  // namespace ts::testing
