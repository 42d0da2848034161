// In-play HUD: the next-block frame, the stage timer (digits, ring frame and
// the ring that empties radially) and the impact bomb gauge.
#include <cmath>
#include <numbers>
#include <string>

#include "art.h"
#include "canvas.h"
#include "palette.h"
#include "text.h"

namespace gen {

namespace {

// Paints the play-time display as separate layers that the game puts together: boxes for upcoming
// blocks, ten digits, a dial with its time ring, and a gauge back with its bar. The parts that
// overlap on screen are tied by shared numbers, so the ring lands on the dial's track and the bar
// on the gauge's track. The writer's notes carry the positions needed to assemble them, and must
// follow when the geometry changes.
constexpr double kPi = std::numbers::pi;

// A next-block box: a coloured label band at the top and a white window below it in which the
// game fits the block's picture. Drawn at its display size (100 px a unit) so the label stays
// legible on small screens.
void block_box(ContentWriter& out, const std::string& path, const std::string& label, int w, int h,
               int band, Rgb colour, const std::string& note) {
  Canvas c(w, h);
  cairo_t* cr = c.cr();
  path_rounded_rect(cr, 5, 8, w - 8, h - 10, 20);
  set_color(cr, pal::shadow, 0.18);
  cairo_fill(cr);
  // Used for the clip and again for the outline, so the two edges match.
  auto box = [&](cairo_t* k) { path_rounded_rect(k, 3, 3, w - 6, h - 8, 20); };
  // The clip rounds off the square corners of the label band. The restore lifts it again; without
  // that, the outline's outer half would be cut away.
  cairo_save(cr);
  box(cr);
  set_color(cr, pal::cream, 0.95);
  cairo_fill_preserve(cr);
  cairo_clip(cr);
  cairo_rectangle(cr, 0, 0, w, band);
  set_color(cr, colour);
  cairo_fill(cr);
  // A pale strip over the top 35 percent of the band, about 15 px of 44, gives it a gloss.
  cairo_rectangle(cr, 0, 0, w, band * 0.35);
  set_color(cr, pal::white, 0.3);
  cairo_fill(cr);
  cairo_restore(cr);
  path_rounded_rect(cr, 11, band + 6, w - 22, h - band - 22, 12);
  set_color(cr, pal::white);
  cairo_fill_preserve(cr);
  cairo_set_line_width(cr, 2.5);
  set_color(cr, pal::panel_border, 0.8);
  cairo_stroke(cr);
  // The outline comes after the band and window so that it covers the clipped edge of both.
  box(cr);
  cairo_set_line_width(cr, 5);
  set_color(cr, darken(colour, 0.35));
  cairo_stroke(cr);
  TextStyle st;
  // The label starts from 62 percent of the band height and has the box width less 26 px: 134 px
  // for the 160 px box.
  st.size = fit_text_size(cr, label, band * 0.62, w - 26);
  st.fill = pal::white;
  st.outline = pal::ink;
  st.outline_width = 3;
  draw_text_centered(cr, label, w / 2.0, band / 2.0 + 1, st);
  out.sprite(path, c, note);
}

void next_frames(ContentWriter& out) {
  block_box(
      out, "png/UI/next_frame", "NEXT", 160, 180, 44, pal::pink,
      "box of the next block; window x 11..149, y 50..158 px from the top-left (centre 80, 104)");
  block_box(out, "png/UI/after_frame", "AFTER", 120, 140, 36, pal::lavender,
            "box of the block after it; window x 11..109, y 42..118 px (centre 60, 80)");
}

void timer_digits(ContentWriter& out) {
  constexpr int w = 48, h = 64;
  for (int d = 0; d <= 9; ++d) {
    Canvas c(w, h);
    cairo_t* cr = c.cr();
    const std::string s = std::to_string(d);
    TextStyle st;
    // Sized by "0" whatever the digit, so the ten sprites share one letter size and the number
    // does not jump as it counts.
    st.size = fit_text_size(cr, "0", 64, 38);
    st.fill = pal::white;
    st.outline = pal::ink;
    st.outline_width = 4;
    draw_text_centered(cr, s, w / 2.0, h / 2.0, st);
    // The digit 0 carries the note for the whole set; the others pass an empty one.
    out.sprite("png/Timer/num_" + s, c, d == 0 ? "timer digit (white, dark outline)" : "");
  }
}

// Two circles in one path, wound in opposite directions, so cairo's default winding rule leaves
// the middle unfilled. The new sub-path prevents a line joining the circles. The path is left for
// the caller to fill.
void ring(cairo_t* cr, double cx, double cy, double r_in, double r_out) {
  cairo_new_path(cr);
  cairo_arc(cr, cx, cy, r_out, 0, 2 * kPi);
  cairo_new_sub_path(cr);
  cairo_arc_negative(cr, cx, cy, r_in, 2 * kPi, 0);
  cairo_close_path(cr);
}

void timer_frame(ContentWriter& out) {
  constexpr int s = 180;
  // One pair of radii serves both sprites, so the fill covers the track exactly.
  constexpr double m = s / 2.0, r_in = 58, r_out = 80;
  {
    Canvas c(s, s);
    cairo_t* cr = c.cr();
    path_circle(cr, m, m + 4, 88);
    set_color(cr, pal::shadow, 0.18);
    cairo_fill(cr);
    path_circle(cr, m, m, 86);
    set_color(cr, pal::white);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 4);
    set_color(cr, pal::ink_soft);
    cairo_stroke(cr);
    ring(cr, m, m, r_in, r_out);
    set_color(cr, hex(0xE6E0F0));
    cairo_fill(cr);
    // Two px smaller than the track's inner radius, which leaves a thin white line between the
    // track and the centre disc.
    path_circle(cr, m, m, r_in - 2);
    set_color(cr, pal::cream);
    cairo_fill(cr);
    out.sprite("png/Timer/frame", c,
               "timer dial; ring track between radius 58 and 80 px around the centre; digits "
               "go in the middle");
  }
  {
    Canvas c(s, s);
    cairo_t* cr = c.cr();
    ring(cr, m, m, r_in, r_out);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, s);
    const Rgb a = hex(0x7FD8A8), b = hex(0x5CC4E0);
    cairo_pattern_add_color_stop_rgb(g, 0, a.r, a.g, a.b);
    cairo_pattern_add_color_stop_rgb(g, 1, b.r, b.g, b.b);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    // The context holds its own reference to the pattern, so this drops ours without affecting
    // what was painted.
    cairo_pattern_destroy(g);
    // Thin highlight along the outer rim.
    cairo_new_path(cr);
    // Centred at radius 76 and 3 px wide, the highlight stays inside the ring's outer edge at 80.
    cairo_arc(cr, m, m, r_out - 4, 0, 2 * kPi);
    cairo_set_line_width(cr, 3);
    set_color(cr, pal::white, 0.45);
    cairo_stroke(cr);
    out.sprite("png/Timer/fill", c,
               "time-left ring, same geometry as the frame; reveal it radially (clockwise "
               "from 12 o'clock) by the fraction of time left");
  }
}

