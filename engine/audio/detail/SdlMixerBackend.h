#pragma once
// The backend of a window run: SDL2_mixer on the default audio device. A looping Ogg clip (music)
// is streamed from its bytes on the mixer's one music stream while it plays, so it is never
// decoded whole. Every other clip (effects, and a second loop while one streams) is decoded into
// the device's format the first time it plays and kept for the rest of the run, so it starts at
// once when played again (a loop decoded once plays from that copy from then on).
#include <map>
#include <memory>
#include <string>

#include "engine/audio/AudioBackend.h"

struct Mix_Chunk;
struct _Mix_Music;

namespace ts {

struct MixerLibrary;

class SdlMixerBackend final : public AudioBackend {
 public:
  // Opens the device with `channels` mixer channels; null with `whyNot` set when the mixer
  // library cannot be loaded (it is opened here, on first use), there is no device, or it cannot
  // be opened.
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
  // Decodes the clip into the device's format now (once; a clip already decoded costs nothing).
  // On the main thread: SDL_mixer's decoders share state, and two decodes at once on two threads
  // fail ("Unrecognized audio format").
  void Prepare(const std::shared_ptr<const AudioClip>& clip) override;

 private:
  SdlMixerBackend(const MixerLibrary& mix, int channels) : mix_(mix), channels_(channels) {}
  Mix_Chunk* ChunkOf(const std::shared_ptr<const AudioClip>& clip);
  // Starts `clip` on the music stream for `channel`; false when it cannot be streamed.
  bool StartStream(int channel, const std::shared_ptr<const AudioClip>& clip, bool loop,
                   float volume);
  void EndStream();

  const MixerLibrary& mix_;
  int channels_;
  // The streamed clip: the channel it stands for (-1: none), the mixer's stream and the clip,
  // whose bytes the stream reads while it plays.
  int streamChannel_ = -1;
  _Mix_Music* stream_ = nullptr;
  std::shared_ptr<const AudioClip> streamClip_;
  // Keyed by the clip itself (kept alive here), so an address is never reused for another clip.
  std::map<std::shared_ptr<const AudioClip>, Mix_Chunk*> chunks_;
};

}  // namespace ts
