/*
 * Paints a cartoon face with cairo from simple filled and stroked paths. draw_face moves and
 * scales the canvas so that the part functions can work in fixed unit coordinates, then runs the
 * one function that matches the requested face. Parts are painted back to front and share only the
 * cairo context. A plain fill or stroke uses up its current path, so a shape that needs both goes
 * through cairo_fill_preserve first.
 */
#include "faces.h"

#include <cmath>
#include <numbers>

#include "canvas.h"
#include "palette.h"

namespace gen {

namespace {

constexpr double kPi = std::numbers::pi;

// All face parts are drawn in a unit box: x in [-0.5, 0.5], y grows down.

void cheeks(cairo_t* cr) {
  for (double sx : {-1.0, 1.0}) {
    path_ellipse(cr, sx * 0.40, 0.10, 0.09, 0.055);
    set_color(cr, pal::cheek, 0.45);
    cairo_fill(cr);
  }
}

void dot_eyes(cairo_t* cr, double y, double rx, double ry) {
  for (double sx : {-1.0, 1.0}) {
    path_ellipse(cr, sx * 0.25, y, rx, ry);
    set_color(cr, pal::ink);
    cairo_fill(cr);
    // The offset is not multiplied by sx, so both highlights sit up and to the right, as if lit
    // from one side.
    path_circle(cr, sx * 0.25 + rx * 0.35, y - ry * 0.4, rx * 0.38);
    set_color(cr, pal::white, 0.95);
    cairo_fill(cr);
  }
}

void stroke_ink(cairo_t* cr, double width) {
  cairo_set_line_width(cr, width);
  set_color(cr, pal::ink);
  cairo_stroke(cr);
}

void sweat_drop(cairo_t* cr, double x, double y, double s) {
  cairo_new_path(cr);
  cairo_move_to(cr, x, y - s);
  cairo_curve_to(cr, x + s * 0.5, y - s * 0.2, x + s * 0.6, y + s * 0.55, x, y + s * 0.55);
  // Mirrors the first curve back up to the tip. The drop reaches s above y and 0.55 s below it, so
  // s = 0.1 gives a height of 0.155.
  cairo_curve_to(cr, x - s * 0.6, y + s * 0.55, x - s * 0.5, y - s * 0.2, x, y - s);
  cairo_close_path(cr);
  set_color(cr, pal::sweat);
  cairo_fill_preserve(cr);
  cairo_set_line_width(cr, s * 0.18);
  set_color(cr, pal::white, 0.9);
  cairo_stroke(cr);
}

void spiral(cairo_t* cr, double cx, double cy, double r) {
  cairo_new_path(cr);
  const int steps = 60;
  const double turns = 2.2;
  for (int i = 0; i <= steps; ++i) {
    const double t = static_cast<double>(i) / steps;
    // Angle and radius both grow with t. With r = 0.12 the windings are about 0.055 apart, wider
    // than the 0.035 pen, so they stay separate.
    const double a = t * turns * 2 * kPi;
    const double rr = r * t;
    const double x = cx + std::cos(a) * rr, y = cy + std::sin(a) * rr;
    if (i == 0)
      cairo_move_to(cr, x, y);
    else
      cairo_line_to(cr, x, y);
  }
  stroke_ink(cr, 0.035);
}

void wobbly_line(cairo_t* cr, double x0, double x1, double y, double amp, double periods,
                 double width) {
  cairo_new_path(cr);
  const int steps = 40;
  for (int i = 0; i <= steps; ++i) {
    const double t = static_cast<double>(i) / steps;
    const double x = x0 + (x1 - x0) * t;
    // A whole or half number of periods brings the line back to y at x1.
    const double yy = y + std::sin(t * periods * 2 * kPi) * amp;
    if (i == 0)
      cairo_move_to(cr, x, yy);
    else
      cairo_line_to(cr, x, yy);
  }
  stroke_ink(cr, width);
}

void calm(cairo_t* cr) {
  cheeks(cr);
  dot_eyes(cr, -0.06, 0.065, 0.09);
  cairo_new_path(cr);
  // With y growing down, angles between 0 and pi lie below the centre, so this arc is a smile.
  cairo_arc(cr, 0, 0.02, 0.10, 0.22 * kPi, 0.78 * kPi);
  stroke_ink(cr, 0.05);
}

void worried(cairo_t* cr) {
  cheeks(cr);
  dot_eyes(cr, -0.04, 0.06, 0.085);
  for (double sx : {-1.0, 1.0}) {
    cairo_new_path(cr);
    // The outer end is lower than the inner one, which gives the worried slant.
    cairo_move_to(cr, sx * 0.35, -0.17);
    cairo_line_to(cr, sx * 0.15, -0.25);
    stroke_ink(cr, 0.045);
  }
  wobbly_line(cr, -0.13, 0.13, 0.15, 0.025, 1.5, 0.045);
  sweat_drop(cr, 0.47, -0.2, 0.1);
}

void dizzy(cairo_t* cr) {
  cheeks(cr);
  spiral(cr, -0.25, -0.05, 0.12);
  spiral(cr, 0.25, -0.05, 0.12);
  wobbly_line(cr, -0.16, 0.16, 0.16, 0.03, 2.0, 0.045);
}

void panic(cairo_t* cr) {
  for (double sx : {-1.0, 1.0}) {
    path_circle(cr, sx * 0.25, -0.05, 0.12);
    set_color(cr, pal::white);
    cairo_fill_preserve(cr);
    stroke_ink(cr, 0.035);
    path_circle(cr, sx * 0.25, -0.04, 0.045);
    set_color(cr, pal::ink);
    cairo_fill(cr);
    cairo_new_path(cr);
    cairo_arc(cr, sx * 0.25, -0.10, 0.16, 1.25 * kPi, 1.75 * kPi);
    stroke_ink(cr, 0.04);
  }
  path_ellipse(cr, 0, 0.17, 0.09, 0.075);
  set_color(cr, pal::ink);
  cairo_fill(cr);
  path_ellipse(cr, 0, 0.215, 0.05, 0.025);
  set_color(cr, pal::cheek);
  cairo_fill(cr);
  sweat_drop(cr, 0.48, -0.22, 0.1);
  sweat_drop(cr, -0.50, -0.05, 0.07);
}

void happy(cairo_t* cr) {
  cheeks(cr);
  for (double sx : {-1.0, 1.0}) {
    cairo_new_path(cr);
    cairo_arc(cr, sx * 0.25, -0.02, 0.08, 1.1 * kPi, 1.9 * kPi);
    stroke_ink(cr, 0.05);
  }
  cairo_new_path(cr);
  cairo_move_to(cr, -0.14, 0.06);
  cairo_line_to(cr, 0.14, 0.06);
  cairo_arc(cr, 0, 0.06, 0.14, 0, kPi);
  cairo_close_path(cr);
  set_color(cr, pal::ink);
  cairo_fill_preserve(cr);
  // The ellipse below spans y 0.14 to 0.26, but the mouth ends at 0.06 + 0.14 = 0.20, so the
  // preserved mouth path becomes a clip until the restore.
  cairo_save(cr);
  cairo_clip(cr);
  path_ellipse(cr, 0, 0.2, 0.09, 0.06);
  set_color(cr, pal::cheek);
  cairo_fill(cr);
  cairo_restore(cr);
}

void sleepy(cairo_t* cr) {
  cheeks(cr);
  for (double sx : {-1.0, 1.0}) {
    cairo_new_path(cr);
    cairo_arc(cr, sx * 0.25, -0.09, 0.07, 0.15 * kPi, 0.85 * kPi);
    stroke_ink(cr, 0.045);
  }
  cairo_new_path(cr);
  cairo_arc(cr, 0, 0.06, 0.06, 0.2 * kPi, 0.8 * kPi);
  stroke_ink(cr, 0.045);
}

}  // namespace

void draw_face(cairo_t* cr, double cx, double cy, double size, Face face) {
  cairo_save(cr);
  // Translating before scaling keeps cx and cy in the caller's units: with cx = 100 and size =
  // 200, x = 0.25 lands at 150. Line widths scale too. size must not be zero, which cairo treats
  // as an invalid matrix.
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, size, size);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  switch (face) {
    case Face::Calm:
      calm(cr);
      break;
    case Face::Worried:
      worried(cr);
      break;
    case Face::Dizzy:
      dizzy(cr);
      break;
    case Face::Panic:
      panic(cr);
      break;
    case Face::Happy:
      happy(cr);
      break;
    case Face::Sleepy:
      sleepy(cr);
      break;
  }
  cairo_restore(cr);
}

}  // namespace gen
