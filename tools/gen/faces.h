// The little faces blocks wear: calm when resting, three flavours of
// "unbalanced" while they wobble, and a big grin for the title screen.
#pragma once

#include <cairo.h>

namespace gen {

enum class Face {
  Calm,     // soft eyes, small smile, blush
  Worried,  // tilted brows, wavy mouth, a sweat drop
  Dizzy,    // spiral eyes, wobbly mouth
  Panic,    // wide eyes, open mouth, two sweat drops
  Happy,    // closed happy eyes and a big open smile
  Sleepy,   // closed eyes, tiny smile (balloons and resting items)
};

// size is the face's width; the face is roughly size * 0.6 tall, centred on (cx, cy).
void draw_face(cairo_t* cr, double cx, double cy, double size, Face face);

}  // namespace gen
