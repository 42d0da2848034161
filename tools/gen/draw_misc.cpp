// Odds and ends: the simulated full-screen advert card, the plain white
// sprite for rectangles and the debug panel background.
#include "art.h"
#include "canvas.h"
#include "palette.h"
#include "text.h"

namespace gen {

namespace {

// Where the close button sits on the advert card, in pixels from the top-left.
constexpr double kCloseX = 624, kCloseY = 24, kCloseSize = 72;

// Painted back to front: gradient, stripes, tag, centre card, button bar, and the close button
// last so that nothing covers it.
void ad_card(ContentWriter& out) {
  constexpr int w = 720, h = 1280;
  Canvas c(w, h, true);
  cairo_t* cr = c.cr();
  // The axis runs from corner to corner, so the colour shifts diagonally from teal at the top left
  // to violet at the bottom right.
  cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, w, h);
  cairo_pattern_add_color_stop_rgb(g, 0, 0.45, 0.82, 0.85);
  cairo_pattern_add_color_stop_rgb(g, 1, 0.62, 0.50, 0.88);
  cairo_set_source(cr, g);
  cairo_paint(cr);
  // The context holds its own reference to the pattern, so this releases only the one made here.
  cairo_pattern_destroy(g);
  // Diagonal stripes so it clearly reads as "not the game".
  cairo_save(cr);
  // Stripes are 40 px wide, 80 px apart, and lean left by the full card height. The loop therefore
  // has to run far past the right edge: stripe 24 starts at x 1920 at the top and arrives at x 640
  // at the bottom.
  for (int i = -20; i < 40; ++i) {
    cairo_new_path(cr);
    cairo_move_to(cr, i * 80, 0);
    cairo_line_to(cr, i * 80 + 40, 0);
    cairo_line_to(cr, i * 80 + 40 - h, h);
    cairo_line_to(cr, i * 80 - h, h);
    cairo_close_path(cr);
    set_color(cr, pal::white, 0.06);
    cairo_fill(cr);
  }
  cairo_restore(cr);

  // "AD" tag at the top-left.
  path_rounded_rect(cr, 24, 28, 96, 56, 14);
  set_color(cr, pal::butter);
  cairo_fill(cr);
  TextStyle tag;
  tag.size = 34;
  tag.fill = pal::ink;
  draw_text_centered(cr, "AD", 72, 56, tag);

  // The big centre card.
  path_rounded_rect(cr, 80, 300, 560, 620, 48);
  set_color(cr, pal::white, 0.92);
  cairo_fill(cr);
  TextStyle big;
  big.size = 260;
  big.fill = hex(0xFF8FAB);
  big.outline = pal::ink;
  big.outline_width = 10;
  big.shadow_dy = 12;
  draw_text_centered(cr, "AD", w / 2.0, 560, big);
  TextStyle line;
  line.size = 40;
  line.fill = pal::ink;
  draw_text_centered(cr, "Your advert here", w / 2.0, 770, line);
  // The same style object is reused, so whatever is not reassigned here carries over from the line
  // above.
  line.size = 28;
  line.bold = false;
  line.fill = pal::ink_soft;
  draw_text_centered(cr, "Sponsored content", w / 2.0, 830, line);

  // A call-to-action bar near the bottom (artwork only).
  path_rounded_rect(cr, 160, 1040, 400, 100, 50);
  set_color(cr, hex(0x5CC48A));
  cairo_fill(cr);
  TextStyle cta;
  cta.size = 44;
  cta.fill = pal::white;
  cta.outline = pal::ink;
  cta.outline_width = 4;
  draw_text_centered(cr, "PLAY NOW", w / 2.0, 1090, cta);

  // Close button.
  const double cx = kCloseX + kCloseSize / 2, cy = kCloseY + kCloseSize / 2;
  // Radius 34 plus half of the 4 px ring gives 36, so the button exactly fills its 72 px square.
  path_circle(cr, cx, cy, kCloseSize / 2 - 2);
  set_color(cr, pal::ink, 0.8);
  cairo_fill_preserve(cr);
  cairo_set_line_width(cr, 4);
  set_color(cr, pal::white);
  cairo_stroke(cr);
  cairo_new_path(cr);
  const double k = kCloseSize * 0.18;
  // The second move starts a separate bar, so a single stroke draws both arms of the cross. Each
  // arm reaches 12.96 px from the centre in x and y.
  cairo_move_to(cr, cx - k, cy - k);
  cairo_line_to(cr, cx + k, cy + k);
  cairo_move_to(cr, cx + k, cy - k);
  cairo_line_to(cr, cx - k, cy + k);
  cairo_set_line_width(cr, 7);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_stroke(cr);
  // The note repeats the close button rectangle as plain text (624 + 72 = 696, 24 + 72 = 96). It
  // does not follow the constants, so edit both together.
  out.sprite("png/UI/ad_card", c,
             "simulated interstitial; close button rectangle x 624..696, y 24..96 px from the "
             "top-left (72x72)");
}

// All the pixels are the same opaque white, so a multiplied tint comes out as the tint itself and
// stretching shows no pattern.
void white(ContentWriter& out) {
  Canvas c(4, 4);
  cairo_set_source_rgb(c.cr(), 1, 1, 1);
  cairo_paint(c.cr());
  out.sprite("png/UI/white", c, "plain white; tint and stretch for rectangles");
}

void debug_panel(ContentWriter& out) {
  Canvas c(400, 300);
  cairo_t* cr = c.cr();
  // Inset by 1 px so that the 2 px outline, centred on the path, ends exactly at the sprite's edge
  // and is not cut off.
  path_rounded_rect(cr, 1, 1, 398, 298, 16);
  set_color(cr, pal::shadow, 0.78);
  cairo_fill_preserve(cr);
  cairo_set_line_width(cr, 2);
  set_color(cr, pal::white, 0.5);
  cairo_stroke(cr);
  out.sprite("png/UI/debug_panel", c, "debug overlay background; 16 px rounded corners");
  out.make_when_drawn("png/UI/debug_panel");
}

}  // namespace

void draw_misc(ContentWriter& out) {
  ad_card(out);
  white(out);
  debug_panel(out);
}

}  // namespace gen
