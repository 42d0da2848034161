/*
 * Runs the sprite groups in table order, each drawing straight into the writer, then the sound
 * groups, whose finished clips are passed to the writer one by one, and reports each group's count
 * if a progress callback is set.
 */
#include "generate.h"

#include "art.h"
#include "synth.h"

namespace gen {

void generate_content(ContentWriter& out, const Progress& progress) {
  const struct {
    const char* name;
    void (*draw)(ContentWriter&);
  } groups[] = {
      {"blocks", draw_blocks},
      {"items", draw_items},
      {"bombs_and_extend", draw_bombs_and_extend},
      {"stage", draw_stage},
      {"backgrounds", draw_backgrounds},
      {"title", draw_title},
      {"hud", draw_hud},
      {"menus", draw_menus},
      {"misc", draw_misc},
      {"feedback", draw_feedback},
      {"controls", draw_controls},
  };
  for (const auto& g : groups) {
    // The draw functions return nothing, so a group's size is the growth of the sprite list: 40
    // before and 52 after reports 12.
    const std::size_t before = out.sprites().size();
    g.draw(out);
    if (progress) progress(g.name, out.sprites().size() - before, "sprites");
  }
  const struct {
    const char* name;
    std::vector<Clip> (*make)();
  } sounds[] = {{"effects", make_sound_effects}, {"music", make_music}};
  for (const auto& s : sounds) {
    const std::vector<Clip> clips = s.make();
    for (const Clip& c : clips)
      out.clip(c.path, c.samples, kSampleRate, c.note, c.encoding, c.quality);
    if (progress) progress(s.name, clips.size(), "clips");
  }
}

}  // namespace gen
