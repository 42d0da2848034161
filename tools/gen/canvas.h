// A Cairo image surface that cleans up after itself, plus the path and
// painting helpers every drawing file uses (rounded shapes, glossy bodies).
#pragma once

#include <cairo.h>

#include <functional>
#include <vector>

#include "palette.h"

namespace gen {

// Art is laid out at this many pixels per world unit.
inline constexpr int kPixelsPerUnit = 100;

struct Point {
  double x = 0.0;
  double y = 0.0;
};

class Canvas {
 public:
  // opaque = true makes an RGB surface (backgrounds, masks); otherwise ARGB.
  Canvas(int width, int height, bool opaque = false);
  ~Canvas();
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  cairo_t* cr() const { return cr_; }
  cairo_surface_t* surface() const { return surface_; }
  int width() const { return width_; }
  int height() const { return height_; }

 private:
  int width_;
  int height_;
  cairo_surface_t* surface_;
  cairo_t* cr_;
};

using PathFn = std::function<void(cairo_t*)>;

void set_color(cairo_t* cr, Rgb c, double alpha = 1.0);

void path_rounded_rect(cairo_t* cr, double x, double y, double w, double h, double r);
void path_circle(cairo_t* cr, double cx, double cy, double r);
void path_ellipse(cairo_t* cr, double cx, double cy, double rx, double ry);
// Polygon with every corner (convex or reflex) rounded by radius r. The
// points must run clockwise on screen (y down).
void path_rounded_polygon(cairo_t* cr, const std::vector<Point>& pts, double r);
// Star with n points, alternating outer and inner radius.
void path_star(cairo_t* cr, double cx, double cy, double r_out, double r_in, int n,
               double rotation);

// The standard pastel body: base fill, soft top highlight and bottom shade,
// a gloss streak and an outline that stays inside the shape (so the sprite's
// edge is the collider's edge).
struct BodyStyle {
  Rgb base;
  double outline = 4.0;
  double outline_darken = 0.32;
  bool gloss = true;
};
void paint_body(cairo_t* cr, const PathFn& path, double x, double y, double w, double h,
                const BodyStyle& style);

// Fills the current path (keeping it) with a vertical gradient.
void fill_vertical_gradient(cairo_t* cr, double y0, double y1, Rgb top, Rgb bottom,
                            double alpha_top = 1.0, double alpha_bottom = 1.0);

// Soft round drop shadow: an ellipse fading to transparent at its rim.
void paint_soft_ellipse(cairo_t* cr, double cx, double cy, double rx, double ry, Rgb c,
                        double alpha);

// A chunky button face of w x h with corner radius r: a darker lip below a rounded top face.
void paint_chunky_button(cairo_t* cr, double w, double h, double r, Rgb colour);

Rgb darken(Rgb c, double t);
Rgb lighten(Rgb c, double t);

}  // namespace gen
