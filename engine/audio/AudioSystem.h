#pragma once
// The audio module: gives the sounds of the sources mixer channels, keeps the mixer in step with
// the game (a sound stops on its channel when its source stops it, when its time is up, or when
// the source goes away; volumes follow the source and the listener at the end of every frame),
// and owns the backend.
//
// More sounds than channels: when every channel is busy, a new sound takes the channel of the
// oldest sound that does not loop (music loops and keeps its channel); when every busy channel
// loops, the new sound is not mixed. Either way the sound that loses out is traced as
// "audio.drop" (source, clip), and no source's playing state changes: state is game time, the
// mixer only renders it.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/core/EngineModule.h"
#include "engine/core/Ref.h"

namespace ts {

class AudioClip;
class AudioSource;
class Engine;

inline constexpr int kDefaultAudioChannels = 16;

struct AudioSettings {
  bool device = true;                    // false: the silent backend (headless runs)
  int channels = kDefaultAudioChannels;  // mixer channels, in either backend
};

class AudioSystem : public EngineModule {
 public:
  ModuleOrder Order() const override { return ModuleOrder::Audio; }
  explicit AudioSystem(std::unique_ptr<AudioBackend> backend);
  ~AudioSystem() override;
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;

  AudioBackend& Backend() const { return *backend_; }
  // Voices sounding now: how the mixing rules are checked from outside.
  int BusyChannelCount() const;

  // Used by AudioSource: mixes a sound that starts now; returns its voice, 0 when not mixed.
  std::uint64_t StartVoice(AudioSource& source, std::shared_ptr<const AudioClip> clip, bool loop,
                           float volumeScale);
  void StopVoice(std::uint64_t voice);

  void EndFrame(Engine& engine) override;
  void Shutdown(Engine& engine) override;

 private:
  struct Channel {
    std::uint64_t voice = 0;  // 0: idle
    Ref<AudioSource> source;
    std::string sourcePath;
    std::shared_ptr<const AudioClip> clip;
    bool loop = false;
    float volumeScale = 1.0f;
    double startTime = 0.0;
    float volume = 0.0f;  // as last given to the backend
  };
  int ChannelForNewSound(Engine& engine, const AudioSource& source, const AudioClip& clip);
  void Release(Channel& channel);
  static float MixVolume(const Channel& channel, const AudioSource& source, float listenerVolume);

  std::unique_ptr<AudioBackend> backend_;
  std::vector<Channel> channels_;
  std::uint64_t nextVoice_ = 1;
};

// Adds the audio module: the SDL2_mixer backend when settings.device is set and a device opens,
// otherwise the silent one. A device that cannot be opened writes one warning line with the
// reason and the run goes on silently. A second call returns the first module.
AudioSystem& InstallAudio(Engine& engine, AudioSettings settings = {});
// The same with a backend of the caller's (tests).
AudioSystem& InstallAudio(Engine& engine, std::unique_ptr<AudioBackend> backend);

}  // namespace ts
