/*
 * Owns a Cairo image surface with its drawing context, and builds the shared shapes and shading on
 * top of them. The path functions add geometry to the current path and leave filling or stroking
 * to the caller, while the paint functions leave pixels behind. paint_body joins the two: it takes
 * its shape as a callback because it needs the same path twice, first as a clip and then as an
 * outline. Helpers that change the clip or the transform wrap the change in save and restore, so
 * the caller's own state survives.
 */
#include "canvas.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>

namespace gen {

Canvas::Canvas(int width, int height, bool opaque)
    : width_(width),
      height_(height),
      surface_(cairo_image_surface_create(opaque ? CAIRO_FORMAT_RGB24 : CAIRO_FORMAT_ARGB32, width,
                                          height)),
      cr_(nullptr) {
  // Cairo reports failure through the status of the surface, not through a null pointer. The
  // surface is released by hand because a constructor that throws never reaches its destructor.
  if (cairo_surface_status(surface_) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(surface_);
    throw std::runtime_error("cannot create a cairo surface");
  }
  cr_ = cairo_create(surface_);
  // A fresh ARGB surface is fully transparent; an RGB one starts black, so
  // opaque canvases are cleared to white to make forgotten pixels obvious.
  if (opaque) {
    cairo_set_source_rgb(cr_, 1, 1, 1);
    cairo_paint(cr_);
  }
  cairo_set_line_join(cr_, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_cap(cr_, CAIRO_LINE_CAP_ROUND);
}

Canvas::~Canvas() {
  cairo_destroy(cr_);
  cairo_surface_destroy(surface_);
}

void set_color(cairo_t* cr, Rgb c, double alpha) {
  cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha);
}

// The dark end is a deep violet, not black, so outlines and shades keep some hue.
Rgb darken(Rgb c, double t) {
  return mix(c, Rgb{0.16, 0.12, 0.22}, t);
}
Rgb lighten(Rgb c, double t) {
  return mix(c, pal::white, t);
}

void path_rounded_rect(cairo_t* cr, double x, double y, double w, double h, double r) {
  // The radius is cut to half the shorter side, or opposite arcs would cross: a 10 x 4 box asked
  // for r = 12 gets r = 2 and becomes a capsule.
  r = std::min({r, w / 2.0, h / 2.0});
  constexpr double pi = std::numbers::pi;
  // Without a new sub-path, cairo_arc would first draw a line from the current point to the start
  // of the arc.
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + w - r, y + r, r, -pi / 2, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, pi / 2);
  cairo_arc(cr, x + r, y + h - r, r, pi / 2, pi);
  cairo_arc(cr, x + r, y + r, r, pi, 3 * pi / 2);
  cairo_close_path(cr);
}

void path_circle(cairo_t* cr, double cx, double cy, double r) {
  cairo_new_sub_path(cr);
  cairo_arc(cr, cx, cy, r, 0, 2 * std::numbers::pi);
  cairo_close_path(cr);
}

// Only the path is built under the scale. Restoring before the caller strokes keeps the line width
// even all round. Both radii must be non-zero, since Cairo rejects a scale that cannot be
// inverted.
void path_ellipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, rx, ry);
  path_circle(cr, 0, 0, 1);
  cairo_restore(cr);
}

void path_rounded_polygon(cairo_t* cr, const std::vector<Point>& pts, double r) {
  const std::size_t n = pts.size();
  if (n < 3) return;
  cairo_new_sub_path(cr);
  for (std::size_t i = 0; i < n; ++i) {
    const Point a = pts[(i + n - 1) % n];
    const Point p = pts[i];
    const Point b = pts[(i + 1) % n];
    double ux = a.x - p.x, uy = a.y - p.y;
    double vx = b.x - p.x, vy = b.y - p.y;
    // Neighbouring points must differ and no corner may be straight: a zero edge length here, or a
    // zero bisector length below, would be divided by.
    const double lu = std::hypot(ux, uy), lv = std::hypot(vx, vy);
    ux /= lu;
    uy /= lu;
    vx /= lv;
    vy /= lv;
    // Rounding can push the dot product just past 1, where acos gives NaN.
    const double cosang = std::clamp(ux * vx + uy * vy, -1.0, 1.0);
    const double half = std::acos(cosang) / 2.0;  // half the corner angle
    // Distance from the corner to where the arc touches each edge; never
    // more than half an edge so neighbouring corners do not overlap.
    double t = r / std::tan(half);
    // For a 100 pixel square with r = 12, half is 45 degrees, so t = 12 and the arc keeps its
    // radius. With 20 pixel sides t is cut to 10 and the radius shrinks to 10, so the arc still
    // meets both edges smoothly.
    double rr = r;
    const double t_max = std::min(lu, lv) / 2.0;
    if (t > t_max) {
      t = t_max;
      rr = t * std::tan(half);
    }
    // The sum of the two unit vectors points along the bisector, and the arc's centre lies on it
    // at rr / sin(half) from the corner.
    const double bx = ux + vx, by = uy + vy;
    const double lb = std::hypot(bx, by);
    const double dist = rr / std::sin(half);
    const double cx = p.x + bx / lb * dist, cy = p.y + by / lb * dist;
    const double t1x = p.x + ux * t, t1y = p.y + uy * t;
    const double t2x = p.x + vx * t, t2y = p.y + vy * t;
    const double a1 = std::atan2(t1y - cy, t1x - cx);
    const double a2 = std::atan2(t2y - cy, t2x - cx);
    // Turning direction: positive is a convex corner for clockwise input.
    const double turn = (p.x - a.x) * (b.y - p.y) - (p.y - a.y) * (b.x - p.x);
    if (i == 0)
      cairo_move_to(cr, t1x, t1y);
    else
      cairo_line_to(cr, t1x, t1y);
    // cairo_arc runs clockwise on screen, which suits a convex corner; a reflex one has to bend
    // the other way.
    if (turn > 0)
      cairo_arc(cr, cx, cy, rr, a1, a2);
    else
      cairo_arc_negative(cr, cx, cy, rr, a1, a2);
  }
  cairo_close_path(cr);
}

