/*
 * Draws clouds and hills as filled cairo paths in the caller's current coordinates.
 */
#include "scenery.h"

#include <cmath>
#include <numbers>

#include "canvas.h"

namespace gen {

void paint_cloud(cairo_t* cr, double cx, double cy, double scale, double alpha) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, scale, scale);
  auto shape = [](cairo_t* k) {
    path_circle(k, -50, 10, 36);
    path_circle(k, -8, -14, 48);
    path_circle(k, 44, 2, 40);
    path_circle(k, 76, 22, 24);
    path_circle(k, -82, 26, 20);
    path_rounded_rect(k, -96, 10, 192, 36, 18);
  };
  // Soft lavender underside first, then the white puff shifted up.
  cairo_push_group(cr);
  // The group collects both layers opaque, so alpha is applied once to the finished cloud; fading
  // each fill separately would let the lavender show through the white.
  cairo_save(cr);
  cairo_translate(cr, 0, 5);
  shape(cr);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
  set_color(cr, hex(0xDCD6F0));
  cairo_fill(cr);
  cairo_restore(cr);
  shape(cr);
  set_color(cr, pal::white);
  cairo_fill(cr);
  cairo_pop_group_to_source(cr);
  cairo_paint_with_alpha(cr, alpha);
  cairo_restore(cr);
}

void paint_hills(cairo_t* cr, double width, double y_top, double y_bottom, double amplitude,
                 double bumps, double phase, Rgb colour) {
  cairo_new_path(cr);
  cairo_move_to(cr, 0, y_bottom);
  for (int x = 0; x <= static_cast<int>(width); x += 4) {
    const double t = x / width;
    // Cairo's y grows downwards, so subtracting makes a positive sine a crest. With y_top 400,
    // amplitude 30, bumps 2 and phase 0, the first crest is at width / 8, y 370. Phase counts
    // whole cycles.
    const double y = y_top - amplitude * std::sin((t * bumps + phase) * 2 * std::numbers::pi);
    cairo_line_to(cr, x, y);
  }
  cairo_line_to(cr, width, y_bottom);
  cairo_close_path(cr);
  set_color(cr, colour);
  cairo_fill(cr);
}

}  // namespace gen
