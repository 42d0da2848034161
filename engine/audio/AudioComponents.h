#pragma once
// The audio layer's component classes, under the names scene files use: "AudioSource" and
// "AudioListener".
namespace ts {

class ComponentRegistry;

void RegisterAudioComponents(ComponentRegistry& registry);

}  // namespace ts
