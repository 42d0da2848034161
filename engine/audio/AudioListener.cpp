#include "engine/audio/AudioListener.h"

#include <algorithm>

#include "engine/assets/Registry.h"

namespace ts {

void AudioListener::Describe(TypeBuilder<AudioListener>& t) {
  t.Field("volume", &AudioListener::volume_);
}

void AudioListener::SetVolume(float volume) {
  volume_ = std::clamp(volume, 0.0f, 1.0f);
}

void AudioListener::OnCreate() {
  SetVolume(volume_);
}  // an authored value is limited too

}  // namespace ts
