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
// directly in it (not in sub-folders), as the content index lists them (a packaged build's
// assets cannot be listed). A file that cannot be decoded is left out with a warning; a folder
// the index does not know gives none. Registers the clip loader first when the store has none.
std::vector<std::shared_ptr<const AudioClip>> LoadAllClips(AssetStore& assets, std::string folder);

}  // namespace ts
