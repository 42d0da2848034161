#pragma once
// PNG pictures through libpng's simplified interface: the sprite loader's fallback for a picture
// with no picture file of its own, and screenshots. Both sides use the sprites' pixel format.
#include <string>

#include "engine/render/SdlHandles.h"

namespace ts {

// The largest side read: a PNG can claim up to 2^31 pixels a side, which no picture of ours has.
inline constexpr unsigned kPngMaxSide = 16384;

// Decodes a PNG held in memory into an ARGB8888 surface (straight alpha, as stored); null with
// libpng's reason in `error` when it is not a readable PNG or is larger than kPngMaxSide a side.
SurfacePtr DecodePng(const std::string& bytes, std::string& error);

// Writes `picture` (any 32-bit format SDL can convert) to `path` as an RGBA PNG; false with the
// reason in `error`.
bool WritePng(const SDL_Surface& picture, const std::string& path, std::string& error);

}  // namespace ts
