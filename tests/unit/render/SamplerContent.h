#pragma once
// The drawing sampler: a scene of the tests' own (sampler_scene.json) with sprites scaled,
// turned, tinted and sorted, images with each fill method, a text and a button under a lock; the
// content it needs; and the picture it must give at 720x1280, painted from plain shapes.
// Also usable for a run of the executable: write the content, run with --content on that folder
// and --scene RenderSampler, and compare its screenshot with the expected picture.
#include <SDL.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Geometry.h"
#include "engine/render/SdlHandles.h"
#include "tests/unit/render/RenderTestSupport.h"

namespace ts::testing::sampler {

inline constexpr const char* kSceneName = "RenderSampler";
inline constexpr int kWidth = 720, kHeight = 1280;
// The text is checked on its own: glyph shapes are the font's business.
inline constexpr Rect kTextRegion{110, 870, 500, 100};

inline void WriteContent(const std::filesystem::path& root) {
  WriteSolidPicture(root / "sprites/white.png", 100, 100);
  WriteSolidPicture(root / "sprites/bar.png", 200, 40);
  WritePicture(root / "sprites/halves.png", 100, 50, [](int x, int) {
    return x < 50 ? SDL_Color{255, 0, 0, 255} : SDL_Color{0, 0, 255, 255};
  });
  WriteSolidPicture(root / "sprites/corner.png", 50, 50);
  std::ofstream(root / "sprites/corner.sprite.json") << R"({"ppu": 100, "pivot": [0, 0]})";
  CopyTestFont(root);
  std::filesystem::create_directories(root / "scenes");
  std::filesystem::copy_file(
      std::filesystem::path(TS_SOURCE_DIR) / "tests/unit/render/sampler_scene.json",
      root / "scenes" / (std::string(kSceneName) + ".json"),
      std::filesystem::copy_options::overwrite_existing);
}

// ---- Painting the expected picture ----

class Painter {
 public:
  Painter()
      : surface_(SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGBA32)) {}
  SurfacePtr Take() { return std::move(surface_); }

  void Fill(SDL_Color c) { Rectangle({0, 0, kWidth, kHeight}, c); }
  // Screen pixels x, y (top-left corner), w, h.
  void Rectangle(Rect r, SDL_Color c) {
    Quad({Vec2{r.x, r.y}, Vec2{r.x + r.width, r.y}, Vec2{r.x + r.width, r.y + r.height},
          Vec2{r.x, r.y + r.height}},
         c);
  }
  void Quad(const std::array<Vec2, 4>& p, SDL_Color c, float alpha = 1.0f) {
    Triangle(p[0], p[1], p[2], c, alpha);
    Triangle(p[0], p[2], p[3], c, alpha, /*skipSharedEdge=*/true);
  }
  void Fan(const std::vector<Vec2>& p, SDL_Color c) {
    for (std::size_t i = 1; i + 1 < p.size(); ++i) Triangle(p[0], p[i], p[i + 1], c, 1.0f);
  }

 private:
  static float Side(Vec2 a, Vec2 b, Vec2 p) {
    return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
  }

  // Pixels whose centre lies inside; a second triangle of a quad leaves out the diagonal it
  // shares with the first, so that no pixel is blended twice.
  void Triangle(Vec2 a, Vec2 b, Vec2 c, SDL_Color colour, float alpha,
                bool skipSharedEdge = false) {
    const int x0 = std::max(0, static_cast<int>(std::floor(std::min({a.x, b.x, c.x}))));
    const int x1 = std::min(kWidth - 1, static_cast<int>(std::ceil(std::max({a.x, b.x, c.x}))));
    const int y0 = std::max(0, static_cast<int>(std::floor(std::min({a.y, b.y, c.y}))));
    const int y1 = std::min(kHeight - 1, static_cast<int>(std::ceil(std::max({a.y, b.y, c.y}))));
    const float area = Side(a, b, c);
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x) {
        const Vec2 p{x + 0.5f, y + 0.5f};
        const float s0 = Side(a, b, p) * area, s1 = Side(b, c, p) * area, s2 = Side(c, a, p) * area;
        if (s0 < 0 || s1 < 0 || s2 < 0) continue;
        if (skipSharedEdge && s0 == 0) continue;  // edge a-b is the quad's diagonal
        Uint8* px = static_cast<Uint8*>(surface_->pixels) + y * surface_->pitch + x * 4;
        const Uint8 src[3] = {colour.r, colour.g, colour.b};
        for (int k = 0; k < 3; ++k)
          px[k] = static_cast<Uint8>(std::lround(src[k] * alpha + px[k] * (1.0f - alpha)));
        px[3] = 255;
      }
  }

  SurfacePtr surface_;
};

