// Player controls: the pause button and window, the title's settings button and sound panel
// (slider parts, speaker switches, close button), and the first-stage hand that shows how to
// drop a block.
#include <cmath>
#include <numbers>
#include <string>

#include "art.h"
#include "canvas.h"
#include "palette.h"
#include "text.h"

namespace gen {

namespace {

constexpr double kPi = std::numbers::pi;

// Strokes the current path and then fills over it, which hides the inner half of the stroke. The
// visible outline is width / 2 and lies outside the shape: a 16 px bar outlined at 6 looks 22 px
// wide. Callers must leave that margin inside the canvas. The final fill consumes the path.
void outlined_fill(cairo_t* cr, Rgb fill, double width) {
  cairo_set_line_width(cr, width);
  set_color(cr, pal::ink);
  cairo_stroke_preserve(cr);
  set_color(cr, fill);
  cairo_fill(cr);
}

void pause_button(ContentWriter& out) {
  constexpr int s = 120;
  Canvas c(s, s);
  cairo_t* cr = c.cr();
  paint_chunky_button(cr, s, s, 34, pal::lavender);
  // Leaves 8 px of the height out for the button's lower lip, so the symbol sits at y 57 instead
  // of 60. The other chunky buttons here centre their symbols the same way.
  const double cy = (s - 8) / 2.0 + 1;
  // The bars span x 40..56 and 66..82; with 3 px of outline on each side, 4 px of the button shows
  // between them.
  for (double x : {40.0, 66.0}) {
    path_rounded_rect(cr, x, cy - 26, 16, 52, 5);
    outlined_fill(cr, pal::white, 6);
  }
  out.sprite("png/UI/pause_button", c, "pause button (two bars); hit box is the whole sprite");
}

// A cream panel of w x h with a coloured banner holding the title, lettered at title_size.
void paint_panel(cairo_t* cr, int w, int h, Rgb banner, const std::string& title,
                 double title_size) {
  path_rounded_rect(cr, 14, 62, w - 20, h - 70, 40);
  set_color(cr, pal::shadow, 0.2);
  cairo_fill(cr);
  path_rounded_rect(cr, 8, 52, w - 16, h - 64, 40);
  set_color(cr, pal::cream);
  cairo_fill_preserve(cr);
  // The stroke is centred on the edge, so it reaches 4 px beyond the shape: from x 8 out to x 4,
  // still on the canvas.
  cairo_set_line_width(cr, 8);
  set_color(cr, pal::panel_border);
  cairo_stroke(cr);
  // A darker copy of the banner, 4 px lower and 4 px taller than the face painted next. The face
  // ends at y 108 and this one at 116, which leaves an 8 px lip showing.
  path_rounded_rect(cr, 40, 12, w - 80, 104, 34);
  set_color(cr, darken(banner, 0.3));
  cairo_fill(cr);
  // The box passed to paint_body repeats the numbers of this path, so change both together.
  auto top = [&](cairo_t* k) { path_rounded_rect(k, 40, 8, w - 80, 100, 34); };
  paint_body(cr, top, 40, 8, w - 80, 100, {banner, 4.0, 0.35, true});
  TextStyle st = outlined_label(title_size);
  st.outline_width = 5;
  st.shadow_dy = 4;
  // y 58 is the middle of the banner face, which runs from 8 to 108.
  draw_text_centered(cr, title, w / 2.0, 58, st);
}

void panel(ContentWriter& out, const char* path, const std::string& title, int w, int h, Rgb banner,
           const std::string& note) {
  Canvas c(w, h);
  cairo_t* cr = c.cr();
  // The banner is w - 80 wide and the title gets w - 160, which keeps 40 px free at each end: 440
  // of 520 px on a 600 px panel.
  paint_panel(cr, w, h, banner, title, fit_text_size(cr, title, 64, w - 160));
  out.sprite(path, c, note);
}

// The settings panel: the plain panel with the row labels drawn in: the two sound rows, then the
// on/off rows (their labels on the left, the switches on the right).
void sound_panel(ContentWriter& out) {
  constexpr int w = 600, h = 880;
  Canvas c(w, h);
  cairo_t* cr = c.cr();
  paint_panel(cr, w, h, pal::sky, "SETTINGS", 60);
  TextStyle row;
  row.size = 32;
  row.fill = pal::ink_soft;
  // The label positions are repeated in the sprite's note below, so the two must be changed
  // together.
  draw_text_centered(cr, "MUSIC", w / 2.0, 150, row);
  draw_text_centered(cr, "EFFECTS", w / 2.0, 310, row);
  // One size for every switch row, the one the longest label fits at.
  row.size = fit_text_size(cr, "AIM ABOVE FINGER", 32, 330);
  draw_text_centered(cr, "AIM ABOVE FINGER", 230, 500, row);
  draw_text_centered(cr, "VIBRATION", 230, 620, row);
  out.sprite("png/UI/settings_panel", c,
             "settings panel; row labels at y 150 and 310 px with a slider below each, the "
             "switches' labels at (230, 500) and (230, 620) px");
  // Has to come after the sprite is written, because the writer looks the path up in its records.
  // The pivot is centred, so this mark alone is what gives the panel a sidecar file.
  out.make_when_drawn("png/UI/settings_panel");
}

// An on/off switch: a pill with its knob right (on, green) or left (off, grey).
void toggle_switch(ContentWriter& out, bool on) {
  constexpr int w = 140, h = 76;
  Canvas c(w, h);
  cairo_t* cr = c.cr();
  // The corner radius is half the pill's height, 32 of 64, which turns each end into a half
  // circle.
  path_rounded_rect(cr, 4, 6, w - 8, h - 12, (h - 12) / 2.0);
  outlined_fill(cr, on ? pal::button_green : pal::locked_grey, 5);
  // The knob keeps 7 px from the pill's edge: radius 32 - 7 = 25, centred at x 104 when on and x
  // 36 when off, mirrored about the middle at 70.
  const double r = (h - 12) / 2.0 - 7;
  const double cx = on ? w - 4 - 7 - r : 4 + 7 + r;
  path_circle(cr, cx, h / 2.0, r);
  outlined_fill(cr, pal::white, 5);
  out.sprite(on ? "png/UI/switch_on" : "png/UI/switch_off", c,
             on ? "on/off switch, on" : "on/off switch, off");
}

void text_button(ContentWriter& out, const char* path, const std::string& text, Rgb colour) {
  constexpr int w = 280, h = 96;
  Canvas c(w, h);
  cairo_t* cr = c.cr();
  paint_chunky_button(cr, w, h, 30, colour);
  // A text width of 236 leaves 22 px on each side of the 280 px button.
  draw_text_centered(cr, text, w / 2.0, (h - 8) / 2.0 + 1,
                     outlined_label(fit_text_size(cr, text, 34, 236)));
  out.sprite(path, c, "button \"" + text + "\"; hit box is the whole sprite");
}

void gear_button(ContentWriter& out) {
  constexpr int s = 120;
  Canvas c(s, s);
  cairo_t* cr = c.cr();
  paint_chunky_button(cr, s, s, 34, pal::sky);
  const double cx = s / 2.0, cy = (s - 8) / 2.0 + 1;
  cairo_new_path(cr);
  constexpr int teeth = 8;
  // Sixteen steps of 22.5 degrees, even ones at the tooth radius and odd ones at the gap radius.
  // Step 0 is centred on angle 0, so a tooth points straight right.
  for (int i = 0; i < teeth * 2; ++i) {
    // Alternating outer and inner radii, two points each, make square-ish teeth.
    const double r = i % 2 == 0 ? 34 : 25;
    const double a0 = (i - 0.5) * kPi / teeth, a1 = (i + 0.5) * kPi / teeth;
    // Each end is pulled in by 0.05 radians, so the line to the next step slants and the teeth
    // narrow outwards. On the empty path the first line_to acts as a move_to.
    cairo_line_to(cr, cx + r * std::cos(a0 + 0.05), cy + r * std::sin(a0 + 0.05));
    cairo_line_to(cr, cx + r * std::cos(a1 - 0.05), cy + r * std::sin(a1 - 0.05));
  }
  cairo_close_path(cr);
  outlined_fill(cr, pal::white, 6);
  // The hub is an ink disc painted over the gear, not a hole cut through it.
  path_circle(cr, cx, cy, 10);
  set_color(cr, pal::ink);
  cairo_fill(cr);
  out.sprite("png/Title/settings_button", c, "settings button (gear); hit box is the whole sprite");
}

void slider_parts(ContentWriter& out) {
  constexpr int w = 400, h = 36;  // the slider's width: the knob runs over the track
  {
    Canvas c(w, h);
    cairo_t* cr = c.cr();
    // The track and both fills use this same path and canvas size, so a fill lies exactly over the
    // track. The 3 px inset makes room for the 2.5 px of outline outside the path.
    path_rounded_rect(cr, 3, 3, w - 6, h - 6, (h - 6) / 2.0);
    outlined_fill(cr, pal::steel_light, 5);
    out.sprite("png/UI/slider_track", c, "slider track, the whole width is the range");
  }
  for (const bool muted : {false, true}) {
    Canvas c(w, h);
    cairo_t* cr = c.cr();
    path_rounded_rect(cr, 3, 3, w - 6, h - 6, (h - 6) / 2.0);
    outlined_fill(cr, muted ? pal::locked_grey : pal::button_green, 5);
    out.sprite(
        muted ? "png/UI/slider_fill_muted" : "png/UI/slider_fill", c,
        muted ? "slider fill of a muted row" : "slider fill, drawn with a horizontal fill amount");
  }
  {
    constexpr int s = 72;
    Canvas c(s, s);
    cairo_t* cr = c.cr();
    path_circle(cr, s / 2.0, s / 2.0 + 3, 30);
    set_color(cr, pal::shadow, 0.25);
    cairo_fill(cr);
    path_circle(cr, s / 2.0, s / 2.0, 30);
    outlined_fill(cr, pal::white, 6);
    path_circle(cr, s / 2.0, s / 2.0, 12);
    set_color(cr, pal::button_green);
    cairo_fill(cr);
    out.sprite("png/UI/slider_knob", c, "slider knob");
  }
}

void speaker(ContentWriter& out, bool on) {
  constexpr int s = 96;
  Canvas c(s, s);
  cairo_t* cr = c.cr();
  paint_chunky_button(cr, s, s, 28, on ? pal::button_green : pal::locked_grey);
  const double cy = (s - 8) / 2.0 + 1;
  cairo_new_path(cr);
  // The speaker outline runs from the square back at x 20..32 to the cone's wide end at x 48,
  // symmetric about cy.
  cairo_move_to(cr, 20, cy - 10);
  cairo_line_to(cr, 32, cy - 10);
  cairo_line_to(cr, 48, cy - 24);
  cairo_line_to(cr, 48, cy + 24);
  cairo_line_to(cr, 32, cy + 10);
  cairo_line_to(cr, 20, cy + 10);
  cairo_close_path(cr);
  outlined_fill(cr, pal::white, 5);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  if (on) {
    for (double r : {12.0, 22.0}) {
      // cairo_arc draws a joining line from the current point if there is one, so each wave starts
      // on an empty path.
      cairo_new_path(cr);
      cairo_arc(cr, 50, cy, r, -kPi / 4, kPi / 4);
      cairo_set_line_width(cr, 6);
      set_color(cr, pal::ink);
      cairo_stroke(cr);
    }
  } else {
    cairo_new_path(cr);
    cairo_move_to(cr, 58, cy - 12);
    cairo_line_to(cr, 80, cy + 12);
    // A second move_to starts a separate line, so one stroke call draws both arms of the cross.
    cairo_move_to(cr, 80, cy - 12);
    cairo_line_to(cr, 58, cy + 12);
    cairo_set_line_width(cr, 7);
    set_color(cr, pal::coral);
    cairo_stroke(cr);
  }
  out.sprite(on ? "png/UI/sound_on" : "png/UI/sound_off", c,
             on ? "sound switch, heard" : "sound switch, muted");
}

void close_button(ContentWriter& out) {
  constexpr int s = 96;
  Canvas c(s, s);
  cairo_t* cr = c.cr();
  paint_chunky_button(cr, s, s, 28, pal::coral);
  const double cx = s / 2.0, cy = (s - 8) / 2.0 + 1;
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  // The wide ink pass goes under the narrower white one and leaves a 4 px rim. Both arms are drawn
  // in each pass; finishing one arm at a time would run the second arm's ink across the first
  // arm's white.
  for (int pass = 0; pass < 2; ++pass) {
    cairo_new_path(cr);
    cairo_move_to(cr, cx - 16, cy - 16);
    cairo_line_to(cr, cx + 16, cy + 16);
    cairo_move_to(cr, cx + 16, cy - 16);
    cairo_line_to(cr, cx - 16, cy + 16);
    cairo_set_line_width(cr, pass == 0 ? 16 : 8);
    set_color(cr, pass == 0 ? pal::ink : pal::white);
    cairo_stroke(cr);
  }
  out.sprite("png/UI/close_button", c, "close button (cross); hit box is the whole sprite");
}

// A pointing hand, the fingertip at the top-left quarter; the pivot sits on the fingertip.
void hand(ContentWriter& out) {
  constexpr int w = 120, h = 150;
  Canvas c(w, h);
  cairo_t* cr = c.cr();
  const Rgb skin = hex(0xFFE3CF);
  // A radius of half the width gives round finger ends. Each part is outlined as it is painted, so
  // a later part covers the lines of those beneath it, and the order of the calls decides what
  // lies on top.
  auto finger = [&](double x, double y, double fw, double fh) {
    path_rounded_rect(cr, x, y, fw, fh, fw / 2);
    outlined_fill(cr, skin, 5);
  };
  // Folded fingers, then the palm, then the pointing finger over them.
  finger(52, 58, 24, 44);
  finger(74, 64, 22, 40);
  finger(94, 72, 20, 34);
  path_rounded_rect(cr, 30, 74, 84, 70, 26);
  outlined_fill(cr, skin, 5);
  finger(30, 6, 26, 96);
  // The thumb, across the palm.
  cairo_save(cr);
  // Moves the origin to the thumb's root and turns about it. With y pointing down, a negative
  // angle lifts the right-hand end. The save and restore keep the turn from reaching the nail.
  cairo_translate(cr, 30, 100);
  cairo_rotate(cr, -0.5);
  path_rounded_rect(cr, -14, -12, 48, 24, 12);
  outlined_fill(cr, skin, 5);
  cairo_restore(cr);
  // Nail.
  path_rounded_rect(cr, 37, 12, 12, 14, 5);
  set_color(cr, pal::white, 0.8);
  cairo_fill(cr);
  // The pointing finger starts at x 30 and is 26 wide, so its middle is x 43, and y 8 lies just
  // under its top at 6. The pivot becomes 43/120 = 0.3583 and 1 - 8/150 = 0.9467; moving the
  // finger means moving this point.
  out.sprite("png/UI/hint_hand", c, "hint hand; pivot on the fingertip",
             pivot_from_pixels(43, 8, w, h));
}

void ring(ContentWriter& out) {
  constexpr int s = 120;
  Canvas c(s, s);
  cairo_t* cr = c.cr();
  path_circle(cr, s / 2.0, s / 2.0, 48);
  cairo_set_line_width(cr, 10);
  set_color(cr, pal::white, 0.9);
  cairo_stroke(cr);
  // Stroking consumed the circle, so it is laid again. The thin ink line runs down the middle of
  // the white band and leaves 3.5 px of white on each side.
  path_circle(cr, s / 2.0, s / 2.0, 48);
  cairo_set_line_width(cr, 3);
  set_color(cr, pal::ink, 0.5);
  cairo_stroke(cr);
  out.sprite("png/UI/hint_ring", c, "hint press ring");
}

}  // namespace

// The sprites do not depend on one another, but each call must produce its own asset path, since
// the writer throws on a repeated one. The paired calls with true and false pick different paths.
void draw_controls(ContentWriter& out) {
  pause_button(out);
  panel(out, "png/UI/pause_window", "PAUSE", 600, 560, pal::lavender,
        "pause panel; buttons inside x 40..560, y 130..540 px");
  // The menus open on the player's request; their panels wait for it.
  out.make_when_drawn("png/UI/pause_window");
  panel(out, "png/UI/mechanic_card", "NEW!", 600, 560, pal::mint,
        "mechanic card; the block's name, picture and two lines of words below the banner");
  text_button(out, "png/UI/btn_resume", "RESUME", pal::button_green);
  gear_button(out);
  sound_panel(out);
  slider_parts(out);
  speaker(out, true);
  speaker(out, false);
  close_button(out);
  toggle_switch(out, true);
  toggle_switch(out, false);
  hand(out);
  ring(out);
}

}  // namespace gen
