#pragma once
// Blended fills and tints done by hand on the surface a software renderer draws into. SDL's
// software renderer blends a fill, or multiplies a copied picture by a colour, a pixel at a time
// through its general blitters: 1.6 ms for a translucent backdrop or a tinted background over a
// 720x1280 screen, every frame it is shown. This does the same arithmetic, so the pixels come out
// the same to the byte, eight channels at a time (about a fifth of that).
#include <SDL.h>

namespace ts {

// Blends `color` (straight alpha, as SDL_SetRenderDrawColor takes it) over `rect`, a rectangle of
// the screen in pixels, as SDL_RenderFillRectF with SDL_BLENDMODE_BLEND would on `renderer`.
// `surface` must be the one `renderer` (SDL's software renderer) was made on, in ARGB8888. Only
// while the renderer draws straight into it, with no target texture, no scale, no viewport
// offset and no clip; false otherwise, and nothing is drawn: SDL fills then.
// The renderer's queued work is done first, so the fill lands in order.
bool BlendFillInto(SDL_Renderer* renderer, SDL_Surface& surface, const SDL_FRect& rect,
                   SDL_Color color);

// Copies `source` of `texture` unblended to `dest` (the same size: no scaling) under `tint`, as
// SDL_RenderCopy does with the texture's blending off and its colour modulation `tint` (alpha
// 255): each colour channel times the tint's, divided by 255, the alpha as it is. The texture is
// copied plain by the renderer and the rectangle multiplied in place. The same conditions as
// above; false otherwise, and nothing is drawn. The texture's modulation is left at `tint`.
bool TintedCopyInto(SDL_Renderer* renderer, SDL_Surface& surface, SDL_Texture* texture,
                    const SDL_Rect& source, const SDL_Rect& dest, SDL_Color tint);

// A fade's cover, drawn the same way: `color` (opaque) on every pixel of the surface whose level
// (`levels`, one byte a pixel, the surface's size, rows top to bottom) is below `coveredLevels`,
// the other pixels left alone, as SDL copies a cover texture of that colour where covered and
// clear elsewhere over the whole surface (a covered pixel takes the colour, alpha and all). A
// loop of selects instead of SDL's blend of every pixel, and no screen-sized texture to make and
// rewrite. The same conditions as above, and `levels` must be the surface's size; false
// otherwise, and nothing is drawn.
bool CoverInto(SDL_Renderer* renderer, SDL_Surface& surface, const Uint8* levels, int width,
               int height, int coveredLevels, SDL_Color color);

}  // namespace ts
