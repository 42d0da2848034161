// The little synth orchestra shared by the music loops and the jingles.
#pragma once

#include <cstdint>

#include "synth.h"

namespace gen {

enum class Instrument {
  Lead,       // soft pulse-wave melody voice
  Bell,       // music-box sine with a bright partial
  Pluck,      // short triangle pluck for arpeggios
  Pad,        // slow, detuned triangle chord pad
  Bass,       // round triangle bass
  SynthBass,  // filtered square bass, punchier
  Stab,       // short square chord stab
  Wah,        // filtered square with a wah sweep (the sad jingle)
  Sparkle,    // high glassy ping
  Kick,
  Snare,
  Hat,
  OpenHat,
  Shaker,
};

// Renders one note. Pitched instruments last gate + their release; drums
// have a fixed length and ignore freq and gate. The result always starts and
// ends at zero. The seed feeds the noise of the drums.
Buffer render_voice(Instrument inst, double freq, double gate, double velocity,
                    std::uint32_t seed = 1);

}  // namespace gen