void path_star(cairo_t* cr, double cx, double cy, double r_out, double r_in, int n,
               double rotation) {
  cairo_new_sub_path(cr);
  for (int i = 0; i < 2 * n; ++i) {
    // The quarter turn back puts the first outer point straight up when rotation is 0.
    const double ang = rotation + std::numbers::pi * i / n - std::numbers::pi / 2;
    const double r = (i % 2 == 0) ? r_out : r_in;
    const double x = cx + std::cos(ang) * r, y = cy + std::sin(ang) * r;
    if (i == 0)
      cairo_move_to(cr, x, y);
    else
      cairo_line_to(cr, x, y);
  }
  cairo_close_path(cr);
}

void fill_vertical_gradient(cairo_t* cr, double y0, double y1, Rgb top, Rgb bottom,
                            double alpha_top, double alpha_bottom) {
  cairo_pattern_t* g = cairo_pattern_create_linear(0, y0, 0, y1);
  cairo_pattern_add_color_stop_rgba(g, 0, top.r, top.g, top.b, alpha_top);
  cairo_pattern_add_color_stop_rgba(g, 1, bottom.r, bottom.g, bottom.b, alpha_bottom);
  cairo_set_source(cr, g);
  // The path is kept for a later stroke, but the gradient stays the source, so set a colour before
  // stroking.
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(g);
}

void paint_soft_ellipse(cairo_t* cr, double cx, double cy, double rx, double ry, Rgb c,
                        double alpha) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  // Scaling a unit circle turns the round gradient into an elliptical one. With alpha 0.8 it is
  // still 0.64 at 60% of the radius, then falls to nothing at the rim.
  cairo_scale(cr, rx, ry);
  cairo_pattern_t* g = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
  cairo_pattern_add_color_stop_rgba(g, 0.0, c.r, c.g, c.b, alpha);
  cairo_pattern_add_color_stop_rgba(g, 0.6, c.r, c.g, c.b, alpha * 0.8);
  cairo_pattern_add_color_stop_rgba(g, 1.0, c.r, c.g, c.b, 0.0);
  cairo_set_source(cr, g);
  path_circle(cr, 0, 0, 1);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
  cairo_restore(cr);
}

void paint_body(cairo_t* cr, const PathFn& path, double x, double y, double w, double h,
                const BodyStyle& style) {
  cairo_save(cr);
  // A path left over from the caller would otherwise become part of the clip. The box x, y, w, h
  // only places the shading, so it should enclose the shape.
  cairo_new_path(cr);
  path(cr);
  cairo_clip(cr);

  set_color(cr, style.base);
  cairo_paint(cr);

  // Light from above: a highlight fading out by the middle, a soft shade
  // growing towards the bottom.
  cairo_rectangle(cr, x, y, w, h);
  cairo_pattern_t* g = cairo_pattern_create_linear(0, y, 0, y + h);
  cairo_pattern_add_color_stop_rgba(g, 0.0, 1, 1, 1, 0.45);
  cairo_pattern_add_color_stop_rgba(g, 0.45, 1, 1, 1, 0.0);
  cairo_pattern_add_color_stop_rgba(g, 0.6, 0.3, 0.2, 0.4, 0.0);
  cairo_pattern_add_color_stop_rgba(g, 1.0, 0.3, 0.2, 0.4, 0.16);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);

  if (style.gloss) {
    // A short glossy streak near the top-left corner.
    const double s = std::min(w, h);
    // A 100 x 50 body gets a streak 25 wide and 4.5 high, 8 in from the left and 6 down.
    const double gx = x + s * 0.16, gy = y + s * 0.12;
    const double gw = std::min(w * 0.35, s * 0.5), gh = std::max(3.0, s * 0.09);
    path_rounded_rect(cr, gx, gy, gw, gh, gh / 2);
    set_color(cr, pal::white, 0.55);
    cairo_fill(cr);
  }

  // Stroke twice the width while clipped: only the inner half survives.
  cairo_new_path(cr);
  path(cr);
  cairo_set_line_width(cr, style.outline * 2.0);
  set_color(cr, darken(style.base, style.outline_darken));
  cairo_stroke(cr);
  cairo_restore(cr);
}

void paint_chunky_button(cairo_t* cr, double w, double h, double r, Rgb colour) {
  constexpr double lip = 8;
  // The lip goes down first and the face covers all but its lowest 8 pixels: at h = 80 the lip
  // ends at 78 and the face at 70.
  path_rounded_rect(cr, 2, lip, w - 4, h - lip - 2, r);
  set_color(cr, darken(colour, 0.3));
  cairo_fill(cr);
  auto top = [&](cairo_t* k) { path_rounded_rect(k, 2, 2, w - 4, h - lip - 4, r); };
  paint_body(cr, top, 2, 2, w - 4, h - lip - 4, {colour, 3.0, 0.35, true});
}

}  // namespace gen
