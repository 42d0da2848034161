#pragma once
// A picture file (PictureCodec.h) as a sprite takes it: checked whole when the sprite loads (so a
// broken file is refused then), its pixels decoded into a surface of the sprites' pixel format
// and scaled up to the size it is drawn at when they are first needed.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/QuadDrawing.h"
#include "engine/render/SdlHandles.h"
#include "engine/render/Sprite.h"

namespace ts {

struct CheckedPicture {
  int width = 0;  // the size it is drawn at
  int height = 0;
  TextureLook look;
};

// Throws a ContentError naming `file` and the broken field when the bytes are not a valid
// picture file.
CheckedPicture CheckPictureFile(const std::string& bytes, const std::string& file);
// The pixels of a file (checked again on the way); throws a ContentError as above.
SurfacePtr LoadPictureSurface(const std::string& bytes, const std::string& file);
// The same pixels made in steps, so that a large picture is made over several frames: a picture
// stored at its size is decoded a band of pixels a step; one stored at half size is made whole in
// its first step (it is scaled up in one go). `bytes` must outlive it.
std::unique_ptr<Sprite::PixelMaking> MakePictureSurfaceInSteps(const std::string& bytes,
                                                               const std::string& file);
// Only the brightness of each pixel (BrightnessOfPixel), rows top to bottom at the drawn size:
// a picture stored at half size is scaled up in brightness alone, which for a grey picture gives
// exactly the levels of its scaled-up pixels, without ever holding them.
std::vector<std::uint8_t> LoadPictureBrightness(const std::string& bytes, const std::string& file);

}  // namespace ts
