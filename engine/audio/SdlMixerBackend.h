#pragma once
// The backend of a window run: SDL2_mixer on the default audio device. Clips are decoded into
// the device's format the first time they play and kept for the rest of the run.
#include <map>
#include <memory>
#include <string>

#include "engine/audio/AudioBackend.h"

struct Mix_Chunk;

namespace ts {

class SdlMixerBackend final : public AudioBackend {
 public:
  // Opens the device with `channels` mixer channels; null with `whyNot` set when there is no
  // device or it cannot be opened.
  static std::unique_ptr<SdlMixerBackend> Open(int channels, std::string& whyNot);
  ~SdlMixerBackend() override;
  SdlMixerBackend(const SdlMixerBackend&) = delete;
  SdlMixerBackend& operator=(const SdlMixerBackend&) = delete;

  std::string_view Name() const override { return "sdl2_mixer"; }
  int ChannelCount() const override { return channels_; }
  void Start(int channel, const std::shared_ptr<const AudioClip>& clip, bool loop,
             float volume) override;
  void SetVolume(int channel, float volume) override;
  void Stop(int channel) override;

 private:
  explicit SdlMixerBackend(int channels) : channels_(channels) {}
  Mix_Chunk* ChunkOf(const std::shared_ptr<const AudioClip>& clip);

  int channels_;
  // Keyed by the clip itself (kept alive here), so an address is never reused for another clip.
  std::map<std::shared_ptr<const AudioClip>, Mix_Chunk*> chunks_;
};

}  // namespace ts
