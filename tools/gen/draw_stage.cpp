// Stage structures: grassy platforms, a stone pillar, a slope, the ground
// strip and the water band of the fail region.
#include <cmath>
#include <numbers>
#include <vector>

#include "art.h"
#include "canvas.h"
#include "palette.h"
#include "rng.h"

namespace gen {

namespace {

constexpr double kPi = std::numbers::pi;

// Scatters small ellipses over the given rectangle. Position, size and shade are all drawn before
// the copies are made, so a pebble's copies are identical. The seed fixes the pattern.
void pebbles(cairo_t* cr, double x0, double y0, double w, double h, int count, std::uint32_t seed,
             double wrap_width) {
  Rng rng(seed);
  for (int i = 0; i < count; ++i) {
    const double x = x0 + rng.uniform() * w;
    const double y = y0 + rng.uniform() * h;
    const double rx = rng.range(2.5, 5.0), ry = rx * rng.range(0.6, 0.8);
    const bool light = rng.uniform() < 0.35;
    // With a positive wrap width, a pebble is repeated one width to the left and right. On the 720
    // px ground, a pebble at x 718 is also drawn at x -2, so the part cut off at one edge shows up
    // at the other.
    for (double dx : {0.0, -wrap_width, wrap_width}) {
      if (dx != 0.0 && wrap_width <= 0.0) continue;
      path_ellipse(cr, x + dx, y, rx, ry);
      set_color(cr, light ? lighten(pal::soil, 0.5) : darken(pal::soil, 0.25), 0.55);
      cairo_fill(cr);
    }
  }
}

// Grass along the top edge with a scalloped lower rim.
void grass_cap(cairo_t* cr, double w, double depth, double period, double x_offset) {
  cairo_new_path(cr);
  cairo_rectangle(cr, -1, -1, w + 2, depth + 1);
  // The lower halves of these circles form the scallops. A period of 30 gives radius 9, so a cap
  // of depth 18 hangs down to y 27. The loop runs one period past the right edge to include a
  // scallop that is cut by it.
  for (double x = x_offset; x < w + period; x += period) path_circle(cr, x, depth, period * 0.3);
  set_color(cr, pal::grass);
  cairo_fill(cr);
  cairo_rectangle(cr, 0, 0, w, depth * 0.35);
  set_color(cr, pal::white, 0.35);
  cairo_fill(cr);
}

// All the painting happens inside a clip of the rounded outline, so soil, pebbles and grass cannot
// spill past the corners.
void platform(ContentWriter& out, const char* path, int w) {
  constexpr int h = 60;
  Canvas c(w, h);
  cairo_t* cr = c.cr();
  auto shape = [w](cairo_t* k) { path_rounded_rect(k, 0, 0, w, h, 14); };
  cairo_save(cr);
  shape(cr);
  cairo_clip(cr);
  cairo_rectangle(cr, 0, 0, w, h);
  fill_vertical_gradient(cr, 0, h, lighten(pal::soil, 0.1), darken(pal::soil, 0.08));
  cairo_new_path(cr);
  // Count and seed both follow the width: 600 px gives 33 pebbles with seed 607, 300 px gives 16
  // with seed 307, so the two platforms differ.
  pebbles(cr, 8, 26, w - 16, 26, w / 18, 7u + static_cast<std::uint32_t>(w), 0);
  grass_cap(cr, w, 18, 30, 15);
  // The outline has to be laid again because clipping used up the first path. The clip hides the
  // outer half of the 8 px stroke, so 4 px show, all inside the collider box.
  shape(cr);
  cairo_set_line_width(cr, 8);
  set_color(cr, darken(pal::soil, 0.4));
  cairo_stroke(cr);
  cairo_restore(cr);
  out.sprite(path, c, "box collider over the whole sprite; grass on top");
}

void pillar(ContentWriter& out) {
  constexpr int w = 60, h = 300;
  Canvas c(w, h);
  cairo_t* cr = c.cr();
  auto shape = [](cairo_t* k) { path_rounded_rect(k, 0, 0, w, h, 10); };
  paint_body(cr, shape, 0, 0, w, h, {pal::stone, 4.0, 0.35, false});
  cairo_save(cr);
  shape(cr);
  cairo_clip(cr);
  // Staggered bricks.
  set_color(cr, darken(pal::stone, 0.3), 0.5);
  cairo_set_line_width(cr, 2);
  // Nine lines split the 300 px height into ten courses of 30 px.
  for (int row = 1; row < 10; ++row) {
    cairo_move_to(cr, 0, row * 30);
    cairo_line_to(cr, w, row * 30);
  }
  for (int row = 0; row < 10; ++row) {
    // Even rows have one joint at x 30, odd rows have two at x 15 and 45, which shifts the bricks
    // by half their 30 px length. Joints stop 3 px short of the course lines.
    const double x = (row % 2 == 0) ? 30 : 15;
    cairo_move_to(cr, x, row * 30 + 3);
    cairo_line_to(cr, x, row * 30 + 27);
    if (row % 2 == 1) {
      cairo_move_to(cr, x + 30, row * 30 + 3);
      cairo_line_to(cr, x + 30, row * 30 + 27);
    }
  }
  cairo_stroke(cr);
  cairo_restore(cr);
  out.sprite("png/Stage/pillar", c, "box collider over the whole sprite");
}

void slope(ContentWriter& out) {
  constexpr int w = 300, h = 150;
  Canvas c(w, h);
  cairo_t* cr = c.cr();
  // A right angle at the bottom right. The note's units are 100 px each, measured from the
  // sprite's centre with y up: pixel (300, 0) is (1.5, 0.75) and (0, 150) is (-1.5, -0.75). Keep
  // the note in step with these points.
  const std::vector<Point> tri = {{300, 0}, {300, 150}, {0, 150}};
  auto shape = [&](cairo_t* k) { path_rounded_polygon(k, tri, 10); };
  cairo_save(cr);
  shape(cr);
  cairo_clip(cr);
  cairo_rectangle(cr, 0, 0, w, h);
  fill_vertical_gradient(cr, 0, h, lighten(pal::soil, 0.1), darken(pal::soil, 0.08));
  cairo_new_path(cr);
  // Two boxes fitted under the ramp: the surface is at y 75 where x is 150 and at y 120 where x is
  // 60. The grass painted next covers pebbles lying too close to it.
  pebbles(cr, 150, 80, 140, 60, 14, 31, 0);
  pebbles(cr, 60, 120, 90, 25, 5, 37, 0);
  // Grass along the slope: a thick band following the hypotenuse.
  cairo_new_path(cr);
  // The line has the hypotenuse's gradient and runs 10 px past both ends, so its square ends fall
  // outside the sprite. The clip removes the upper half of the band, leaving 18 px of grass and,
  // from the second stroke, 6 px of lighter edge.
  cairo_move_to(cr, -10, 155);
  cairo_line_to(cr, 310, -5);
  cairo_set_line_width(cr, 36);
  set_color(cr, pal::grass);
  cairo_stroke(cr);
  cairo_move_to(cr, -10, 155);
  cairo_line_to(cr, 310, -5);
  cairo_set_line_width(cr, 12);
  set_color(cr, lighten(pal::grass, 0.35));
  cairo_stroke(cr);
  shape(cr);
  cairo_set_line_width(cr, 8);
  set_color(cr, darken(pal::soil, 0.4));
  cairo_stroke(cr);
  cairo_restore(cr);
  out.sprite("png/Stage/slope", c,
             "ramp rising to the right (mirror for the other way); outline (units from pivot, "
             "y up): (1.5, 0.75) (1.5, -0.75) (-1.5, -0.75)");
}

// Has neither outline nor rounded corners, since either would show as a seam between tiles. The
// gradient varies only with height, so it matches at the joins by itself.
void ground(ContentWriter& out) {
  constexpr int w = 720, h = 200;
  Canvas c(w, h);
  cairo_t* cr = c.cr();
  cairo_rectangle(cr, 0, 0, w, h);
  fill_vertical_gradient(cr, 0, h, pal::soil, darken(pal::soil, 0.15));
  cairo_new_path(cr);
  // Passing the strip's width as the wrap width carries pebbles across the tile seam.
  pebbles(cr, 0, 45, w, 145, 70, 101, w);
  // Scallops every 40 px so the strip tiles seamlessly every 720 px.
  grass_cap(cr, w, 28, 40, 20);
  out.sprite("png/Stage/ground", c,
             "walkable surface is the top edge; tiles horizontally every 720 px");
}

void water(ContentWriter& out) {
  // 24 units wide, whole wave periods: wide enough for a landscape screen, and its edge
  // columns (stretched further by the drawing) sit at the waves' middle height.
  constexpr int w = 2400, h = 150;
  constexpr double period = 100.0, base = 16.0, amp = 6.0;
  Canvas c(w, h);
  cairo_t* cr = c.cr();
  // Swings between y 10 and 22: y is 16 at x 0, 22 at x 25 and 10 at x 75. The width holds 24
  // whole periods, so both edges are at y 16.
  auto wave_y = [&](double x) { return base + amp * std::sin(2 * kPi * x / period); };
  auto wave_path = [&](double offset) {
    cairo_new_path(cr);
    // The end point x = w is included, so the line reaches the right edge and the body below it
    // closes with a vertical side.
    for (int x = 0; x <= w; x += 2) {
      const double y = wave_y(x) + offset;
      if (x == 0)
        cairo_move_to(cr, x, y);
      else
        cairo_line_to(cr, x, y);
    }
  };
  wave_path(0);
  cairo_line_to(cr, w, h);
  cairo_line_to(cr, 0, h);
  cairo_close_path(cr);
  fill_vertical_gradient(cr, 0, h, lighten(pal::water, 0.2), darken(pal::water, 0.25), 0.85, 0.95);
  // A second, softer wave line inside the body gives it depth.
  wave_path(22);
  cairo_set_line_width(cr, 3);
  set_color(cr, pal::white, 0.25);
  cairo_stroke(cr);
  // The path is rebuilt because the earlier fill and stroke consumed it. The crest goes on after
  // the body, so it covers the body's upper edge.
  wave_path(0);
  cairo_set_line_width(cr, 5);
  set_color(cr, pal::white, 0.85);
  cairo_stroke(cr);
  // Glints and bubbles repeat every 100 px, so the tiling seam is invisible.
  for (int k = 0; k < w / 100; ++k) {
    const double x = k * 100.0;
    // The glint covers x 16..44 and the bubble at most 66..78 of its 100 px cell, so neither is
    // cut by the strip's ends.
    path_ellipse(cr, x + 30, 58, 14, 3);
    set_color(cr, pal::white, 0.3);
    cairo_fill(cr);
    // Depth steps through 96, 108 and 120 while the radius alternates between 4 and 6, a cycle of
    // six cells. The 24 cells hold it a whole number of times, so the last cell leads back into
    // the first.
    path_circle(cr, x + 72, 96 + (k % 3) * 12, 4 + (k % 2) * 2);
    set_color(cr, pal::white, 0.28);
    cairo_fill(cr);
  }
  out.sprite("png/Stage/water", c,
             "fail region; surface about 0.16 units below the top edge; tiles every 1000 px "
             "(waves repeat every 100 px)");
}

}  // namespace

// The two platforms share one routine and differ only in width; every sprite here gets a canvas of
// its own.
void draw_stage(ContentWriter& out) {
  platform(out, "png/Stage/platform_wide", 600);
  platform(out, "png/Stage/platform_narrow", 300);
  pillar(out);
  slope(out);
  ground(out);
  water(out);
}

}  // namespace gen
