// Outlined lettering in DejaVu Sans. Text is turned into a path and filled,
// so it is drawn without font hinting and comes out the same on every run.
#pragma once

#include <cairo.h>

#include <string>

#include "palette.h"

namespace gen {

struct TextStyle {
  double size = 32.0;
  bool bold = true;
  Rgb fill = pal::white;
  Rgb outline = pal::ink;
  double outline_width = 0.0;  // visible width outside the glyphs; 0 = none
  Rgb outer = pal::white;
  double outer_width = 0.0;  // a second, wider outline around the first
  double shadow_dy = 0.0;    // soft drop shadow below the text; 0 = none
};

struct TextSize {
  double width = 0.0;   // ink width
  double height = 0.0;  // ink height
};

// Selects DejaVu Sans (Bold) at the given size with hinting off.
void use_font(cairo_t* cr, double size, bool bold);

TextSize measure_text(cairo_t* cr, const std::string& text, double size, bool bold);

// Draws text with its ink box centred on (cx, cy).
void draw_text_centered(cairo_t* cr, const std::string& text, double cx, double cy,
                        const TextStyle& style);

// White lettering with the ink outline that button and panel labels use.
TextStyle outlined_label(double size);

// Largest size (not above max_size) at which the text's ink fits in max_width.
double fit_text_size(cairo_t* cr, const std::string& text, double max_size, double max_width,
                     bool bold = true);

}  // namespace gen
