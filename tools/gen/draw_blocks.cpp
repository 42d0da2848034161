// Plain blocks (one colour per shape, a calm face and three unbalanced
// faces each) and the fixed lock blocks.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <string>

#include "art.h"
#include "blocks.h"
#include "canvas.h"
#include "faces.h"
#include "palette.h"

namespace gen {

namespace {

// Draws block pictures in pixels, with y down and 100 px to a unit. The table in
// plain_block_shapes drives the faced blocks: draw_blocks takes each entry, makes a fresh canvas
// per face, lets paint_plain_block lay down body, shine and face, and hands the result to the
// writer with a note describing the shape. The two lock blocks have no table entry or face; they
// are laid out by hand from the same body painter plus bolt and paint_padlock, and are written
// last.
constexpr double kPi = std::numbers::pi;

// Five percent of the shorter side, held between 3 and 5 px. The 60 px square gets 3, the 50 px
// planks would get 2.5 and are raised to 3, and a 200 px shape is cut from 10 to 5.
double outline_width(int w, int h) {
  return std::clamp(std::min(w, h) * 0.05, 3.0, 5.0);
}

// Rounds to thousandths first, then %g drops trailing zeros, so 1.5 prints as "1.5" and 3.0 as
// "3".
std::string unit_text(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", std::round(v * 1000.0) / 1000.0);
  return buf;
}

void bolt(cairo_t* cr, double x, double y, double r) {
  path_circle(cr, x, y, r);
  set_color(cr, pal::steel_light);
  cairo_fill_preserve(cr);
  // The floor keeps small bolts readable: radius 6 gives a 1.8 px rim, radius 5 lands exactly on
  // 1.5.
  cairo_set_line_width(cr, std::max(1.5, r * 0.3));
  set_color(cr, pal::steel_dark);
  cairo_stroke(cr);
  cairo_new_path(cr);
  cairo_move_to(cr, x - r * 0.55, y + r * 0.55);
  cairo_line_to(cr, x + r * 0.55, y - r * 0.55);
  cairo_set_line_width(cr, std::max(1.5, r * 0.3));
  cairo_stroke(cr);
}

void lock_square(ContentWriter& out) {
  Canvas c(100, 100);
  cairo_t* cr = c.cr();
  auto path = [](cairo_t* k) { path_rounded_rect(k, 0, 0, 100, 100, 12); };
  paint_body(cr, path, 0, 0, 100, 100, {pal::steel, 5.0, 0.35, false});
  path_rounded_rect(cr, 13, 13, 74, 74, 8);
  cairo_set_line_width(cr, 2.0);
  set_color(cr, pal::steel_dark, 0.55);
  cairo_stroke(cr);
  // The bolts sit on the corners of the inset frame, which runs from 13 to 87, so they must come
  // after it to cover its bends.
  for (double x : {15.0, 85.0}) {
    for (double y : {15.0, 85.0}) bolt(cr, x, y, 6.0);
  }
  paint_padlock(cr, 50, 52, 1.0);
  out.sprite("png/Blocks/lock_square", c, "fixed block, 1x1 units, bolts and padlock");
}

void lock_plank(ContentWriter& out) {
  Canvas c(300, 50);
  cairo_t* cr = c.cr();
  auto path = [](cairo_t* k) { path_rounded_rect(k, 0, 0, 300, 50, 10); };
  paint_body(cr, path, 0, 0, 300, 50, {pal::steel, 4.0, 0.35, false});
  // Hazard-free steel: a groove along the middle and a row of rivets.
  for (double x0 : {10.0, 170.0}) {
    path_rounded_rect(cr, x0, 11, 120, 28, 6);
    cairo_set_line_width(cr, 2.0);
    set_color(cr, pal::steel_dark, 0.5);
    cairo_stroke(cr);
  }
  // Three rivets per groove, the outer ones 12 px from its ends.
  for (double x : {22.0, 70.0, 118.0, 182.0, 230.0, 278.0}) bolt(cr, x, 25, 5.0);
  // At scale 0.78 the padlock is about 36 px tall and 28 px wide, so it fits both the 50 px height
  // and the gap between the grooves.
  paint_padlock(cr, 150, 26, 0.78);
  out.sprite("png/Blocks/lock_plank", c, "fixed block, 3x0.5 units, bolts and padlock");
}

}  // namespace

// Built on the first call and kept for the whole run, so callers may hold the reference. Outlines
// are pixel vertices from the top-left corner, listed clockwise on screen; Rect and Circle leave
// theirs empty because their path comes from the size. The name becomes part of the sprite path.
const std::vector<BlockShape>& plain_block_shapes() {
  using K = BlockShape::Kind;
  static const std::vector<BlockShape> shapes = {
      {"square", 100, 100, K::Rect, {}, 14, {50, 53}, 66, pal::pink},
      {"plank", 300, 50, K::Rect, {}, 12, {150, 26}, 46, pal::mint},
      {"long_plank", 400, 50, K::Rect, {}, 12, {200, 26}, 46, pal::sky},
      // L: a 1-unit-wide upright arm on the left and a 2-unit foot.
      {"lshape",
       200,
       200,
       K::Polygon,
       {{0, 0}, {100, 0}, {100, 100}, {200, 100}, {200, 200}, {0, 200}},
       14,
       {50, 153},
       68,
       pal::lavender},
      // T: a 3-unit bar on top of a 1-unit stem.
      {"tshape",
       300,
       200,
       K::Polygon,
       {{0, 0}, {300, 0}, {300, 100}, {200, 100}, {200, 200}, {100, 200}, {100, 100}, {0, 100}},
       14,
       {150, 70},
       80,
       pal::peach},
      // Triangle: 1.5 units wide at the base, 1 unit tall, apex centred.
      {"triangle",
       150,
       100,
       K::Polygon,
       {{75, 0}, {150, 100}, {0, 100}},
       12,
       {75, 70},
       50,
       pal::butter},
      {"circle", 100, 100, K::Circle, {}, 0, {50, 53}, 64, pal::coral},
      {"small_square", 60, 60, K::Rect, {}, 10, {30, 32}, 40, pal::lime},
  };
  return shapes;
}

// Moves the origin to the centre of the bounding box and flips y. For the triangle, (75, 0) in a
// 150x100 box becomes (0, 0.5) and (150, 100) becomes (0.75, -0.5). An empty outline gives an
// empty string.
std::string outline_in_units(const BlockShape& shape) {
  std::string s;
  for (const Point& p : shape.outline) {
    const double ux = (p.x - shape.width / 2.0) / kPixelsPerUnit;
    const double uy = (shape.height / 2.0 - p.y) / kPixelsPerUnit;
    char buf[64];
    std::snprintf(buf, sizeof buf, "%s(%s, %s)", s.empty() ? "" : " ", unit_text(ux).c_str(),
                  unit_text(uy).c_str());
    s += buf;
  }
  return s;
}

// Drawn around its own origin, reaching about 23 px above and below it at scale 1. Line widths are
// set under the same scaling, so outlines shrink along with the shape.
void paint_padlock(cairo_t* cr, double cx, double cy, double scale) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, scale, scale);
  // Shackle.
  cairo_new_path(cr);
  cairo_move_to(cr, -10, -2);
  cairo_line_to(cr, -10, -10);
  // With y down, going from pi to 2 pi passes over the top, which joins the two legs into one
  // arch.
  cairo_arc(cr, 0, -10, 10, kPi, 2 * kPi);
  cairo_line_to(cr, 10, -2);
  cairo_set_line_width(cr, 6.5);
  set_color(cr, pal::steel_dark);
  cairo_stroke(cr);
  // Body.
  path_rounded_rect(cr, -17, -4, 34, 26, 6);
  set_color(cr, pal::brass);
  cairo_fill_preserve(cr);
  cairo_set_line_width(cr, 2.5);
  set_color(cr, darken(pal::brass, 0.4));
  cairo_stroke(cr);
  path_rounded_rect(cr, -13, -1, 26, 5, 2.5);
  set_color(cr, pal::white, 0.45);
  cairo_fill(cr);
  // Keyhole.
  path_circle(cr, 0, 7, 3.6);
  set_color(cr, pal::ink);
  cairo_fill(cr);
  cairo_new_path(cr);
  cairo_move_to(cr, -2.2, 8);
  cairo_line_to(cr, 2.2, 8);
  cairo_line_to(cr, 3, 16);
  cairo_line_to(cr, -3, 16);
  cairo_close_path(cr);
  cairo_fill(cr);
  cairo_restore(cr);
}

