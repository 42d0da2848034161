#pragma once
// A picture file (PictureCodec.h) read into a surface of the sprites' pixel format, scaled up to
// the size it is drawn at, with what it shows found on the way.
#include <string>

#include "engine/render/QuadDrawing.h"
#include "engine/render/SdlHandles.h"

namespace ts {

// Throws a ContentError naming `file` and the broken field when the bytes are not a valid
// picture file.
SurfacePtr LoadPictureSurface(const std::string& bytes, const std::string& file, TextureLook& look);

}  // namespace ts
