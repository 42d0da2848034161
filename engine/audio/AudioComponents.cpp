/*
 * Registers both audio component types with the component registry, each under the name of its own
 * class.
 */
#include "engine/audio/AudioComponents.h"

#include "engine/assets/Registry.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"

namespace ts {

void RegisterAudioComponents(ComponentRegistry& registry) {
  registry.Add<AudioSource>("AudioSource");
  registry.Add<AudioListener>("AudioListener");
}

}  // namespace ts
