/*
 * Maps the sounds of sources onto a fixed set of backend channels, where a channel's position in
 * channels_ is its number in the backend. StartVoice picks a channel, fills it and returns a voice
 * number that the source keeps for StopVoice. EndFrame then frees channels whose sound is over and
 * passes on changed volumes. A nonzero voice marks a channel as busy, and Release is what makes it
 * idle again.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/detail/SdlMixerBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace ts {
namespace {

// Without a listener the volume is zero, but sounds still take channels and can be heard once a
// listener appears.
float ListenerVolume(const Engine& engine) {
  const AudioListener* listener = engine.FindComponent<AudioListener>();
  return listener ? listener->Volume() : 0.0f;
}

}  // namespace

// The backend must not be null: it is asked for its channel count here. A negative count gives no
// channels, and then no sound gets a voice.
AudioSystem::AudioSystem(std::unique_ptr<AudioBackend> backend)
    : backend_(std::move(backend)),
      channels_(static_cast<std::size_t>(std::max(0, backend_->ChannelCount()))) {}

AudioSystem::~AudioSystem() {
  for (Channel& c : channels_)
    if (c.voice) backend_->Stop(static_cast<int>(&c - channels_.data()));
}

int AudioSystem::BusyChannelCount() const {
  return static_cast<int>(std::count_if(channels_.begin(), channels_.end(),
                                        [](const Channel& c) { return c.voice != 0; }));
}

float AudioSystem::MixVolume(const Channel& channel, const AudioSource& source,
                             float listenerVolume) {
  if (source.Mute()) return 0.0f;
  // The limit applies before the listener's share: source 0.8 with scale 1.5 gives 1.2, cut to
  // 1.0, and a listener at 0.5 makes it 0.5.
  return std::clamp(source.Volume() * channel.volumeScale, 0.0f, 1.0f) * listenerVolume;
}

int AudioSystem::ChannelForNewSound(Engine& engine, const AudioSource& source,
                                    const AudioClip& clip) {
  Channel* oldestOnce = nullptr;
  for (Channel& c : channels_) {
    if (!c.voice) return static_cast<int>(&c - channels_.data());
    // Voice numbers rise with every start, so the lowest is the oldest. With voices 7 (looping), 9
    // and 12 busy, 9 gives way.
    if (!c.loop && (!oldestOnce || c.voice < oldestOnce->voice)) oldestOnce = &c;
  }
  if (!oldestOnce) {
    engine.GetTrace().Event("audio.drop",
                            {{"source", source.Object().Path()}, {"clip", clip.Name()}});
    return -1;
  }
  // Traced before Release, which wipes the path and clip. The path was stored at the start, so the
  // source need not exist any more.
  engine.GetTrace().Event("audio.drop",
                          {{"source", oldestOnce->sourcePath}, {"clip", oldestOnce->clip->Name()}});
  Release(*oldestOnce);
  return static_cast<int>(oldestOnce - channels_.data());
}

std::uint64_t AudioSystem::StartVoice(AudioSource& source, std::shared_ptr<const AudioClip> clip,
                                      bool loop, float volumeScale) {
  if (!clip) return 0;
  Engine& engine = source.GetEngine();
  const int index = ChannelForNewSound(engine, source, *clip);
  if (index < 0) return 0;
  Channel& c = channels_[static_cast<std::size_t>(index)];
  c.voice = nextVoice_++;
  c.source = source;
  c.sourcePath = source.Object().Path();
  c.clip = std::move(clip);
  c.loop = loop;
  c.volumeScale = volumeScale;
  c.startTime = engine.Time();
  // MixVolume reads the channel's volumeScale, so that must be set by now.
  c.volume = MixVolume(c, source, ListenerVolume(engine));
  backend_->Start(index, c.clip, loop, c.volume);
  return c.voice;
}

// Numbers are not reused, so a source whose channel was taken over cannot stop the newer sound
// there.
void AudioSystem::StopVoice(std::uint64_t voice) {
  if (voice == 0) return;
  for (Channel& c : channels_)
    if (c.voice == voice) Release(c);
}

void AudioSystem::Release(Channel& channel) {
  backend_->Stop(static_cast<int>(&channel - channels_.data()));
  channel = Channel{};
}

void AudioSystem::EndFrame(Engine& engine) {
  const double now = engine.Time();
  const float listenerVolume = ListenerVolume(engine);
  for (Channel& c : channels_) {
    if (!c.voice) continue;
    const AudioSource* source = c.source.Get();
    // Sources stop their sounds themselves; this also covers a source freed without its hooks.
    if (!source || !source->IsActiveAndEnabled() ||
        (!c.loop && now - c.startTime >= c.clip->Length())) {
      Release(c);
      continue;
    }
    const float volume = MixVolume(c, *source, listenerVolume);
    // The backend is called only on a change, so a steady sound costs no call per frame.
    if (volume != c.volume) {
      c.volume = volume;
      backend_->SetVolume(static_cast<int>(&c - channels_.data()), volume);
    }
  }
}

void AudioSystem::Shutdown(Engine&) {
  for (Channel& c : channels_)
    if (c.voice) Release(c);
}

AudioSystem& InstallAudio(Engine& engine, std::unique_ptr<AudioBackend> backend) {
  // If a module is already installed, the backend passed in is discarded unused.
  if (auto* installed = engine.Module<AudioSystem>()) return *installed;
  return engine.AddModule(std::make_unique<AudioSystem>(std::move(backend)));
}

AudioSystem& InstallAudio(Engine& engine, AudioSettings settings) {
  // Checked here too, so that a repeated call does not open a device.
  if (auto* installed = engine.Module<AudioSystem>()) return *installed;
  std::unique_ptr<AudioBackend> backend;
  if (settings.device) {
    std::string whyNot;
    backend = SdlMixerBackend::Open(settings.channels, whyNot);
    if (!backend) Log::Warning("audio: no audio device (" + whyNot + "); playing silently");
  }
  if (!backend) backend = std::make_unique<SilentAudioBackend>(settings.channels);
  return InstallAudio(engine, std::move(backend));
}

}  // namespace ts