// World point to screen at the sampler's camera: 100 pixels per unit, origin at the centre.
inline Vec2 WorldToScreen(Vec2 w) {
  return {360.0f + 100.0f * w.x, 640.0f - 100.0f * w.y};
}

inline SurfacePtr PaintExpected() {
  Painter p;
  p.Fill({26, 26, 26, 255});
  // World sprites: sorting order 0 in creation order, then "Back" (1) and "Front" (2).
  p.Rectangle({10, 90, 200, 100}, {0, 255, 0, 255});  // Scaled
  std::array<Vec2, 4> bar;
  const std::array<Vec2, 4> barLocal{Vec2{-1, -0.2f}, Vec2{1, -0.2f}, Vec2{1, 0.2f},
                                     Vec2{-1, 0.2f}};
  for (std::size_t i = 0; i < 4; ++i)
    bar[i] = WorldToScreen(Vec2{1.5f, 5.0f} + Rotate(barLocal[i], 45.0f));
  p.Quad(bar, {0, 0, 255, 255});  // Rotated
  p.Quad({Vec2{410, 340}, Vec2{510, 340}, Vec2{510, 440}, Vec2{410, 440}}, {255, 255, 255, 255},
         0.5f);                                       // HalfAlpha
  p.Rectangle({560, 365, 50, 50}, {0, 0, 255, 255});  // Flipped: blue now on the left...
  p.Rectangle({610, 365, 50, 50}, {255, 0, 0, 255});  // ...and red on the right
  p.Rectangle({20, 510, 50, 50},
              {255, 0, 255, 255});  // Pivoted: bottom-left corner on its position
  p.Rectangle({160, 340, 100, 100}, {255, 0, 0, 255});    // Back
  p.Rectangle({110, 340, 100, 100}, {255, 255, 0, 255});  // Front
  // The canvas, in hierarchy order.
  p.Rectangle({30, 680, 120, 120}, {255, 255, 255, 255});  // ImageFull: no fill method, all drawn
  p.Rectangle({210, 680, 60, 120}, {255, 0, 255, 255});    // ImageHorizontal: left half
  p.Rectangle({390, 770, 120, 30}, {0, 255, 255, 255});    // ImageVertical: bottom quarter
  p.Fan({{630, 740}, {630, 800}, {570, 800}, {570, 680}, {690, 680}, {690, 740}},
        {255, 128, 0, 255});                                 // ImageRadial
  p.Rectangle({90, 1030, 240, 120}, {0, 153, 0, 255});       // Play
  p.Rectangle({160, 1040, 100, 100}, {128, 128, 128, 255});  // Lock over it
  p.Rectangle({390, 1030, 240, 120}, {0, 153, 0, 255});      // Open
  p.Rectangle({610, 10, 100, 50}, {0, 255, 255, 255});       // TopRight
  p.Rectangle({10, 1230, 700, 40}, {204, 204, 204, 255});    // BottomBar
  return p.Take();
}

// Pixels outside `exclude` whose colour differs from the expected one by more than `tolerance`
// in some channel.
inline int CountMismatches(const SDL_Surface& actual, const SDL_Surface& expected, Rect exclude,
                           int tolerance) {
  int mismatches = 0;
  for (int y = 0; y < expected.h; ++y)
    for (int x = 0; x < expected.w; ++x) {
      if (exclude.Contains({x + 0.5f, y + 0.5f})) continue;
      const SDL_Color a = PixelAt(actual, x, y), e = PixelAt(expected, x, y);
      if (std::abs(a.r - e.r) > tolerance || std::abs(a.g - e.g) > tolerance ||
          std::abs(a.b - e.b) > tolerance)
        ++mismatches;
    }
  return mismatches;
}

}  // namespace ts::testing::sampler
