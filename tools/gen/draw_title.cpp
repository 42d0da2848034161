// Title screen sprites: the bouncy logo, the TAP / START labels, three
// grinning blocks that take turns on screen, and two clouds.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "art.h"
#include "blocks.h"
#include "canvas.h"
#include "faces.h"
#include "palette.h"
#include "scenery.h"
#include "text.h"

namespace gen {

namespace {

void logo(ContentWriter& out) {
  constexpr int w = 680, h = 180;
  const std::string word = "Tumblestack";
  const Rgb colours[] = {pal::pink, pal::butter, pal::mint, pal::sky, pal::lavender, pal::peach};
  Canvas c(w, h);
  cairo_t* cr = c.cr();

  // Lay the letters out at a trial size, then scale to fit the width.
  double size = 120.0;
  std::vector<double> advance(word.size());
  double total = 0.0;
  use_font(cr, size, true);
  for (std::size_t i = 0; i < word.size(); ++i) {
    const char s[2] = {word[i], 0};
    cairo_text_extents_t e;
    cairo_text_extents(cr, s, &e);
    advance[i] = e.x_advance;
    total += e.x_advance;
  }
  // Scales the word to 600 px, which leaves 40 px on each side for the outlines and the tilt. If
  // the trial width were 750, the factor would be 0.8 and the size 96.
  const double fit = 600.0 / total;
  size *= fit;
  total *= fit;
  // The font must be set again before letter_path measures, or the letters would keep the trial
  // size while their spacing used the fitted one.
  use_font(cr, size, true);
  // Centre the caps-and-ascenders block vertically.
  const double baseline = h / 2.0 + size * 0.36;

  // Adds one letter to the current path, turned about the middle of its baseline. Restoring the
  // context undoes the transform but keeps the path, so a later stroke has an even width on all
  // letters.
  auto letter_path = [&](std::size_t i, double x, double dy) {
    const char s[2] = {word[i], 0};
    cairo_text_extents_t e;
    cairo_text_extents(cr, s, &e);
    const double cx = x + advance[i] * fit / 2.0;
    // Alternate tilt and bounce so the word looks like it is tumbling.
    const double tilt = (i % 2 == 0 ? -1.0 : 1.0) * 0.07;
    // Moves letters by up to 7 px; positive values go down. Letter 0 stays put and letter 1 drops
    // about 6.7 px.
    const double bounce = std::sin(static_cast<double>(i) * 1.3) * 7.0;
    cairo_save(cr);
    cairo_translate(cr, cx, baseline + bounce + dy);
    cairo_rotate(cr, tilt);
    cairo_move_to(cr, -e.x_advance / 2.0, 0);
    cairo_text_path(cr, s);
    cairo_restore(cr);
  };
  auto all_letters = [&](double dy) {
    cairo_new_path(cr);
    double x = (w - total) / 2.0;
    for (std::size_t i = 0; i < word.size(); ++i) {
      letter_path(i, x, dy);
      x += advance[i] * fit;
    }
  };

  // Round joins keep these wide strokes from growing spikes at sharp letter corners. Of the
  // strokes at full height, white reaches 14 px outside the letters and ink 7 px, so a dark rim
  // with a white one around it remains.
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  all_letters(8);
  cairo_set_line_width(cr, 28);
  set_color(cr, pal::shadow, 0.22);
  cairo_stroke_preserve(cr);
  cairo_fill(cr);
  all_letters(0);
  cairo_set_line_width(cr, 28);
  set_color(cr, pal::white);
  cairo_stroke(cr);
  all_letters(0);
  cairo_set_line_width(cr, 14);
  set_color(cr, pal::ink);
  cairo_stroke(cr);

  double x = (w - total) / 2.0;
  // The faces are filled only after all the outlines are done, so no letter's outline cuts into
  // its neighbour. The seventh letter starts the six colours again.
  for (std::size_t i = 0; i < word.size(); ++i) {
    cairo_new_path(cr);
    letter_path(i, x, 0);
    set_color(cr, colours[i % 6]);
    cairo_fill_preserve(cr);
    // Shine on the upper half of each letter.
    cairo_save(cr);
    // Limits the shine to this letter, and the restore lifts the clip before the next one. The
    // rectangle is 10 px wider on both sides to allow for the tilt and ends near the sprite's
    // middle height.
    cairo_clip(cr);
    cairo_rectangle(cr, x - 10, 0, advance[i] * fit + 20, baseline - size * 0.38);
    set_color(cr, pal::white, 0.35);
    cairo_fill(cr);
    cairo_restore(cr);
    x += advance[i] * fit;
  }
  out.sprite("png/Title/logo", c, "game title lettering");
}

// The text size is fixed at 72 and not fitted, so the caller must pass a canvas wide enough for
// the text and its outlines.
void label(ContentWriter& out, const char* path, const std::string& text, int w, int h) {
  Canvas c(w, h);
  TextStyle st;
  st.size = 72;
  st.fill = pal::white;
  st.outline = hex(0xFF7FA0);
  st.outline_width = 7;
  st.outer = pal::ink;
  st.outer_width = 4;
  st.shadow_dy = 6;
  draw_text_centered(c.cr(), text, w / 2.0, h / 2.0 - 2, st);
  out.sprite(path, c, "start label \"" + text + "\"; blink or bob it");
}

void title_blocks(ContentWriter& out) {
  // Square, circle and triangle from the plain blocks, enlarged, grinning.
  const char* names[] = {"square", "circle", "triangle"};
  int index = 0;
  // Looping over the names on the outside makes the numbering follow this list: square is 0,
  // circle 1, triangle 2, whatever the order of the shapes. A name without a match would shift the
  // later numbers down.
  for (const char* name : names) {
    for (const BlockShape& s : plain_block_shapes()) {
      if (s.name != name) continue;
      constexpr int size = 160;
      Canvas c(size, size);
      cairo_t* cr = c.cr();
      // The longer side becomes 130 px: a 100 by 50 shape is scaled by 1.3 to 130 by 65 and starts
      // at (15, 51.5). The translate comes before the scale so that its offsets count in sprite
      // pixels.
      const double scale = 130.0 / std::max(s.width, s.height);
      cairo_save(cr);
      cairo_translate(cr, (size - s.width * scale) / 2.0, (size - s.height * scale) / 2.0 + 4);
      cairo_scale(cr, scale, scale);
      paint_plain_block(cr, s, Face::Happy);
      cairo_restore(cr);
      out.sprite("png/Title/block_" + std::to_string(index), c,
                 std::string("title decoration: happy ") + name);
      ++index;
    }
  }
}

void clouds(ContentWriter& out) {
  {
    Canvas c(320, 180);
    paint_cloud(c.cr(), 160, 95, 1.5, 1.0);
    out.sprite("png/Title/cloud_0", c, "drifting cloud, large");
  }
  {
    Canvas c(230, 130);
    paint_cloud(c.cr(), 115, 68, 1.0, 1.0);
    out.sprite("png/Title/cloud_1", c, "drifting cloud, small");
  }
}

}  // namespace

// START gets a wider canvas than TAP because both labels use the same text size.
void draw_title(ContentWriter& out) {
  logo(out);
  label(out, "png/Title/tap", "TAP", 240, 110);
  label(out, "png/Title/start", "START", 360, 110);
  title_blocks(out);
  clouds(out);
}

}  // namespace gen
