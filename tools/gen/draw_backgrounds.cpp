// Full-screen (720x1280) backgrounds for the title, the stage select and the
// stages, and the grayscale mask that drives the screen wipe.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

#include "art.h"
#include "canvas.h"
#include "palette.h"
#include "rng.h"
#include "scenery.h"

namespace gen {

namespace {

// Both sizes must stay even, since fade_mask halves them as integers and lets each stored pixel
// stand for a 2 x 2 block.
constexpr int kW = 720;
constexpr int kH = 1280;
constexpr double kPi = std::numbers::pi;

// Covers the whole canvas, so it has to come before anything else in a scene. The middle colour
// sits at 0.55 of the height, 704 pixels down.
void sky(cairo_t* cr, Rgb top, Rgb middle, Rgb bottom) {
  cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, kH);
  cairo_pattern_add_color_stop_rgb(g, 0.0, top.r, top.g, top.b);
  cairo_pattern_add_color_stop_rgb(g, 0.55, middle.r, middle.g, middle.b);
  cairo_pattern_add_color_stop_rgb(g, 1.0, bottom.r, bottom.g, bottom.b);
  cairo_set_source(cr, g);
  cairo_paint(cr);
  cairo_pattern_destroy(g);
}

void rays(cairo_t* cr, double cx, double cy, int count, double alpha) {
  for (int i = 0; i < count; ++i) {
    // Each wedge fills half of its step, so rays and gaps are equally wide: with 16 rays the step
    // is 22.5 degrees and the wedge 11.25.
    const double a0 = i * 2 * kPi / count, a1 = a0 + kPi / count;
    cairo_new_path(cr);
    cairo_move_to(cr, cx, cy);
    // The canvas diagonal is about 1469 pixels, so 2000 puts the outer ends of the rays beyond the
    // edges and Cairo clips them.
    cairo_line_to(cr, cx + std::cos(a0) * 2000, cy + std::sin(a0) * 2000);
    cairo_line_to(cr, cx + std::cos(a1) * 2000, cy + std::sin(a1) * 2000);
    cairo_close_path(cr);
    set_color(cr, pal::white, alpha);
    cairo_fill(cr);
  }
}

// The pieces stay clear of the picture's edges: the game stretches a background's edge rows and
// columns over a screen taller or wider than it, and a piece there would run as a streak.
void confetti(cairo_t* cr, int count, std::uint32_t seed, double y_max) {
  const Rgb colours[] = {pal::pink, pal::mint, pal::sky, pal::lavender, pal::butter, pal::peach};
  constexpr double kMargin = 16;  // more than a piece's half length
  Rng rng(seed);
  for (int i = 0; i < count; ++i) {
    const double x = kMargin + rng.uniform() * (kW - 2 * kMargin);
    const double y = kMargin + rng.uniform() * (y_max - kMargin);
    const double a = rng.uniform() * kPi;
    const Rgb col = colours[rng.next_u32() % 6];
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, a);
    if (i % 3 == 0)
      path_circle(cr, 0, 0, rng.range(5, 9));
    else
      path_rounded_rect(cr, -9, -4, 18, 8, 3);
    set_color(cr, col, 0.75);
    cairo_fill(cr);
    cairo_restore(cr);
  }
}

void bg_title(ContentWriter& out) {
  Canvas c(kW, kH, true);
  cairo_t* cr = c.cr();
  sky(cr, hex(0xBDE7FF), hex(0xE3F3FF), hex(0xFFE9F3));
  rays(cr, 360, 380, 16, 0.10);
  confetti(cr, 46, 5, 900);
  // The layers are painted back to front, so each hill call lies over the rays, the confetti and
  // the hills before it.
  paint_hills(cr, kW, 1020, kH, 40, 1.3, 0.1, hex(0xC8EBC0));
  paint_hills(cr, kW, 1110, kH, 30, 1.8, 0.55, hex(0xA9DFA6));
  paint_hills(cr, kW, 1200, kH, 18, 2.5, 0.3, hex(0x93D49A));
  out.sprite("png/BG/title", c, "title screen background");
}

void bg_stage_select(ContentWriter& out) {
  Canvas c(kW, kH, true);
  cairo_t* cr = c.cr();
  sky(cr, hex(0xE4D9FF), hex(0xF1E4FF), hex(0xFFE3EE));
  // Polka dots on a staggered grid.
  for (int row = 0; row < 18; ++row) {
    for (int col = 0; col < 9; ++col) {
      // Odd rows shift by half a column: row 0 starts at x = 20 and 110, row 1 at 65. The row and
      // column counts run past the right and bottom edges, so the pattern has no bare margin
      // there.
      const double x = col * 90 + (row % 2) * 45 + 20, y = row * 80 + 20;
      path_circle(cr, x, y, 12);
      set_color(cr, pal::white, 0.35);
      cairo_fill(cr);
    }
  }
  paint_cloud(cr, 130, 1170, 1.2, 0.9);
  paint_cloud(cr, 560, 1210, 1.0, 0.9);
  out.sprite("png/BG/stage_select", c, "stage select background");
}

void stars(cairo_t* cr, int count, std::uint32_t seed, double y_max) {
  Rng rng(seed);
  for (int i = 0; i < count; ++i) {
    double x = rng.uniform() * kW, y = rng.uniform() * y_max;
    const double r = rng.range(1.5, 3.5);
    // Kept clear of the picture's edges: a wide or tall screen stretches the outermost pixels,
    // and a star there would become a line across it.
    const double clear = (i % 5 == 0 ? r * 2.4 : r) + 2.0;
    x = std::clamp(x, clear, kW - clear);
    y = std::max(y, clear);
    if (i % 5 == 0)
      path_star(cr, x, y, r * 2.4, r * 0.8, 4, 0);
    else
      path_circle(cr, x, y, r);
    set_color(cr, hex(0xFFF6D8), rng.range(0.5, 0.95));
    cairo_fill(cr);
  }
}