void paint_plain_block(cairo_t* cr, const BlockShape& s, Face face) {
  const double w = s.width, h = s.height;
  PathFn path;
  // The lambdas capture locals and the shape by reference, so the path must not be kept beyond
  // this call.
  switch (s.kind) {
    case BlockShape::Kind::Rect:
      path = [&](cairo_t* k) { path_rounded_rect(k, 0, 0, w, h, s.corner); };
      break;
    case BlockShape::Kind::Circle:
      path = [&](cairo_t* k) { path_circle(k, w / 2, h / 2, std::min(w, h) / 2); };
      break;
    case BlockShape::Kind::Polygon:
      path = [&](cairo_t* k) { path_rounded_polygon(k, s.outline, s.corner); };
      break;
  }
  const bool rect = s.kind == BlockShape::Kind::Rect;
  paint_body(cr, path, 0, 0, w, h, {s.colour, outline_width(s.width, s.height), 0.32, rect});

  // Shapes without a flat top-left corner get their own shine.
  if (s.kind == BlockShape::Kind::Circle) {
    cairo_new_path(cr);
    // From 198 to 252 degrees, which is the upper left with y down.
    cairo_arc(cr, w / 2, h / 2, w * 0.34, 1.1 * kPi, 1.4 * kPi);
    cairo_set_line_width(cr, w * 0.07);
    set_color(cr, pal::white, 0.6);
    cairo_stroke(cr);
  } else if (s.name == "triangle") {
    cairo_new_path(cr);
    // Runs roughly along the left edge, 12 to 14 px inside it.
    cairo_move_to(cr, w * 0.5 - 9, 28);
    cairo_line_to(cr, w * 0.5 - 24, 50);
    cairo_set_line_width(cr, 6);
    set_color(cr, pal::white, 0.55);
    cairo_stroke(cr);
  }
  draw_face(cr, s.face.x, s.face.y, s.face_size, face);
}

