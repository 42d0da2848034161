/*
 * Finds and decodes clips for the asset store, by paths with or without an extension. LoadClip is
 * the registered loader: it reads a path with a known extension directly and resolves any other to
 * the first file that exists. LoadAllClips sends a whole folder through the store, so its clips
 * come from the same loader.
 */
#include "engine/audio/ClipLoading.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "engine/core/Log.h"

namespace ts {
namespace {

// The extensions tried for a path without one, in order.
constexpr const char* kClipExtensions[] = {".wav", ".ogg"};

std::string Lowered(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

// Only the listed extensions count, in upper or lower case. "SCREW_SE_0.4" has the extension ".4",
// so it is treated as a path without one.
bool HasClipExtension(const std::string& path) {
  const std::string ext = Lowered(std::filesystem::path(path).extension().string());
  return std::any_of(std::begin(kClipExtensions), std::end(kClipExtensions),
                     [&](const char* e) { return ext == e; });
}

std::shared_ptr<const AudioClip> LoadClipFile(AssetStore& assets, const std::string& path) {
  const auto bytes = assets.Files().ReadText(path);
  if (!bytes) return nullptr;
  std::string error;
  auto clip = DecodeClip(ClipNameOf(path), path, *bytes, error);
  if (!clip) Log::Warning("audio: cannot read " + path + ": " + error);
  return clip;
}

std::shared_ptr<const AudioClip> LoadClip(AssetStore& assets, const std::string& path) {
  if (HasClipExtension(path)) return LoadClipFile(assets, path);
  // Through the store, so that "NAME" and "NAME.wav" share one clip.
  for (const char* ext : kClipExtensions) {
    const std::string file = path + ext;
    // This load comes back to LoadClip with a known extension and goes straight to the file, so
    // the recursion ends after one step.
    if (assets.Files().Exists(file)) return assets.Load<AudioClip>(file);
  }
  return nullptr;
}

}  // namespace

void RegisterClipLoader(AssetStore& assets) {
  assets.RegisterLoader<AudioClip>(LoadClip);
}

std::vector<std::shared_ptr<const AudioClip>> LoadAllClips(AssetStore& assets, std::string folder) {
  if (!assets.HasLoader<AudioClip>()) RegisterClipLoader(assets);
  while (!folder.empty() && folder.back() == '/') folder.pop_back();  // one asset path per file
  std::vector<std::string> files;
  for (std::string& name : assets.Files().FilesIn(folder))
    if (HasClipExtension(name)) files.push_back(std::move(name));
  std::vector<std::shared_ptr<const AudioClip>> clips;
  // Files that give no clip are left out, so the result can be shorter than the list of files.
  for (const std::string& name : files)
    if (auto clip = assets.Load<AudioClip>(folder + "/" + name)) clips.push_back(std::move(clip));
  return clips;
}

}  // namespace ts
