#pragma once
// Drawing textured shapes given in a local frame and the map of that frame to the screen.
#include <SDL.h>

#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Geometry.h"

namespace ts {

// What the maker of a texture learnt of its pixels, kept as the texture's user data (see
// SetTextureLook): opaque pictures are copied without blending when the tint is opaque too, and
// pictures of one colour are drawn as filled rectangles.
struct TextureLook {
  bool opaque = false;  // every pixel's alpha is 255
  bool flat = false;    // every pixel is flatColor
  SDL_Color flatColor{255, 255, 255, 255};
  // Set when the look is given to a texture and gone with it: what is kept for a texture (its
  // turned copies) holds it weakly, so that a texture made later at the same address is new.
  std::shared_ptr<const void> life;
};
// The look lives with its maker (a texture cache) as long as the texture does.
void SetTextureLook(SDL_Texture* texture, TextureLook* look);
// The look a texture was given; null when it has none.
const TextureLook* TextureLookOf(SDL_Texture* texture);
// What a surface of 32-bit pixels shows (any format with an alpha channel).
TextureLook LookOfPixels(const SDL_Surface& surface);

class ScaledCopies;
class TurnedCopies;

// Draws the part `source` of the texture (pixels; null for all of it) over the rectangle `local`
// mapped by `toScreen` (turned, scaled, mirrored, even sheared, as the map says), with `tint`
// multiplied in; a clear tint draws nothing. Source rows run top to bottom, the local frame's y
// runs up. Unturned pictures land on whole pixels. Turned pictures come from `turned` and scaled
// unturned ones from `scaled` when given and they have them. `drawnInto`: the surface the
// renderer draws straight into, when it is SDL's software renderer over one of ours (see
// FillScreenRect).
void DrawTexturedRect(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect* source,
                      const Affine2& toScreen, const Rect& local, Color tint,
                      TurnedCopies* turned = nullptr, ScaledCopies* scaled = nullptr,
                      SDL_Surface* drawnInto = nullptr);

// Draws a fan of triangles around points[0] of local points with texture coordinates (0..1 across
// the whole texture, v down), with `tint` multiplied in; a clear tint draws nothing.
void DrawTexturedFan(SDL_Renderer* renderer, SDL_Texture* texture, const std::vector<Vec2>& points,
                     const std::vector<Vec2>& textureCoords, const Affine2& toScreen, Color tint);

// Fills a rectangle of the screen (pixels) with a colour, blended by its alpha; a clear colour
// draws nothing. With `drawnInto`, the surface the renderer draws straight into, a blended fill is
// done by hand on it, to the same pixels (detail/SurfaceBlend.h).
void FillScreenRect(SDL_Renderer* renderer, const Rect& screen, Color color,
                    SDL_Surface* drawnInto = nullptr);
// Fills it with a picture's one colour `flat` under `tint` (how a one-colour picture is drawn).
void FillFlat(SDL_Renderer* renderer, const Rect& screen, SDL_Color flat, Color tint,
              SDL_Surface* drawnInto = nullptr);

}  // namespace ts
