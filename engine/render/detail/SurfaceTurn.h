#pragma once
// SDL's software renderer turns a picture for a rotated copy in 16.16 fixed point, into a box
// worked out from the angle. Two angles that give the same box and the same fixed-point sine and
// cosine give the very same pixels, so a kept copy can be found by these (a resting block's angle
// creeps in its last digits from frame to frame) and made here, pixel for pixel as the renderer
// makes its own, without drawing it twice through the renderer.
#include <SDL.h>

#include <cstdint>

namespace ts {

// What the renderer's turn of a width x height picture by `degrees` about `centre` depends on.
struct TurnPlan {
  SDL_Rect box{};  // the turned picture, from the destination's whole-pixel corner
  int sine = 0;    // the fixed-point sine and cosine it steps through the picture with
  int cosine = 0;
  int quarter = -1;  // 0 to 3 for a multiple of 90 degrees (a plain reordering), else -1
};

TurnPlan PlanTurn(int width, int height, double degrees, SDL_FPoint centre);

// Turns `from` (width x height pixels of 8-bit channels, rows `width` pixels apart) into `to`
// (plan.box.w x plan.box.h, rows plan.box.w apart, cleared by the caller), filtering between
// neighbouring pixels as the renderer does for a smoothed picture. The mirrorings are those of
// the rotated copy's flip.
void TurnPixels(const std::uint32_t* from, int width, int height, const TurnPlan& plan,
                SDL_FPoint centre, bool mirrorX, bool mirrorY, std::uint32_t* to);

}  // namespace ts
