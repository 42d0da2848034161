#pragma once
// What mixes the sounds: a fixed number of channels, each playing at most one clip. The audio
// system decides which sound goes on which channel and when it stops; a backend only carries
// that out. Game state never depends on a backend: sources keep their playing state by game
// time whatever the backend does.
#include <memory>
#include <string_view>

namespace ts {

class AudioClip;

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  virtual std::string_view Name() const = 0;
  virtual int ChannelCount() const = 0;
  // Starts `clip` on `channel` (0..ChannelCount()-1, idle) from its beginning, at `volume` 0..1.
  virtual void Start(int channel, const std::shared_ptr<const AudioClip>& clip, bool loop,
                     float volume) = 0;
  virtual void SetVolume(int channel, float volume) = 0;
  virtual void Stop(int channel) = 0;
  // Does now whatever work the first Start of `clip` as an effect (not looping) would do, such
  // as decoding it, so that play starts without that cost. Optional: a backend with no such work
  // does nothing.
  virtual void Prepare(const std::shared_ptr<const AudioClip>& /*clip*/) {}
};

// No device, no sound: for headless runs, tests, and machines without audio hardware.
class SilentAudioBackend final : public AudioBackend {
 public:
  explicit SilentAudioBackend(int channels) : channels_(channels) {}
  std::string_view Name() const override { return "silent"; }
  int ChannelCount() const override { return channels_; }
  void Start(int, const std::shared_ptr<const AudioClip>&, bool, float) override {}
  void SetVolume(int, float) override {}
  void Stop(int) override {}

 private:
  int channels_;
};

}  // namespace ts