void bg_stage_day(ContentWriter& out) {
  Canvas c(kW, kH, true);
  cairo_t* cr = c.cr();
  sky(cr, hex(0x9FD8FF), hex(0xCDEBFF), hex(0xEAF7FF));
  paint_cloud(cr, 150, 220, 1.1, 0.9);
  paint_cloud(cr, 560, 360, 0.8, 0.85);
  paint_cloud(cr, 320, 560, 0.6, 0.7);
  paint_hills(cr, kW, 940, kH, 50, 1.2, 0.2, hex(0xD3EFDA));
  paint_hills(cr, kW, 1040, kH, 35, 1.7, 0.65, hex(0xBFE6C8));
  out.sprite("png/BG/stage_day", c, "stage background, calm daytime");
}

void bg_stage_sunset(ContentWriter& out) {
  Canvas c(kW, kH, true);
  cairo_t* cr = c.cr();
  sky(cr, hex(0xFFB9A8), hex(0xFFDDBF), hex(0xF7D1E6));
  // The wide glow goes down before the solid disc at the same centre, so it shows only as a halo
  // around it.
  paint_soft_ellipse(cr, 480, 820, 230, 230, hex(0xFFF0C2), 0.8);
  path_circle(cr, 480, 820, 95);
  set_color(cr, hex(0xFFE9A8));
  cairo_fill(cr);
  paint_cloud(cr, 170, 300, 1.0, 0.6);
  paint_cloud(cr, 600, 180, 0.7, 0.5);
  paint_hills(cr, kW, 930, kH, 45, 1.4, 0.8, hex(0xEBBFCB));
  paint_hills(cr, kW, 1030, kH, 35, 1.9, 0.2, hex(0xDDAAC3));
  out.sprite("png/BG/stage_sunset", c, "stage background, warm sunset");
}

void bg_stage_night(ContentWriter& out) {
  Canvas c(kW, kH, true);
  cairo_t* cr = c.cr();
  sky(cr, hex(0x4F508F), hex(0x7466A8), hex(0xA58CC4));
  stars(cr, 90, 77, 900);
  // Crescent moon: a disc with a sky-coloured bite taken out.
  cairo_push_group(cr);
  path_circle(cr, 560, 220, 70);
  set_color(cr, hex(0xFFF3C4));
  cairo_fill(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
  path_circle(cr, 595, 195, 62);
  cairo_fill(cr);
  // Popping the group also restores the state saved by the push, so the clear operator does not
  // reach the hills.
  cairo_pop_group_to_source(cr);
  cairo_paint(cr);
  paint_hills(cr, kW, 950, kH, 45, 1.1, 0.4, hex(0x6C62A3));
  paint_hills(cr, kW, 1050, kH, 30, 1.6, 0.0, hex(0x5B5391));
  out.sprite("png/BG/stage_night", c, "stage background, soft night sky");
}

// Closing-iris wipe: the corners are covered first (black), the centre last
// (white), with a gentle six-lobed wobble so the edge looks playful. A smooth
// ramp, so it is stored at half size (each pixel sampled at the centre of the
// 2x2 block it stands for) and scaled up by the game when it loads it.
void fade_mask(ContentWriter& out) {
  constexpr int w = kW / 2, h = kH / 2;
  Canvas c(w, h, true);
  cairo_surface_t* s = c.surface();
  // Cairo must finish its own drawing, here the white clear, before the pixels are written by
  // hand.
  cairo_surface_flush(s);
  unsigned char* data = cairo_image_surface_get_data(s);
  const int stride = cairo_image_surface_get_stride(s);
  std::vector<double> dist(static_cast<std::size_t>(w) * h);
  double dmax = 0.0;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      // Offsets are in full-size pixels from the screen centre. Column 0 stands for pixels 0 and
      // 1, whose shared edge is at 1, giving -359; the last column gives 359, so the mask is
      // symmetric.
      const double dx = 2.0 * x + 1.0 - kW / 2.0, dy = 2.0 * y + 1.0 - kH / 2.0;
      const double a = std::atan2(dy, dx);
      // The sine swings the distance by up to 5% either way, six times per turn.
      const double d = std::hypot(dx, dy) * (1.0 + 0.05 * std::sin(6.0 * a));
      dist[static_cast<std::size_t>(y) * w + x] = d;
      // The largest distance is known only after all pixels are measured, which is why the grey
      // values need a second pass.
      dmax = std::max(dmax, d);
    }
  }
  for (int y = 0; y < h; ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
    for (int x = 0; x < w; ++x) {
      const double t = dist[static_cast<std::size_t>(y) * w + x] / dmax;
      // The farthest pixel has t = 1 and becomes 0; halfway out, 127.5 rounds to 128.
      const auto v = static_cast<std::uint32_t>(std::lround((1.0 - t) * 255.0));
      row[x] = 0xFF000000u | (v << 16) | (v << 8) | v;
    }
  }
  cairo_surface_mark_dirty(s);
  out.sprite_at_half("png/UI/fade_mask", c,
                     "grayscale wipe order: a pixel is covered once progress*255 exceeds its "
                     "brightness; corners (0) first, centre (255) last");
  // Read once into the fade's cover when a fade first draws.
  out.make_when_drawn("png/UI/fade_mask");
}

}  // namespace

void draw_backgrounds(ContentWriter& out) {
  bg_title(out);
  bg_stage_select(out);
  bg_stage_day(out);
  bg_stage_sunset(out);
  bg_stage_night(out);
  fade_mask(out);
}

}  // namespace gen
