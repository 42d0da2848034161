// Items that do something: the balloon, the impact bomb, the timer bomb and
// the parts of the extending block.
#include <cmath>
#include <numbers>

#include "art.h"
#include "canvas.h"
#include "faces.h"
#include "palette.h"
#include "rng.h"

namespace gen {

namespace {

// Paints the balloon, the two bombs with their shadows, glow and explosions, and the separate
// pieces of the extending block. The bombs are built from shared parts: bomb_body for the round
// body, burst for the explosions, and shadow for the ground blot, with colours and details
// supplied by the caller. Layers are painted from back to front, so strings, fuses and bells go
// down before the body that hides their ends. Pivots follow the round part where a sprite has
// extras hanging from it, and the notes record the collider sizes that belong to them.
constexpr double kPi = std::numbers::pi;

void balloon(ContentWriter& out) {
  constexpr int w = 100, h = 180;
  constexpr double cx = 50, cy = 50;
  Canvas c(w, h);
  cairo_t* cr = c.cr();
  // String first so the knot covers its top.
  cairo_new_path(cr);
  // Starts at y 102, inside the knot that spans 95 to 106, so the knot hides the string's end.
  cairo_move_to(cr, 50, 102);
  cairo_curve_to(cr, 38, 124, 62, 150, 50, 177);
  cairo_set_line_width(cr, 2.5);
  set_color(cr, pal::ink_soft);
  cairo_stroke(cr);
  cairo_new_path(cr);
  // The knot's tip at 95 lies above the balloon's bottom edge at 97, so the body painted next
  // covers it and the two look joined.
  cairo_move_to(cr, 50, 95);
  cairo_line_to(cr, 57, 106);
  cairo_line_to(cr, 43, 106);
  cairo_close_path(cr);
  set_color(cr, darken(pal::balloon, 0.15));
  cairo_fill(cr);

  auto body = [](cairo_t* k) { path_ellipse(k, cx, cy, 45, 47); };
  // The box 5, 3, 90, 94 is the ellipse's own bounds: 50 less 45, 50 less 47, and twice the radii.
  // Change them together.
  paint_body(cr, body, 5, 3, 90, 94, {pal::balloon, 4.0, 0.3, false});
  // The tilt belongs to the highlight alone; the restore brings back upright axes for the face.
  cairo_save(cr);
  cairo_translate(cr, 31, 30);
  cairo_rotate(cr, 0.5);
  path_ellipse(cr, 0, 0, 8, 15);
  set_color(cr, pal::white, 0.6);
  cairo_fill(cr);
  cairo_restore(cr);
  draw_face(cr, 50, 56, 48, Face::Sleepy);
  out.sprite("png/Items/balloon", c,
             "pivot at the centre of the round part; collider circle radius 0.45 units at the "
             "pivot; the string hangs 0.8 units below it",
             pivot_from_pixels(cx, cy, w, h));
}

// Round bomb body with a highlight; the fuse cap and eyes are added by the caller.
void bomb_body(cairo_t* cr, double cx, double cy, double r, Rgb colour) {
  auto body = [=](cairo_t* k) { path_circle(k, cx, cy, r); };
  paint_body(cr, body, cx - r, cy - r, 2 * r, 2 * r, {colour, 4.0, 0.35, false});
  cairo_new_path(cr);
  // The arc covers the upper left, at 72 percent of the radius. For the 40 px bombs that is 28.8
  // px out and 5.6 px thick.
  cairo_arc(cr, cx, cy, r * 0.72, 1.08 * kPi, 1.38 * kPi);
  cairo_set_line_width(cr, r * 0.14);
  set_color(cr, pal::white, 0.5);
  cairo_stroke(cr);
}

void bomb_eyes(cairo_t* cr, double cx, double cy, double s) {
  for (double sx : {-1.0, 1.0}) {
    path_ellipse(cr, cx + sx * 11 * s, cy, 7 * s, 9 * s);
    set_color(cr, pal::white);
    cairo_fill(cr);
    // Both pupils shift the same way, right and down, so the eyes look in one direction. At 1.5 +
    // 4 = 5.5 they stay within the 7 px half-width of the white.
    path_circle(cr, cx + sx * 11 * s + 1.5 * s, cy + 1.5 * s, 4 * s);
    set_color(cr, pal::ink);
    cairo_fill(cr);
  }
}

// Three layers from large to small: a yellowish star, a smaller flame star and a white dot, each
// painted over the one before.
void spark(cairo_t* cr, double x, double y, double r) {
  path_star(cr, x, y, r, r * 0.45, 8, 0.2);
  set_color(cr, pal::spark);
  cairo_fill(cr);
  path_star(cr, x, y, r * 0.6, r * 0.3, 6, 0.0);
  set_color(cr, pal::flame);
  cairo_fill(cr);
  path_circle(cr, x, y, r * 0.22);
  set_color(cr, pal::white);
  cairo_fill(cr);
}

void impact_bomb(ContentWriter& out) {
  constexpr int w = 100, h = 100;
  constexpr double cx = 50, cy = 56, r = 40;
  Canvas c(w, h);
  cairo_t* cr = c.cr();
  // Fuse: a short curl from the cap towards the top-right corner.
  cairo_new_path(cr);
  // The fuse starts under the place where the cap goes, so the cap hides its lower end.
  cairo_move_to(cr, 74, 20);
  cairo_curve_to(cr, 78, 10, 86, 16, 88, 9);
  cairo_set_line_width(cr, 4);
  set_color(cr, pal::fuse);
  cairo_stroke(cr);
  bomb_body(cr, cx, cy, r, pal::bomb);
  cairo_save(cr);
  // The cap sits close to the body's rim, about 38 px from the centre, and is turned by roughly 37
  // degrees to point outward along the fuse.
  cairo_translate(cr, 71, 24);
  cairo_rotate(cr, 0.65);
  path_rounded_rect(cr, -9, -6, 18, 12, 3);
  set_color(cr, pal::steel);
  cairo_fill_preserve(cr);
  cairo_set_line_width(cr, 2);
  set_color(cr, pal::steel_dark);
  cairo_stroke(cr);
  cairo_restore(cr);
  // With radius 8.5 at (89, 9) the tips reach at most x 97.5 and y 0.5, just inside the sprite. A
  // bigger spark would be cut off.
  spark(cr, 89, 9, 8.5);
  bomb_eyes(cr, cx, cy + 4, 1.0);
  out.sprite("png/Items/impact_bomb", c,
             "pivot at the bomb's centre; collider circle radius 0.4 units at the pivot",
             pivot_from_pixels(cx, cy, w, h));
}

void shadow(ContentWriter& out, const char* path, Rgb tint) {
  Canvas c(100, 30);
  // The ellipse leaves 2 px at the sides and 1 px above and below, so its soft edge is not
  // cropped.
  paint_soft_ellipse(c.cr(), 50, 15, 48, 14, tint, 0.4);
  out.sprite(path, c, "soft ground shadow, drawn under the bomb and scaled freely");
}

// Cartoon burst: a jagged outer star, a brighter inner star, a pale core and
// flying bits. radius is the outer star's radius in pixels.
void burst(cairo_t* cr, double cx, double cy, double radius, Rgb outer, Rgb inner, Rgb core,
           std::uint32_t seed) {
  // The generator starts from the caller's seed, so a picture comes out the same on every run.
  // Each bit takes three numbers in order: angle, distance, size. An extra draw in between would
  // move all the bits after it.
  Rng rng(seed);
  for (int i = 0; i < 10; ++i) {
    const double a = rng.uniform() * 2 * kPi;
    // At most 0.92 + 0.07 = 0.99 of the radius is reached, so the bits stay inside a canvas twice
    // the radius wide.
    const double d = radius * rng.range(0.78, 0.92);
    const double rr = radius * rng.range(0.04, 0.07);
    path_circle(cr, cx + std::cos(a) * d, cy + std::sin(a) * d, rr);
    set_color(cr, i % 2 ? inner : outer);
    cairo_fill(cr);
  }
  // The points reach 0.8 of the radius, 120 px for a radius of 150. Painted after the bits, the
  // star hides their inner parts and leaves them looking thrown outward.
  path_star(cr, cx, cy, radius * 0.8, radius * 0.56, 12, 0.1);
  set_color(cr, outer);
  cairo_fill_preserve(cr);
  cairo_set_line_width(cr, radius * 0.025);
  set_color(cr, darken(outer, 0.2));
  cairo_stroke(cr);
  path_star(cr, cx, cy, radius * 0.6, radius * 0.42, 10, 0.35);
  set_color(cr, inner);
  cairo_fill(cr);
  path_circle(cr, cx, cy, radius * 0.3);
  set_color(cr, core);
  cairo_fill(cr);
  // Little puffs in the core make it read as smoke rather than a flat disc.
  for (int i = 0; i < 5; ++i) {
    // Five puffs 72 degrees apart. They reach 0.22 + 0.12 = 0.34 of the radius, slightly past the
    // core at 0.3, which gives it a bumpy edge.
    const double a = i * 2 * kPi / 5 + 0.3;
    path_circle(cr, cx + std::cos(a) * radius * 0.22, cy + std::sin(a) * radius * 0.22,
                radius * 0.12);
    set_color(cr, pal::white, 0.7);
    cairo_fill(cr);
  }
}

void impact_explosion(ContentWriter& out) {
  Canvas c(300, 300);
  // Radius 150 uses the full 300 px canvas; the explosions differ by colours, size and seed.
  burst(c.cr(), 150, 150, 150, pal::flame, pal::spark, hex(0xFFF6D5), 11);
  out.sprite("png/Items/impact_bomb_explosion", c, "burst, 3 units across; scale up over time");
}

void timer_bomb(ContentWriter& out) {
  constexpr int w = 100, h = 100;
  constexpr double cx = 50, cy = 56, r = 40;
  Canvas c(w, h);
  cairo_t* cr = c.cr();
  // Alarm-clock bells behind the body, with a little hammer between them.
  for (double a : {-2.3, -0.84}) {
    // The 40 equals the body radius, so the bells are centred on the rim and the body hides their
    // inner halves. It has to follow if r changes.
    const double bx = cx + std::cos(a) * 40, by = cy + std::sin(a) * 40;
    cairo_new_path(cr);
    path_circle(cr, bx, by, 12);
    set_color(cr, pal::gold);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 3);
    set_color(cr, darken(pal::gold, 0.4));
    cairo_stroke(cr);
  }
  // The body's top is at y 16, so it covers the lowest 4 px of the hammer.
  path_rounded_rect(cr, 46, 8, 8, 12, 3);
  set_color(cr, pal::steel_dark);
  cairo_fill(cr);
  bomb_body(cr, cx, cy, r, pal::timer_bomb);
  // Clock dial.
  path_circle(cr, cx, cy + 2, 25);
  set_color(cr, pal::cream);
  cairo_fill_preserve(cr);
  cairo_set_line_width(cr, 3);
  set_color(cr, darken(pal::timer_bomb, 0.3));
  cairo_stroke(cr);
  for (int i = 0; i < 12; ++i) {
    const double a = i * kPi / 6;
    // Every third tick is a longer and thicker one, from 16 to 21 px, marking 12, 3, 6 and 9
    // o'clock.
    const double r0 = (i % 3 == 0) ? 16 : 19, r1 = 21;
    cairo_new_path(cr);
    cairo_move_to(cr, cx + std::cos(a) * r0, cy + 2 + std::sin(a) * r0);
    cairo_line_to(cr, cx + std::cos(a) * r1, cy + 2 + std::sin(a) * r1);
    cairo_set_line_width(cr, i % 3 == 0 ? 3 : 1.5);
    set_color(cr, pal::ink_soft);
    cairo_stroke(cr);
  }
  cairo_new_path(cr);
  // Both hands go into one stroke, the long one straight up and the short one to the lower right.
  // The hub is painted after them to cover the joint.
  cairo_move_to(cr, cx, cy + 2);
  cairo_line_to(cr, cx, cy + 2 - 14);
  cairo_move_to(cr, cx, cy + 2);
  cairo_line_to(cr, cx + 10, cy + 2 + 4);
  cairo_set_line_width(cr, 3.5);
  set_color(cr, pal::ink);
  cairo_stroke(cr);
  path_circle(cr, cx, cy + 2, 3);
  set_color(cr, pal::cheek);
  cairo_fill(cr);
  out.sprite("png/Items/timer_bomb", c,
             "pivot at the bomb's centre; collider circle radius 0.4 units at the pivot",
             pivot_from_pixels(cx, cy, w, h));
}

void timer_glow(ContentWriter& out) {
  constexpr double s = 200, m = s / 2;
  Canvas c(200, 200);
  cairo_t* cr = c.cr();
  // Soft rays.
  for (int i = 0; i < 8; ++i) {
    // Rays 45 degrees apart, turned by half a step so that none points straight up or sideways.
    const double a = i * kPi / 4 + kPi / 8;
    cairo_new_path(cr);
    cairo_move_to(cr, m, m);
    cairo_line_to(cr, m + std::cos(a - 0.12) * 96, m + std::sin(a - 0.12) * 96);
    cairo_line_to(cr, m + std::cos(a + 0.12) * 96, m + std::sin(a + 0.12) * 96);
    cairo_close_path(cr);
    // The gradient ends at the same 96 px as the rays and reaches zero opacity there, so they fade
    // out without a visible tip.
    cairo_pattern_t* g = cairo_pattern_create_radial(m, m, 0, m, m, 96);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 0.95, 0.7, 0.6);
    cairo_pattern_add_color_stop_rgba(g, 1, 1, 0.95, 0.7, 0.0);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
  }
  // The glow is painted over the inner ends of the rays. Its last stop is transparent at the
  // circle's own radius of 80, which avoids a hard rim.
  cairo_pattern_t* g = cairo_pattern_create_radial(m, m, 0, m, m, 80);
  cairo_pattern_add_color_stop_rgba(g, 0.0, 1, 1, 0.92, 0.95);
  cairo_pattern_add_color_stop_rgba(g, 0.35, 1, 0.88, 0.55, 0.6);
  cairo_pattern_add_color_stop_rgba(g, 1.0, 1, 0.7, 0.85, 0.0);
  cairo_set_source(cr, g);
  path_circle(cr, m, m, 80);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
  out.sprite("png/Items/timer_bomb_glow", c,
             "pulsing glow drawn behind the timer bomb while it counts down");
}

