// Background pieces shared by the full-screen backgrounds and the title
// sprites: puffy clouds and rolling hills.
#pragma once

#include <cairo.h>

#include "palette.h"

namespace gen {

// A cloud about 200 * scale pixels wide and 100 * scale tall, centred on (cx, cy).
void paint_cloud(cairo_t* cr, double cx, double cy, double scale, double alpha);

// A band of rolling hills across the full width: the top edge waves around
// y_top with the given amplitude and number of bumps; filled down to y_bottom.
void paint_hills(cairo_t* cr, double width, double y_top, double y_bottom, double amplitude,
                 double bumps, double phase, Rgb colour);

}  // namespace gen
