#pragma once
// Clips as assets. With the loader registered, a field of type Asset<AudioClip> holding
// "Audio/SE/NAME" loads NAME.wav, or NAME.ogg when there is no WAV, from that content folder; a
// path that ends in ".wav" or ".ogg" names its file directly. Either way one file gives one shared
// clip object.
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AssetStore.h"
#include "engine/audio/AudioClip.h"

namespace ts {

void RegisterClipLoader(AssetStore& assets);

// Every clip of a content folder ("Audio/BGM"), in file-name order: the .wav and .ogg files
// directly in it (not in sub-folders). A file that cannot be read is left out with a warning; a
// missing folder gives none. Registers the clip loader first when the store has none.
//
// The folder is listed on the file system under the content root. A packaged Android build,
// whose assets cannot be listed, needs an index file of each folder written at packaging time.
std::vector<std::shared_ptr<const AudioClip>> LoadAllClips(AssetStore& assets, std::string folder);

}  // namespace ts
