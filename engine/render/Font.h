#pragma once
// A TrueType font read once from the content folder (through SDL's file API) and opened at each
// pixel size on first use.
#include <SDL_ttf.h>

#include <map>
#include <memory>
#include <string>

namespace ts {

class AssetStore;

class Font {
 public:
  // Throws std::runtime_error when the bytes are not a font SDL_ttf can open.
  Font(std::string path, std::string bytes);
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  const std::string& Path() const { return path_; }
  // The face at `pixels` em height (SDL_ttf's points at 72 dpi are pixels); null when it fails.
  TTF_Font* AtSize(int pixels) const;

 private:
  std::string path_;
  std::string bytes_;  // SDL_ttf reads the face from this memory for as long as it is open
  mutable std::map<int, TTF_Font*> sizes_;
};

// Registers the font loader: the asset path is the file's path in the content folder
// ("fonts/DejaVuSans-Bold.ttf"; ".ttf" is added when the path has no extension). A missing file
// is no asset; a file that is not a font throws a ContentError naming it.
void RegisterFontLoader(AssetStore& assets);

}  // namespace ts
