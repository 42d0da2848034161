// Menus: the result windows with their buttons, and the stage select
// (tiles, coloured number digits, back button, header).
#include <cmath>
#include <numbers>
#include <string>

#include "art.h"
#include "blocks.h"
#include "canvas.h"
#include "faces.h"
#include "palette.h"
#include "rng.h"
#include "text.h"

namespace gen {

namespace {

constexpr double kPi = std::numbers::pi;

// The outline width grows with the radius but never drops below 2 px: r = 50 gives 6 px and r = 20
// gives 2.4 px. Below about r = 17 the floor takes over.
void star_badge(cairo_t* cr, double cx, double cy, double r) {
  path_star(cr, cx, cy, r, r * 0.5, 5, 0);
  set_color(cr, pal::gold);
  cairo_fill_preserve(cr);
  cairo_set_line_width(cr, std::max(2.0, r * 0.12));
  set_color(cr, darken(pal::gold, 0.45));
  cairo_stroke(cr);
  // The highlight is a smaller star shifted up and left in proportion to r, so at r = 50 it moves
  // 4 px left and 6 px up.
  path_star(cr, cx - r * 0.08, cy - r * 0.12, r * 0.45, r * 0.22, 5, 0);
  set_color(cr, pal::white, 0.45);
  cairo_fill(cr);
}

// Selects only the decoration below the banner. Title, path and banner colour are separate
// arguments, so the caller has to keep them in step with it.
enum class Result { Clear, AllClear, GameOver };

// Paints back to front on one canvas: shadow, panel, dotted border, banner, title, then the
// decoration for kind. Each later step covers what lies under it, so the order matters.
void result_window(ContentWriter& out, const char* path, const std::string& title, Result kind,
                   Rgb banner) {
  constexpr int w = 600, h = 640;
  Canvas c(w, h);
  cairo_t* cr = c.cr();
  path_rounded_rect(cr, 14, 62, 580, 570, 40);
  set_color(cr, pal::shadow, 0.2);
  cairo_fill(cr);
  // The 8 px border is centred on this path, so the panel really reaches x 4..596 and y 48..632,
  // just inside the 600 x 640 canvas.
  path_rounded_rect(cr, 8, 52, 584, 576, 40);
  set_color(cr, pal::cream);
  cairo_fill_preserve(cr);
  cairo_set_line_width(cr, 8);
  set_color(cr, pal::panel_border);
  cairo_stroke(cr);
  // Dotted inner border.
  path_rounded_rect(cr, 28, 130, 544, 478, 26);
  const double dash[] = {2, 14};
  cairo_set_dash(cr, dash, 2, 0);
  cairo_set_line_width(cr, 5);
  set_color(cr, pal::panel_border, 0.7);
  cairo_stroke(cr);
  // The dash pattern stays in the Cairo context until changed. Without this reset, later strokes
  // such as the crown's outline would come out dashed.
  cairo_set_dash(cr, nullptr, 0, 0);

  // Banner with the title.
  path_rounded_rect(cr, 40, 12, 520, 104, 34);
  // This darker shape spans y 12..116 and the banner face y 8..108, so 8 px of it stay visible
  // below as a lip.
  set_color(cr, darken(banner, 0.3));
  cairo_fill(cr);
  // The path and the bounds passed to paint_body repeat the same four numbers; change them
  // together.
  auto top = [](cairo_t* k) { path_rounded_rect(k, 40, 8, 520, 100, 34); };
  paint_body(cr, top, 40, 8, 520, 100, {banner, 4.0, 0.35, true});
  TextStyle st = outlined_label(fit_text_size(cr, title, 64, 440));
  st.outline_width = 5;
  st.shadow_dy = 4;
  // 58 is the middle of the banner's face (8 + 100 / 2), not of the taller dark shape behind it.
  draw_text_centered(cr, title, w / 2.0, 58, st);

  switch (kind) {
    case Result::Clear: {
      // What the player made: a stack of three happy blocks that stood. No stars: a rating
      // would have to be earned by something the player sees and the save holds.
      const BlockShape& sq = plain_block_shapes().front();
      constexpr double k = 0.6;
      // The translation below comes before the scaling, so it works in window pixels and needs the
      // block's height already scaled.
      const double side = sq.height * k;
      const double shifts[] = {-6.0, 7.0, -3.0};
      for (int i = 0; i < 3; ++i) {
        cairo_save(cr);
        // Block 0 is the bottom one, with its base at y 326. Each next block starts one scaled
        // height higher, so they touch without a gap, while shifts nudges them sideways.
        cairo_translate(cr, 300 + shifts[i] - sq.width * k / 2.0, 326 - side * (i + 1));
        cairo_scale(cr, k, k);
        paint_plain_block(cr, sq, Face::Happy);
        cairo_restore(cr);
      }
      break;
    }
    case Result::AllClear: {
      // The fixed seed gives the same confetti on every run. Adding, removing or reordering a draw
      // from rng changes the pieces that follow.
      Rng rng(97);
      const Rgb confetti[] = {pal::pink, pal::mint, pal::sky, pal::lavender};
      for (int i = 0; i < 40; ++i) {
        const double x = rng.range(50, 550), y = rng.range(140, 320);
        // A skipped piece has already used up its x and y draws and its colour index but draws no
        // angle, so fewer than 40 pieces may appear.
        if (std::abs(x - 300) < 150) continue;  // keep the crown and stars clear
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_rotate(cr, rng.uniform() * kPi);
        // The strip is centred on the origin, so the rotation turns it about its own middle.
        path_rounded_rect(cr, -8, -3.5, 16, 7, 3);
        set_color(cr, confetti[i % 4]);
        cairo_fill(cr);
        cairo_restore(cr);
      }
      // Crown over a big star, clear of the dotted border (y 130) and of each other.
      cairo_new_path(cr);
      cairo_move_to(cr, 244, 222);
      cairo_line_to(cr, 254, 166);
      cairo_line_to(cr, 277, 196);
      cairo_line_to(cr, 300, 154);
      cairo_line_to(cr, 323, 196);
      cairo_line_to(cr, 346, 166);
      cairo_line_to(cr, 356, 222);
      cairo_close_path(cr);
      set_color(cr, pal::gold);
      cairo_fill_preserve(cr);
      cairo_set_line_width(cr, 5);
      set_color(cr, darken(pal::gold, 0.45));
      cairo_stroke(cr);
      // The beads repeat the crown's three tip positions from the path above; move both together.
      for (double x : {254.0, 300.0, 346.0}) {
        path_circle(cr, x, x == 300.0 ? 154 : 166, 7);
        set_color(cr, pal::pink);
        cairo_fill(cr);
      }
      // With radius 50 the star reaches no higher than y 236, which leaves 14 px below the crown's
      // base at y 222, before outlines.
      star_badge(cr, 300, 286, 50);
      star_badge(cr, 170, 270, 32);
      star_badge(cr, 430, 270, 32);
      break;
    }
    case Result::GameOver: {
      const BlockShape& sq = plain_block_shapes().front();
      cairo_save(cr);
      cairo_translate(cr, 300, 230);
      cairo_rotate(cr, 0.18);
      cairo_scale(cr, 1.3, 1.3);
      // Transforms act on the block in reverse order: it is centred on the origin, enlarged,
      // tilted by 0.18 radians (about 10 degrees), then moved to (300, 230). Without this step it
      // would turn about its corner.
      cairo_translate(cr, -sq.width / 2.0, -sq.height / 2.0);
      paint_plain_block(cr, sq, Face::Dizzy);
      cairo_restore(cr);
      break;
    }
  }
  // The limits in this note are plain text, so a change to the panel's layout has to be copied
  // here by hand.
  out.sprite(path, c,
             "result panel; decoration y 130..320 px, keep buttons inside x 40..560, "
             "y 340..610 px (top-left origin)");
}

void result_button(ContentWriter& out, const char* path, const std::string& text, Rgb colour) {
  constexpr int w = 280, h = 96;
  Canvas c(w, h);
  cairo_t* cr = c.cr();
  paint_chunky_button(cr, w, h, 30, colour);
  // The lip takes the bottom 8 px, so the text is centred on the face above it, plus 1 px: (96 -
  // 8) / 2 + 1 = 45.
  draw_text_centered(cr, text, w / 2.0, (h - 8) / 2.0 + 1,
                     outlined_label(fit_text_size(cr, text, 34, 236)));
  out.sprite(path, c, "button \"" + text + "\"; hit box is the whole sprite");
}

// The soft panel behind a result window's buttons: rounded, a little lighter than the window,
// its edge fading out so no seam shows against the window's cream.
void button_panel(ContentWriter& out) {
  constexpr int w = 520, h = 270;
  Canvas c(w, h);
  cairo_t* cr = c.cr();
  // Each pass is 1 px larger on every side than the last. The middle collects all six layers,
  // about 35% white (1 - 0.93^6), while the outermost ring gets a single 7% layer.
  for (int i = 0; i < 6; ++i) {
    const double inset = 6 - i;
    path_rounded_rect(cr, inset, inset, w - 2 * inset, h - 2 * inset, 30 + inset);
    set_color(cr, pal::white, 0.07);
    cairo_fill(cr);
  }
  out.sprite("png/Result/button_panel", c,
             "soft panel behind the result buttons, fading at its edge");
}

// Selects only the corner badge; Open has none. The tile colour is passed separately.
enum class Tile { Open, Locked, Cleared };

void stage_tile(ContentWriter& out, const char* path, Rgb colour, const std::string& note,
                Tile kind) {
  constexpr int s = 140;
  Canvas c(s, s);
  cairo_t* cr = c.cr();
  paint_chunky_button(cr, s, s, 28, colour);
  // The padlock sits in the top-right corner, as the cleared tile's star does, so the stage
  // number in the middle never covers it.
  if (kind == Tile::Locked) paint_padlock(cr, s - 32, 32, 0.75);
  // The star spans x 90..130 and y 8..48, so it stays inside the 140 px tile.
  if (kind == Tile::Cleared) star_badge(cr, s - 30, 28, 20);
  out.sprite(path, c, note);
}

// Writes one sprite per colour and digit, named like tok_white_0, all on the same 40 x 56 canvas
// so digits can be set side by side at a fixed step.
void stage_digits(ContentWriter& out) {
  constexpr int w = 40, h = 56;
  const struct {
    const char* name;
    Rgb fill;
  } colours[] = {
      {"white", pal::white},
      {"yellow", hex(0xFFE066)},
      {"pink", hex(0xFF9EC0)},
  };
  for (const auto& col : colours) {
    for (int d = 0; d <= 9; ++d) {
      Canvas c(w, h);
      cairo_t* cr = c.cr();
      TextStyle st;
      // The size is fitted to "0" for every digit, so the whole set shares one text size. Fitting
      // each digit by itself could make a narrow "1" larger than its neighbours.
      st.size = fit_text_size(cr, "0", 56, 31);
      st.fill = col.fill;
      st.outline = pal::ink;
      st.outline_width = 4;
      draw_text_centered(cr, std::to_string(d), w / 2.0, h / 2.0, st);
      // Only digit 0 of each colour carries a note; the other nine pass an empty string.
      out.sprite("png/StageSelect/tok_" + std::string(col.name) + "_" + std::to_string(d), c,
                 d == 0 ? std::string("stage number digit, ") + col.name + ", dark outline"
                        : std::string());
    }
  }
}

void back_button(ContentWriter& out) {
  constexpr int w = 120, h = 96;
  Canvas c(w, h);
  cairo_t* cr = c.cr();
  paint_chunky_button(cr, w, h, 30, pal::lavender);
  cairo_new_path(cr);
  // The arrow is mirrored about this height, 45 px, which is the middle of the button's face
  // without its lip, plus 1 px.
  const double cy = (h - 8) / 2.0 + 1;
  cairo_move_to(cr, 34, cy);
  cairo_line_to(cr, 60, cy - 22);
  cairo_line_to(cr, 60, cy - 10);
  cairo_line_to(cr, 88, cy - 10);
  cairo_line_to(cr, 88, cy + 10);
  cairo_line_to(cr, 60, cy + 10);
  cairo_line_to(cr, 60, cy + 22);
  cairo_close_path(cr);
  cairo_set_line_width(cr, 8);
  set_color(cr, pal::ink);
  // The outline goes on before the fill: the white then covers the inner half of the 8 px stroke,
  // leaving the arrow at full size with a 4 px dark rim.
  cairo_stroke_preserve(cr);
  set_color(cr, pal::white);
  cairo_fill(cr);
  out.sprite("png/StageSelect/back", c, "back button (arrow); hit box is the whole sprite");
}

void header(ContentWriter& out) {
  constexpr int w = 520, h = 100;
  Canvas c(w, h);
  cairo_t* cr = c.cr();
  paint_chunky_button(cr, w, h, 40, pal::pink);
  // The measured string and the one drawn below must stay the same, or the fitted size no longer
  // suits the text.
  TextStyle st = outlined_label(fit_text_size(cr, "STAGE SELECT", 48, 440));
  st.outline_width = 5;
  draw_text_centered(cr, "STAGE SELECT", w / 2.0, (h - 8) / 2.0 + 1, st);
  out.sprite("png/StageSelect/title", c, "stage select header");
}

}  // namespace

// Each helper creates its own canvas, so no drawing state carries over from one sprite to the
// next; they share only the writer.
void draw_menus(ContentWriter& out) {
  result_window(out, "png/Result/window_clear", "CLEAR!", Result::Clear, pal::button_green);
  result_window(out, "png/Result/window_allclear", "ALL CLEAR!", Result::AllClear, pal::gold);
  result_window(out, "png/Result/window_gameover", "GAME OVER", Result::GameOver, hex(0xB7A8D8));
  result_button(out, "png/Result/btn_next", "NEXT STAGE", pal::button_green);
  result_button(out, "png/Result/btn_retry", "RETRY", pal::button_orange);
  result_button(out, "png/Result/btn_select", "STAGE SELECT", pal::button_blue);
  button_panel(out);

  // The tile's top face is centred at (70, 67): the lip takes the bottom 8 px.
  stage_tile(out, "png/StageSelect/tile_open", hex(0xBFE4FA),
             "open stage; centre the number digits at (70, 67) px from the top-left", Tile::Open);
  stage_tile(out, "png/StageSelect/tile_locked", pal::locked_grey,
             "locked stage (padlock top-right); number digits centred at (70, 67) px",
             Tile::Locked);
  stage_tile(out, "png/StageSelect/tile_cleared", hex(0xFFE58F),
             "cleared stage (star badge top-right); number digits centred at (70, 67) px",
             Tile::Cleared);
  stage_digits(out);
  back_button(out);
  header(out);
}

}  // namespace gen
