// Pictures the special blocks need beyond their parts: the extending block as one closed piece
// (what the preview and the next-block display show), the timer bomb's burning fuse and the
// badge behind its seconds.
#include <cairo.h>

#include <cmath>
#include <stdexcept>
#include <string>

#include "art.h"
#include "canvas.h"
#include "palette.h"

namespace gen {

namespace {

// Paints a sprite the writer has already written, scaled about its centre, centred at (cx, cy).
void paint_written(ContentWriter& out, cairo_t* cr, const std::string& path, double cx, double cy,
                   double scale = 1.0) {
  cairo_surface_t* s = out.read_sprite(path);
  const double w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, scale, scale);
  cairo_set_source_surface(cr, s, -w / 2, -h / 2);
  cairo_paint(cr);
  cairo_restore(cr);
  cairo_surface_destroy(s);
}

void extend_closed(ContentWriter& out) {
  // Base centre at (50, 92): the head's centre sits 0.72 units above it, the screw 0.05 below.
  constexpr int w = 100, h = 142;
  Canvas c(w, h);
  paint_written(out, c.cr(), "png/Extend/base", 50, 92);
  paint_written(out, c.cr(), "png/Extend/head", 50, 20);
  paint_written(out, c.cr(), "png/Extend/screw", 50, 97, 0.8);
  out.sprite(
      "png/Extend/closed", c,
      "the extending block before it grows: base, head and screw; pivot at the base's centre",
      pivot_from_pixels(50, 92, w, h));
}

void fuse_spark(ContentWriter& out) {
  Canvas c(40, 40);
  cairo_t* cr = c.cr();
  paint_soft_ellipse(cr, 20, 20, 19, 19, pal::flame, 0.55);
  path_star(cr, 20, 20, 17, 6, 8, 0.2);
  set_color(cr, pal::spark);
  cairo_fill(cr);
  path_star(cr, 20, 20, 10, 4, 6, 0.7);
  set_color(cr, pal::white, 0.95);
  cairo_fill(cr);
  out.sprite("png/Items/fuse_spark", c, "burning fuse tip of the timer bomb, 0.4 units across");
}

void timer_badge(ContentWriter& out) {
  Canvas c(64, 64);
  cairo_t* cr = c.cr();
  path_circle(cr, 32, 32, 30);
  set_color(cr, darken(pal::timer_bomb, 0.55), 0.9);
  cairo_fill_preserve(cr);
  cairo_set_line_width(cr, 4);
  set_color(cr, lighten(pal::timer_bomb, 0.35));
  cairo_stroke(cr);
  // A short tail pointing down at the bomb.
  cairo_new_path(cr);
  cairo_move_to(cr, 26, 60);
  cairo_line_to(cr, 32, 64);
  cairo_line_to(cr, 38, 60);
  cairo_close_path(cr);
  set_color(cr, lighten(pal::timer_bomb, 0.35));
  cairo_fill(cr);
  out.sprite("png/Items/timer_badge", c,
             "dark disc behind the timer bomb's seconds (white digits)");
}

}  // namespace

void draw_bombs_and_extend(ContentWriter& out) {
  extend_closed(out);
  fuse_spark(out);
  timer_badge(out);
}

}  // namespace gen
