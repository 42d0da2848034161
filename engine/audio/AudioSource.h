#pragma once
// A source of sound on an object: a clip, a volume (0..1), looping, and play / play once / stop.
//
// The playing state follows game time (the engine's clock) and the clip's length, never the
// device: a sound that does not loop plays until the game time since its start reaches the
// clip's length; a looping one plays until it is stopped. One-shots play over whatever the source
// plays and count as playing too. Deactivating the source's object (or disabling or destroying
// the source) stops every sound of it, and activating it again resumes nothing.
//
// Playing needs an active source; the mixing is the AudioSystem's (when one is installed).
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/assets/AssetStore.h"
#include "engine/assets/Describe.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

namespace ts {

class AudioSource : public Component {
 public:
  static void Describe(TypeBuilder<AudioSource>& t);

  const AudioClip* Clip() const { return clip_.get(); }
  const std::shared_ptr<const AudioClip>& SharedClip() const { return clip_.ptr; }
  // The clip of the next Play(); a sound already playing goes on with its own clip.
  void SetClip(std::shared_ptr<const AudioClip> clip);
  float Volume() const { return volume_; }
  void SetVolume(float volume);  // limited to 0..1; playing sounds follow at the end of the frame
  // A muted source plays on (its playing state is unchanged) but is not heard.
  bool Mute() const { return mute_; }
  void SetMute(bool mute) { mute_ = mute; }
  bool Loop() const { return loop_; }
  void SetLoop(bool loop) { loop_ = loop; }  // taken at the next Play()
  bool PlayOnAwake() const { return playOnAwake_; }
  void SetPlayOnAwake(bool play) { playOnAwake_ = play; }

  // Plays the clip from its start, ending the sound that Play() started before (not the
  // one-shots). Nothing happens without a clip or on an inactive source.
  void Play();
  // Plays `clip` once over everything else, at the source's volume times volumeScale.
  void PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale = 1.0f);
  // Ends every sound of the source, one-shots included.
  void Stop();
  bool IsPlaying() const;

  void OnCreate() override;
  void OnActivated() override;
  void OnDeactivated() override;
  void OnQuit() override;

 private:
  struct Sound {
    std::shared_ptr<const AudioClip> clip;
    double startTime = 0.0;
    bool loop = false;
    std::uint64_t voice = 0;  // the mixer's voice, 0 when not mixed
    bool SoundingAt(double now) const { return loop || now - startTime < clip->Length(); }
  };
  Sound StartSound(std::shared_ptr<const AudioClip> clip, bool loop, float volumeScale);
  void EndSound(const Sound& sound);
  void DropEndedOneShots();
  // Ends every sound; traces the stop when asked and something was still sounding.
  void Silence(bool traceStop);

  Asset<AudioClip> clip_;
  float volume_ = 1.0f;
  bool mute_ = false;
  bool loop_ = false;
  bool playOnAwake_ = false;
  std::optional<Sound> main_;
  std::vector<Sound> oneShots_;
};

}  // namespace ts
