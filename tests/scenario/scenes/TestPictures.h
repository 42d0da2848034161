#pragma once
// Plain white PNG pictures for sprites, written into a test's content folder.
#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include "engine/render/SdlHandles.h"

namespace ts::testing {

// Writes content/<assetPath>.png, w x h pixels.
inline void WritePicture(const std::filesystem::path& contentRoot, const std::string& assetPath,
                         int w, int h) {
  const auto file = contentRoot / (assetPath + ".png");
  std::filesystem::create_directories(file.parent_path());
  SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32));
  if (!s) throw std::runtime_error(SDL_GetError());
  SDL_FillRect(s.get(), nullptr, 0xFFFFFFFF);
  if (IMG_SavePNG(s.get(), file.string().c_str()) != 0) throw std::runtime_error(IMG_GetError());
}

}  // namespace ts::testing
