#include "engine/render/detail/SurfaceTurn.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace ts {
namespace {

constexpr double kPi = 3.14159265358979323846;

// One 8-bit channel of a pixel.
int Channel(std::uint32_t pixel, int shift) {
  return static_cast<int>(pixel >> shift & 0xFFu);
}

// Filters between four neighbours, `ex` and `ey` being the 16-bit fractions across and down,
// with the renderer's integer steps (each channel on its own, so their order does not matter).
std::uint32_t Between(std::uint32_t c00, std::uint32_t c01, std::uint32_t c10, std::uint32_t c11,
                      int ex, int ey) {
  std::uint32_t out = 0;
  for (int shift = 0; shift < 32; shift += 8) {
    const int a = Channel(c00, shift), b = Channel(c01, shift);
    const int c = Channel(c10, shift), d = Channel(c11, shift);
    const int top = ((((b - a) * ex) >> 16) + a) & 0xFF;
    const int bottom = ((((d - c) * ex) >> 16) + c) & 0xFF;
    const auto v = static_cast<std::uint8_t>((((bottom - top) * ey) >> 16) + top);
    out |= static_cast<std::uint32_t>(v) << shift;
  }
  return out;
}

void TurnByQuarters(const std::uint32_t* from, int width, int height, const TurnPlan& plan,
                    bool mirrorX, bool mirrorY, std::uint32_t* to) {
  for (int y = 0; y < plan.box.h; ++y)
    for (int x = 0; x < plan.box.w; ++x) {
      int u = x, v = y;  // the source pixel, before mirroring
      switch (plan.quarter) {
        case 1:
          u = y;
          v = height - 1 - x;
          break;
        case 2:
          u = width - 1 - x;
          v = height - 1 - y;
          break;
        case 3:
          u = width - 1 - y;
          v = x;
          break;
        default:
          break;
      }
      if (mirrorX) u = width - 1 - u;
      if (mirrorY) v = height - 1 - v;
      if (u < 0 || v < 0 || u >= width || v >= height) continue;
      to[static_cast<std::size_t>(y) * static_cast<std::size_t>(plan.box.w) +
         static_cast<std::size_t>(x)] =
          from[static_cast<std::size_t>(v) * static_cast<std::size_t>(width) +
               static_cast<std::size_t>(u)];
    }
}

}  // namespace

TurnPlan PlanTurn(int width, int height, double degrees, SDL_FPoint centre) {
  // The renderer's sums, in its order, so that the box comes out to the same whole pixel.
  const double radians = degrees * (kPi / 180.0);
  const double s = std::sin(radians), c = std::cos(radians);
  constexpr double kFar = std::numeric_limits<double>::infinity();
  double minX = kFar, maxX = -kFar, minY = kFar, maxY = -kFar;
  // The corner pixels' centres, turned about the centre.
  for (const auto& [px, py] :
       {std::pair{0.5, 0.5}, std::pair{width - 0.5, 0.5}, std::pair{0.5, height - 0.5},
        std::pair{width - 0.5, height - 0.5}}) {
    const double x = px - static_cast<double>(centre.x), y = py - static_cast<double>(centre.y);
    const double tx = c * x - s * y + static_cast<double>(centre.x);
    const double ty = s * x + c * y + static_cast<double>(centre.y);
    minX = std::min(minX, tx);
    maxX = std::max(maxX, tx);
    minY = std::min(minY, ty);
    maxY = std::max(maxY, ty);
  }
  TurnPlan plan;
  const int left = static_cast<int>(std::floor(minX)), top = static_cast<int>(std::floor(minY));
  plan.box = {left, top, static_cast<int>(std::ceil(maxX)) - left,
              static_cast<int>(std::ceil(maxY)) - top};
  // The picture's y runs down, so the turn steps through it by the angle reversed.
  double sine = -s, cosine = c;
  const int quarters = static_cast<int>(degrees / 90);
  if (quarters == degrees / 90) {
    // A multiple of 90 degrees: exact sizes and steps, whatever the sums gave.
    plan.quarter = ((quarters % 4) + 4) % 4;
    if (plan.quarter & 1) {
      plan.box.w = height;
      plan.box.h = width;
      cosine = 0.0;
      sine = plan.quarter == 1 ? -1.0 : 1.0;
    } else {
      plan.box.w = width;
      plan.box.h = height;
      cosine = plan.quarter == 0 ? 1.0 : -1.0;
      sine = 0.0;
    }
  }
  plan.sine = static_cast<int>(sine * 65536.0);
  plan.cosine = static_cast<int>(cosine * 65536.0);
  return plan;
}

void TurnPixels(const std::uint32_t* from, int width, int height, const TurnPlan& plan,
                SDL_FPoint centre, bool mirrorX, bool mirrorY, std::uint32_t* to) {
  if (width <= 0 || height <= 0) return;
  if (plan.quarter >= 0) {
    TurnByQuarters(from, width, height, plan, mirrorX, mirrorY, to);
    return;
  }
  constexpr int kHalf = 1 << 15;
  const int cx = static_cast<int>(static_cast<double>(centre.x) * 65536.0);
  const int cy = static_cast<int>(static_cast<double>(centre.y) * 65536.0);
  const auto at = [&](int x, int y) {
    return from[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                static_cast<std::size_t>(x)];
  };
  std::uint32_t* out = to;
  for (int y = 0; y < plan.box.h; ++y) {
    // Where the row's first pixel centre falls in the picture, in 16.16 fixed point.
    const double sx = static_cast<double>(plan.box.x) + 0.5 - static_cast<double>(centre.x);
    const double sy = static_cast<double>(plan.box.y + y) + 0.5 - static_cast<double>(centre.y);
    int fx = static_cast<int>((plan.cosine * sx - plan.sine * sy) + cx - kHalf);
    int fy = static_cast<int>((plan.sine * sx + plan.cosine * sy) + cy - kHalf);
    for (int x = 0; x < plan.box.w; ++x, ++out, fx += plan.cosine, fy += plan.sine) {
      int u = fx >> 16, v = fy >> 16;
      if (mirrorX) u = width - 1 - u;
      if (mirrorY) v = height - 1 - v;
      // The outermost rows and columns only ever lend to their neighbours.
      if (u <= -1 || v <= -1 || u >= width - 1 || v >= height - 1) continue;
      std::uint32_t c00 = at(u, v), c01 = at(u + 1, v), c10 = at(u, v + 1), c11 = at(u + 1, v + 1);
      if (mirrorX) {
        std::swap(c00, c01);
        std::swap(c10, c11);
      }
      if (mirrorY) {
        std::swap(c00, c10);
        std::swap(c01, c11);
      }
      *out = Between(c00, c01, c10, c11, fx & 0xFFFF, fy & 0xFFFF);
    }
  }
}

}  // namespace ts