void gauge(ContentWriter& out) {
  {
    Canvas c(320, 48);
    cairo_t* cr = c.cr();
    path_rounded_rect(cr, 3, 3, 314, 42, 21);
    set_color(cr, pal::ink, 0.85);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 6);
    set_color(cr, pal::white);
    cairo_stroke(cr);
    // The track is 304x32 at (8, 8), the same size and rounding as the bar sprite below. With the
    // bar's left-centre pivot placed at (8, 24), the two coincide.
    path_rounded_rect(cr, 8, 8, 304, 32, 16);
    set_color(cr, darken(pal::ink, 0.3));
    cairo_fill(cr);
    out.sprite("png/Gauge/bg", c,
               "impact bomb gauge back; the bar's track is x 8..312, y 8..40 px");
  }
  {
    Canvas c(304, 32);
    cairo_t* cr = c.cr();
    path_rounded_rect(cr, 0, 0, 304, 32, 16);
    // The gradient runs along the bar's length, so cropping keeps the colours in place while
    // scaling squeezes them.
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 304, 0);
    const Rgb a = pal::spark, b = pal::flame;
    cairo_pattern_add_color_stop_rgb(g, 0, a.r, a.g, a.b);
    cairo_pattern_add_color_stop_rgb(g, 1, b.r, b.g, b.b);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    path_rounded_rect(cr, 10, 5, 284, 8, 4);
    set_color(cr, pal::white, 0.5);
    cairo_fill(cr);
    out.sprite("png/Gauge/bar", c,
               "gauge fill; pivot on the left edge: put it at (8, 24) px of the back and "
               "crop or scale its width by the fill fraction",
               Pivot{0.0, 0.5});
  }
}

}  // namespace

void draw_hud(ContentWriter& out) {
  next_frames(out);
  timer_digits(out);
  timer_frame(out);
  gauge(out);
}

}  // namespace gen
