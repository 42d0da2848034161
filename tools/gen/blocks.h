// Shapes of the plain (face) blocks. The outline here is both what is drawn
// and what the game's colliders should use, so the two always agree.
#pragma once

#include <cairo.h>

#include <string>
#include <vector>

#include "canvas.h"
#include "faces.h"
#include "palette.h"

namespace gen {

struct BlockShape {
  enum class Kind { Rect, Circle, Polygon };

  std::string name;  // used in the asset path: png/Blocks/<name>_calm
  int width = 0;     // pixels
  int height = 0;
  Kind kind = Kind::Rect;
  std::vector<Point> outline;  // Polygon only: pixels from the top-left, clockwise
  double corner = 12.0;        // corner rounding in pixels
  Point face;                  // face centre in pixels from the top-left
  double face_size = 60.0;
  Rgb colour;
};

const std::vector<BlockShape>& plain_block_shapes();

// Draws the block with its top-left corner at the current origin.
void paint_plain_block(cairo_t* cr, const BlockShape& shape, Face face);

// The outline in world units relative to the sprite centre, y up, as text:
// "(-1, 1) (0, 1) ...". Empty for rectangles and circles.
std::string outline_in_units(const BlockShape& shape);

// Brass padlock centred on (cx, cy); scale 1 is about 36 x 44 pixels.
void paint_padlock(cairo_t* cr, double cx, double cy, double scale);

}  // namespace gen
