/*
 * Draws strings as cairo glyph paths, painted back to front: shadow, outer ring, outline, fill.
 * Measuring and drawing select the font through the same helper, so a size found by fitting still
 * holds when the text is drawn with the same weight. Both restore the caller's graphics state, but
 * drawing discards the caller's current path, which cairo_save does not keep.
 */
#include "text.h"

#include "canvas.h"

namespace gen {

void use_font(cairo_t* cr, double size, bool bold) {
  cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL,
                         bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, size);
  cairo_font_options_t* opt = cairo_font_options_create();
  cairo_font_options_set_hint_style(opt, CAIRO_HINT_STYLE_NONE);
  // Unrounded metrics let the ink width grow in proportion to the size, which fit_text_size relies
  // on.
  cairo_font_options_set_hint_metrics(opt, CAIRO_HINT_METRICS_OFF);
  cairo_font_options_set_antialias(opt, CAIRO_ANTIALIAS_GRAY);
  cairo_set_font_options(cr, opt);
  cairo_font_options_destroy(opt);
}

TextSize measure_text(cairo_t* cr, const std::string& text, double size, bool bold) {
  cairo_save(cr);
  use_font(cr, size, bold);
  cairo_text_extents_t ext;
  cairo_text_extents(cr, text.c_str(), &ext);
  cairo_restore(cr);
  return {ext.width, ext.height};
}

double fit_text_size(cairo_t* cr, const std::string& text, double max_size, double max_width,
                     bool bold) {
  const TextSize at_max = measure_text(cr, text, max_size, bold);
  // Text without ink has zero width and must not reach the division below.
  if (at_max.width <= max_width || at_max.width <= 0.0) return max_size;
  // Ink 200 wide at size 40 with 150 allowed gives size 30.
  return max_size * max_width / at_max.width;
}

void draw_text_centered(cairo_t* cr, const std::string& text, double cx, double cy,
                        const TextStyle& style) {
  cairo_save(cr);
  use_font(cr, style.size, style.bold);
  cairo_text_extents_t ext;
  cairo_text_extents(cr, text.c_str(), &ext);
  // The bearing runs from the text origin to the ink's left edge: bearing 2, width 20 and cx 100
  // give x = 88, so the ink spans 90 to 110.
  const double x = cx - (ext.x_bearing + ext.width / 2.0);
  const double y = cy - (ext.y_bearing + ext.height / 2.0);

  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  auto text_path = [&](double dx, double dy) {
    cairo_new_path(cr);
    cairo_move_to(cr, x + dx, y + dy);
    cairo_text_path(cr, text.c_str());
  };

  const double total = style.outline_width + style.outer_width;
  if (style.shadow_dy > 0.0) {
    text_path(0, style.shadow_dy);
    set_color(cr, pal::shadow, 0.25);
    if (total > 0.0) {
      // A stroke is centred on the path, so half of it falls inside the glyphs; doubling leaves
      // the full width visible.
      cairo_set_line_width(cr, total * 2.0);
      cairo_stroke_preserve(cr);
    }
    cairo_fill(cr);
  }
  if (style.outer_width > 0.0) {
    text_path(0, 0);
    cairo_set_line_width(cr, total * 2.0);
    set_color(cr, style.outer);
    cairo_stroke(cr);
  }
  if (style.outline_width > 0.0) {
    text_path(0, 0);
    cairo_set_line_width(cr, style.outline_width * 2.0);
    set_color(cr, style.outline);
    cairo_stroke(cr);
  }
  text_path(0, 0);
  set_color(cr, style.fill);
  cairo_fill(cr);
  cairo_restore(cr);
}

TextStyle outlined_label(double size) {
  TextStyle st;
  st.size = size;
  st.fill = pal::white;
  st.outline = pal::ink;
  st.outline_width = 4;
  return st;
}

}  // namespace gen
