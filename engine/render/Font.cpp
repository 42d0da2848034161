/*
 * Loads font bytes through the asset store and opens SDL_ttf faces from them by pixel size. The
 * loader builds a Font, whose constructor opens a probe face to reject bad data. AtSize then fills
 * a per-font map, and the destructor closes what it holds.
 */
#include "engine/render/Font.h"

#include <stdexcept>

#include "engine/assets/AssetStore.h"
#include "engine/assets/ContentError.h"

namespace ts {
namespace {

constexpr int kProbeSize = 16;

// Only a dot after the last slash counts, so "a.b/c" becomes "a.b/c.ttf".
std::string FontFileOf(const std::string& path) {
  const auto slash = path.find_last_of('/');
  const auto dot = path.find_last_of('.');
  const bool hasExtension = dot != std::string::npos && (slash == std::string::npos || dot > slash);
  return hasExtension ? path : path + ".ttf";
}

}  // namespace

Font::Font(std::string path, std::string bytes) : path_(std::move(path)), bytes_(std::move(bytes)) {
  // SDL_ttf counts its users: each font holds the library open until it is gone.
  if (TTF_Init() != 0)
    throw std::runtime_error(std::string("cannot start SDL_ttf: ") + TTF_GetError());
  if (!AtSize(kProbeSize)) {
    // The destructor does not run when a constructor throws, so the library is released here,
    // after its error text is copied.
    const std::string error = TTF_GetError();
    TTF_Quit();
    throw std::runtime_error("not a font: " + error);
  }
}

Font::~Font() {
  // Faces must close before TTF_Quit and before bytes_ is destroyed.
  for (auto& [size, face] : sizes_)
    if (face) TTF_CloseFont(face);
  sizes_.clear();
  TTF_Quit();
}

TTF_Font* Font::AtSize(int pixels) const {
  if (pixels < 1) pixels = 1;
  if (auto it = sizes_.find(pixels); it != sizes_.end()) return it->second;
  SDL_RWops* rw = SDL_RWFromConstMem(bytes_.data(), static_cast<int>(bytes_.size()));
  // The 1 makes SDL_ttf free the stream, even on failure.
  TTF_Font* face = rw ? TTF_OpenFontRW(rw, 1, pixels) : nullptr;
  // Failures are not stored, so a later call tries again.
  if (face) sizes_[pixels] = face;
  return face;
}

void RegisterFontLoader(AssetStore& assets) {
  assets.RegisterLoader<Font>(
      [](AssetStore& store, const std::string& path) -> std::shared_ptr<const Font> {
        const std::string file = FontFileOf(path);
        auto bytes = store.Files().ReadText(file);
        if (!bytes) return nullptr;
        try {
          return std::make_shared<const Font>(path, std::move(*bytes));
        } catch (const std::runtime_error& e) {
          throw ContentError(file, "", "", e.what());
        }
      });
}

}  // namespace ts
