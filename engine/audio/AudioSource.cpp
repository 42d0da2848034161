/*
 * Keeps the sounds of a source as start times on the engine clock and passes each one to the audio
 * module when one is installed. Play and PlayOneShot start sounds through StartSound; replacing,
 * pruning and silencing end them through EndSound, which gives the voice back. An entry can stay
 * stored after its time is up, so IsPlaying compares times and does not just look for entries.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/assets/Registry.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace ts {

void AudioSource::Describe(TypeBuilder<AudioSource>& t) {
  t.Field("clip", &AudioSource::clip_)
      .Field("volume", &AudioSource::volume_)
      .Field("mute", &AudioSource::mute_)
      .Field("loop", &AudioSource::loop_)
      .Field("playOnAwake", &AudioSource::playOnAwake_)
      .StateFn("isPlaying", [](const AudioSource& s) { return s.IsPlaying(); })
      .Operation("Play", &AudioSource::Play)
      .Operation("Stop", &AudioSource::Stop);
}

void AudioSource::SetClip(std::shared_ptr<const AudioClip> clip) {
  // The path is read first, since the move below leaves `clip` null.
  clip_.path = clip ? clip->AssetPath() : std::string();
  clip_.ptr = std::move(clip);
}

void AudioSource::SetVolume(float volume) {
  volume_ = std::clamp(volume, 0.0f, 1.0f);
}

void AudioSource::OnCreate() {
  SetVolume(volume_);
}  // an authored value is limited too

void AudioSource::OnActivated() {
  if (playOnAwake_) Play();
}

void AudioSource::OnDeactivated() {
  Silence(true);
}

// The run ends, not the sound: the trace shows "quit", not a stop of every source.
void AudioSource::OnQuit() {
  Silence(false);
}

AudioSource::Sound AudioSource::StartSound(std::shared_ptr<const AudioClip> clip, bool loop,
                                           float volumeScale) {
  Engine& engine = GetEngine();
  Sound sound;
  sound.clip = std::move(clip);
  sound.startTime = engine.Time();
  sound.loop = loop;
  // Traced before the module is looked up, so the event appears even when nothing mixes the sound.
  engine.GetTrace().Event("audio.play",
                          {{"source", Object().Path()}, {"clip", sound.clip->Name()}});
  if (auto* audio = engine.Module<AudioSystem>())
    sound.voice = audio->StartVoice(*this, sound.clip, loop, volumeScale);
  return sound;
}

void AudioSource::EndSound(const Sound& sound) {
  if (auto* audio = GetEngine().Module<AudioSystem>()) audio->StopVoice(sound.voice);
}

void AudioSource::DropEndedOneShots() {
  const double now = GetEngine().Time();
  std::erase_if(oneShots_, [&](const Sound& s) {
    // A 2 s clip started at 10.0 still sounds at 11.9; at 12.0 the test 2.0 < 2.0 fails and it is
    // dropped.
    if (s.SoundingAt(now)) return false;
    EndSound(s);
    return true;
  });
}

void AudioSource::Play() {
  if (!clip_.ptr || !IsActiveAndEnabled()) return;
  // This sound may have ended long ago; its voice then matches no channel and StopVoice does
  // nothing. A restart traces no "audio.stop".
  if (main_) EndSound(*main_);
  main_ = StartSound(clip_.ptr, loop_, 1.0f);
}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale) {
  if (!clip || !IsActiveAndEnabled()) return;
  // Pruning on each new one-shot keeps the list from growing with every sound ever played.
  DropEndedOneShots();
  oneShots_.push_back(StartSound(std::move(clip), false, volumeScale));
}

void AudioSource::Stop() {
  Silence(true);
}

void AudioSource::Silence(bool traceStop) {
  // Asked before the sounds are cleared, because afterwards the answer would be false every time.
  const bool wasPlaying = IsPlaying();
  if (main_) EndSound(*main_);
  for (const Sound& s : oneShots_) EndSound(s);
  main_.reset();
  oneShots_.clear();
  if (wasPlaying && traceStop)
    GetEngine().GetTrace().Event("audio.stop", {{"source", Object().Path()}});
}

bool AudioSource::IsPlaying() const {
  const double now = GetEngine().Time();
  if (main_ && main_->SoundingAt(now)) return true;
  return std::any_of(oneShots_.begin(), oneShots_.end(),
                     [&](const Sound& s) { return s.SoundingAt(now); });
}

}  // namespace ts
