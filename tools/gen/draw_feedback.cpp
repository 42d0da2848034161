// Pictures that answer the player's actions: the mark on a refused preview, the aim guide below
// a preview, the splash of a block that reaches the water and the dust puff of a landing.
#include <cmath>
#include <numbers>
#include <utility>

#include "art.h"
#include "canvas.h"
#include "palette.h"

namespace gen {

namespace {

constexpr double kPi = std::numbers::pi;

// A round red badge with a white cross: reads as "no" by its shape alone.
void refused_mark(ContentWriter& out) {
  constexpr int s = 72;
  Canvas c(s, s);
  cairo_t* cr = c.cr();
  const double m = s / 2.0;
  path_circle(cr, m, m + 2, 32);
  set_color(cr, pal::shadow, 0.25);
  cairo_fill(cr);
  path_circle(cr, m, m, 31);
  set_color(cr, pal::white);
  cairo_fill(cr);
  path_circle(cr, m, m, 26);
  set_color(cr, hex(0xE8485F));
  cairo_fill(cr);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_width(cr, 9);
  set_color(cr, pal::white);
  const double d = 11;
  cairo_move_to(cr, m - d, m - d);
  cairo_line_to(cr, m + d, m + d);
  cairo_move_to(cr, m + d, m - d);
  cairo_line_to(cr, m - d, m + d);
  cairo_stroke(cr);
  out.sprite("png/UI/refused_mark", c, "mark on a preview whose release would drop nothing");
}

// A dashed vertical line, drawn from its top (the pivot) and stretched by the game.
void aim_guide(ContentWriter& out) {
  constexpr int w = 8, h = 600;  // 6 units: typical guides are stretched or squeezed little
  Canvas c(w, h);
  cairo_t* cr = c.cr();
  for (int y = 0; y < h; y += 20) {
    path_rounded_rect(cr, 2, y + 2, 4, 12, 2);
    set_color(cr, pal::white, 0.9);
    cairo_fill(cr);
  }
  out.sprite("png/UI/aim_guide", c, "aim guide below a preview; pivot at the top centre",
             Pivot{0.5, 1.0});
}

// Droplets thrown up in a fan over a flat crown of foam; pivot at the water line.
void splash(ContentWriter& out) {
  constexpr int w = 160, h = 110;
  Canvas c(w, h);
  cairo_t* cr = c.cr();
  const double base = 96;
  for (int i = 0; i < 7; ++i) {
    const double a = kPi * (0.18 + 0.64 * i / 6.0);
    const double reach = (i % 2 == 0) ? 70 : 52;
    const double x = w / 2.0 - std::cos(a) * reach, y = base - std::sin(a) * reach;
    path_circle(cr, x, y, (i % 2 == 0) ? 8 : 6);
    set_color(cr, pal::white, 0.95);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 2);
    set_color(cr, darken(pal::water, 0.2));
    cairo_stroke(cr);
  }
  path_ellipse(cr, w / 2.0, base, 60, 12);
  set_color(cr, pal::white, 0.9);
  cairo_fill(cr);
  out.sprite("png/Stage/splash", c, "splash of a block reaching the water; pivot on the water line",
             pivot_from_pixels(w / 2.0, base, w, h));
}

// A low cloud of dust, three soft puffs side by side; pivot at its bottom centre (the ground).
void landing_puff(ContentWriter& out) {
  constexpr int w = 140, h = 60;
  Canvas c(w, h);
  cairo_t* cr = c.cr();
  const double ground = h - 6;
  for (const auto& [x, r] :
       {std::pair{38.0, 20.0}, std::pair{102.0, 20.0}, std::pair{70.0, 27.0}}) {
    path_circle(cr, x, ground - r + 6, r);
    set_color(cr, pal::white, 0.85);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 2);
    set_color(cr, pal::shadow, 0.25);
    cairo_stroke(cr);
  }
  out.sprite("png/Stage/puff", c, "dust puff of a landing block; pivot on the ground",
             pivot_from_pixels(w / 2.0, ground, w, h));
}

}  // namespace

void draw_feedback(ContentWriter& out) {
  refused_mark(out);
  aim_guide(out);
  splash(out);
  landing_puff(out);
}

}  // namespace gen