void timer_explosion(ContentWriter& out) {
  Canvas c(400, 400);
  cairo_t* cr = c.cr();
  // A pale shock ring behind the burst sets it apart from the impact bomb's.
  path_circle(cr, 200, 200, 188);
  cairo_set_line_width(cr, 10);
  set_color(cr, hex(0xFFC2E2), 0.8);
  cairo_stroke(cr);
  burst(cr, 200, 200, 180, hex(0xFF8FC7), hex(0xFFD1EA), hex(0xFFFFFF), 23);
  // Six sparkles 60 degrees apart at 120 px, between the outer star's notches at about 101 and its
  // points at 144, so they break up its edge.
  for (int i = 0; i < 6; ++i) {
    const double a = i * kPi / 3 + 0.5;
    path_star(cr, 200 + std::cos(a) * 120, 200 + std::sin(a) * 120, 14, 5, 4, 0);
    set_color(cr, pal::white, 0.9);
    cairo_fill(cr);
  }
  out.sprite("png/Items/timer_bomb_explosion", c, "burst, 4 units across; scale up over time");
}

// Writes four sprites, each on a canvas in its own scope. The pieces are separate so that segments
// can be stacked and the screw turned on its own.
void extend_parts(ContentWriter& out) {
  {
    // Base: the block the part grows out of, with a slot on top.
    Canvas c(100, 100);
    cairo_t* cr = c.cr();
    auto path = [](cairo_t* k) { path_rounded_rect(k, 0, 0, 100, 100, 14); };
    paint_body(cr, path, 0, 0, 100, 100, {pal::machine, 5.0, 0.35, false});
    path_rounded_rect(cr, 15, 7, 70, 11, 5);
    set_color(cr, pal::ink, 0.75);
    cairo_fill(cr);
    // Up arrow emblem.
    cairo_new_path(cr);
    cairo_move_to(cr, 50, 30);
    cairo_line_to(cr, 68, 50);
    cairo_line_to(cr, 57, 50);
    cairo_line_to(cr, 57, 66);
    cairo_line_to(cr, 43, 66);
    cairo_line_to(cr, 43, 50);
    cairo_line_to(cr, 32, 50);
    cairo_close_path(cr);
    set_color(cr, pal::white, 0.85);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 2.5);
    set_color(cr, darken(pal::machine, 0.35));
    cairo_stroke(cr);
    for (double x : {14.0, 86.0}) {
      path_circle(cr, x, 86, 5);
      set_color(cr, pal::steel_light);
      cairo_fill_preserve(cr);
      cairo_set_line_width(cr, 1.5);
      set_color(cr, pal::steel_dark);
      cairo_stroke(cr);
    }
    out.sprite("png/Extend/base", c, "1x1 units; segments come out of the slot at the top centre");
  }
  {
    // Body segment: one ridged section of the rod, stacked as it grows.
    Canvas c(80, 25);
    cairo_t* cr = c.cr();
    auto path = [](cairo_t* k) { path_rounded_rect(k, 0, 0, 80, 25, 6); };
    paint_body(cr, path, 0, 0, 80, 25, {pal::steel, 3.0, 0.35, false});
    // The ridges stop 6 px from the top and bottom, so they stay clear of the segment's outline
    // when segments are stacked.
    for (double x : {20.0, 40.0, 60.0}) {
      cairo_new_path(cr);
      cairo_move_to(cr, x, 6);
      cairo_line_to(cr, x, 19);
      cairo_set_line_width(cr, 2);
      set_color(cr, pal::steel_dark, 0.6);
      cairo_stroke(cr);
    }
    out.sprite("png/Extend/negi", c, "0.8x0.25 units; one body segment, stack vertically");
  }
  {
    // Head: the plate that pushes whatever sits on it.
    Canvas c(100, 40);
    cairo_t* cr = c.cr();
    auto path = [](cairo_t* k) { path_rounded_rect(k, 0, 0, 100, 40, 10); };
    paint_body(cr, path, 0, 0, 100, 40, {darken(pal::machine, 0.08), 4.0, 0.35, true});
    // Three upward chevrons, each 14 px wide and 20 px apart, show the direction of the push.
    for (double x : {30.0, 50.0, 70.0}) {
      cairo_new_path(cr);
      cairo_move_to(cr, x - 7, 27);
      cairo_line_to(cr, x, 19);
      cairo_line_to(cr, x + 7, 27);
      cairo_set_line_width(cr, 3.5);
      set_color(cr, pal::white, 0.9);
      cairo_stroke(cr);
    }
    out.sprite("png/Extend/head", c, "1x0.4 units; top plate of the extending block");
  }
  {
    // Screw handle: a knurled knob with a cross slot, spun while extending.
    Canvas c(60, 60);
    cairo_t* cr = c.cr();
    cairo_new_path(cr);
    for (int i = 0; i < 24; ++i) {
      const double a = i * kPi / 12;
      // Alternating radii over 24 points, 15 degrees apart, make twelve shallow teeth.
      const double rr = (i % 2 == 0) ? 29 : 25.5;
      const double x = 30 + std::cos(a) * rr, y = 30 + std::sin(a) * rr;
      if (i == 0)
        cairo_move_to(cr, x, y);
      else
        cairo_line_to(cr, x, y);
    }
    cairo_close_path(cr);
    set_color(cr, pal::steel_dark);
    cairo_fill(cr);
    // The knob's radius of 23 is below the rim's smallest, 25.5, so a dark toothed ring stays
    // visible all round it.
    auto knob = [](cairo_t* k) { path_circle(k, 30, 30, 23); };
    paint_body(cr, knob, 7, 7, 46, 46, {pal::steel_light, 3.0, 0.4, false});
    cairo_new_path(cr);
    cairo_move_to(cr, 30, 15);
    cairo_line_to(cr, 30, 45);
    cairo_move_to(cr, 15, 30);
    cairo_line_to(cr, 45, 30);
    cairo_set_line_width(cr, 6);
    set_color(cr, pal::ink_soft);
    cairo_stroke(cr);
    out.sprite("png/Extend/screw", c, "0.6 units across; rotate about the centre while extending");
  }
}

}  // namespace

// Has to run before draw_bombs_and_extend, which reads the written base, head and screw sprites
// back to compose the closed extending block.
void draw_items(ContentWriter& out) {
  balloon(out);
  impact_bomb(out);
  shadow(out, "png/Items/impact_bomb_shadow", pal::shadow);
  impact_explosion(out);
  timer_bomb(out);
  shadow(out, "png/Items/timer_bomb_shadow", darken(pal::timer_bomb, 0.5));
  timer_glow(out);
  timer_explosion(out);
  extend_parts(out);
}

}  // namespace gen