void draw_blocks(ContentWriter& out) {
  static const struct {
    const char* suffix;
    Face face;
    const char* what;
  } faces[] = {
      {"calm", Face::Calm, "calm face"},
      {"unbalanced_0", Face::Worried, "unbalanced: worried"},
      {"unbalanced_1", Face::Dizzy, "unbalanced: dizzy"},
      {"unbalanced_2", Face::Panic, "unbalanced: panic"},
  };
  for (const BlockShape& s : plain_block_shapes()) {
    const std::string units = unit_text(s.width / 100.0) + "x" + unit_text(s.height / 100.0);
    std::string shape_note = units + " units";
    if (s.kind == BlockShape::Kind::Circle) {
      shape_note = "circle, diameter " + unit_text(s.width / 100.0) + " unit";
    }
    if (s.kind == BlockShape::Kind::Polygon) {
      shape_note += "; outline (units from pivot, y up): " + outline_in_units(s);
    }
    for (const auto& f : faces) {
      Canvas c(s.width, s.height);
      paint_plain_block(c.cr(), s, f.face);
      // The geometry goes into the calm sprite's note alone; the unbalanced ones refer back to it.
      const bool calm = f.face == Face::Calm;
      out.sprite("png/Blocks/" + s.name + "_" + f.suffix, c,
                 std::string(f.what) + "; " + (calm ? shape_note : "same shape as _calm"));
    }
  }
  lock_square(out);
  lock_plank(out);
}

}  // namespace gen
