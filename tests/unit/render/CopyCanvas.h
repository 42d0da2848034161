#pragma once
// A software renderer on its own picture with a patterned ground (so that blending mistakes
// show), for the tests of copies kept between frames. Pictures made on it are textured as sprites
// are: filtered, with their look.
#include <SDL.h>

#include <cstring>
#include <vector>

#include "engine/render/QuadDrawing.h"
#include "engine/render/SdlHandles.h"

namespace ts {

struct CopyCanvas {
  static constexpr int kW = 160, kH = 120;
  SurfacePtr surface{SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888)};
  RendererPtr renderer{SDL_CreateSoftwareRenderer(surface.get())};

  // A w x h picture whose ARGB pixel at (x, y) is pixel(x, y).
  template <class Pixel>
  TexturePtr MakeTexture(int w, int h, Pixel pixel, TextureLook& look) {
    SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch)[x] = pixel(x, y);
    TexturePtr t(SDL_CreateTextureFromSurface(renderer.get(), s.get()));
    SDL_SetTextureScaleMode(t.get(), SDL_ScaleModeLinear);
    look = LookOfPixels(*s);
    SetTextureLook(t.get(), &look);
    return t;
  }
  void Clear() {
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x)
        reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch)[x] =
            0xFF000000u | Uint32((x * 3) & 255) << 16 | Uint32((y * 2) & 255) << 8 | 0x40u;
  }
  std::vector<Uint32> Pixels() {
    SDL_RenderFlush(renderer.get());
    std::vector<Uint32> out(static_cast<std::size_t>(kW) * kH);
    for (int y = 0; y < kH; ++y)
      std::memcpy(&out[static_cast<std::size_t>(y) * kW],
                  static_cast<Uint8*>(surface->pixels) + y * surface->pitch, kW * 4);
    return out;
  }
};

}  // namespace ts
