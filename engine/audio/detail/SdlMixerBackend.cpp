#include "engine/audio/detail/SdlMixerBackend.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/detail/MixerLibrary.h"
#include "engine/core/Log.h"

namespace ts {
namespace {

constexpr int kFrequency = 44100;
constexpr int kOutputChannels = 2;
constexpr int kBufferFrames = 1024;  // about 23 ms: low latency for effects, safe on phones

int MixerVolume(float volume) {
  return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

}  // namespace

std::unique_ptr<SdlMixerBackend> SdlMixerBackend::Open(int channels, std::string& whyNot) {
  const MixerLibrary* mix = OpenMixerLibrary(whyNot);
  if (!mix) return nullptr;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    whyNot = SDL_GetError();
    return nullptr;
  }
  if (mix->OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, kOutputChannels, kBufferFrames) != 0) {
    whyNot = Mix_GetError();
    // The subsystem stays initialised until SDL_Quit: quitting it here waits on SDL's device
    // watching thread (about 100 ms), and a run without sound has no use for that time.
    return nullptr;
  }
  mix->Init(MIX_INIT_OGG);  // WAV needs no decoder library; Ogg is best effort
  const int allocated = mix->AllocateChannels(channels);
  return std::unique_ptr<SdlMixerBackend>(new SdlMixerBackend(*mix, allocated));
}

SdlMixerBackend::~SdlMixerBackend() {
  EndStream();
  mix_.HaltChannel(-1);
  for (auto& [clip, chunk] : chunks_)
    if (chunk) mix_.FreeChunk(chunk);
  chunks_.clear();
  mix_.CloseAudio();
  mix_.Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlMixerBackend::ChunkOf(const std::shared_ptr<const AudioClip>& clip) {
  if (auto it = chunks_.find(clip); it != chunks_.end()) return it->second;
  const std::string& bytes = clip->Encoded();
  Mix_Chunk* chunk = nullptr;
  if (SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())))
    chunk = mix_.LoadWAV_RW(rw, 1);
  // A clip the mixer cannot decode stays silent; it is reported once, not at every play.
  if (!chunk) Log::Warning("audio: cannot decode " + clip->Name() + ": " + Mix_GetError());
  chunks_[clip] = chunk;
  return chunk;
}

bool SdlMixerBackend::StartStream(int channel, const std::shared_ptr<const AudioClip>& clip,
                                  bool loop, float volume) {
  if (!loop || clip->Format() != AudioFileFormat::Ogg || streamChannel_ >= 0) return false;
  // A clip decoded once (it could not stream, or the stream was busy) plays from that copy.
  if (chunks_.count(clip)) return false;
  const std::string& bytes = clip->Encoded();
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  Mix_Music* music = rw ? mix_.LoadMUS_RW(rw, 1) : nullptr;
  if (!music) {
    Log::Warning("audio: cannot stream " + clip->Name() + ": " + Mix_GetError());
    return false;
  }
  mix_.VolumeMusic(MixerVolume(volume));
  if (mix_.PlayMusic(music, -1) != 0) {  // -1: loops without end
    Log::Warning("audio: cannot stream " + clip->Name() + ": " + Mix_GetError());
    mix_.FreeMusic(music);
    return false;
  }
  streamChannel_ = channel;
  stream_ = music;
  streamClip_ = clip;
  return true;
}

void SdlMixerBackend::EndStream() {
  if (streamChannel_ < 0) return;
  mix_.HaltMusic();
  mix_.FreeMusic(stream_);
  stream_ = nullptr;
  streamClip_.reset();
  streamChannel_ = -1;
}

void SdlMixerBackend::Start(int channel, const std::shared_ptr<const AudioClip>& clip, bool loop,
                            float volume) {
  if (StartStream(channel, clip, loop, volume)) return;
  Mix_Chunk* chunk = ChunkOf(clip);
  if (!chunk) return;
  mix_.Volume(channel, MixerVolume(volume));
  mix_.PlayChannelTimed(channel, chunk, loop ? -1 : 0, -1);
}

void SdlMixerBackend::Prepare(const std::shared_ptr<const AudioClip>& clip) {
  if (clip) ChunkOf(clip);
}

void SdlMixerBackend::SetVolume(int channel, float volume) {
  if (channel == streamChannel_)
    mix_.VolumeMusic(MixerVolume(volume));
  else
    mix_.Volume(channel, MixerVolume(volume));
}

void SdlMixerBackend::Stop(int channel) {
  if (channel == streamChannel_)
    EndStream();
  else
    mix_.HaltChannel(channel);
}

}  // namespace ts
