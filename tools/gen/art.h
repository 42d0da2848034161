// The sprite groups. Each function draws one group and hands every sprite to
// the writer; main runs them in order and reports progress.
#pragma once

#include "content_writer.h"

namespace gen {

void draw_blocks(ContentWriter& out);            // plain blocks with faces, lock blocks
void draw_items(ContentWriter& out);             // balloon, bombs, extending block parts
void draw_bombs_and_extend(ContentWriter& out);  // closed extending block, fuse spark, timer badge
void draw_stage(ContentWriter& out);             // platforms, pillar, slope, ground, water
void draw_backgrounds(ContentWriter& out);       // full-screen backgrounds and the wipe mask
void draw_title(ContentWriter& out);             // logo, start labels, title blocks, clouds
void draw_hud(ContentWriter& out);               // next-block frame, timer, bomb gauge
void draw_menus(ContentWriter& out);             // result windows and stage select
void draw_controls(ContentWriter& out);          // pause, sound settings, first-stage hint
void draw_misc(ContentWriter& out);              // advert card, plain white, debug panel
void draw_feedback(ContentWriter& out);          // refused mark, aim guide, splash

}  // namespace gen
