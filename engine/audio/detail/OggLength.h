#pragma once
// The exact length of an Ogg Vorbis or Ogg Opus stream from its page headers: the sample rate
// (and Opus' pre-skip) from the first packet, the sample count from the granule position of the
// last page. No decoder is needed, so it works where no audio library can be opened.
#include <cstdint>
#include <optional>
#include <string_view>

namespace ts {

struct OggStreamFacts {
  std::uint64_t frames = 0;
  int frequency = 0;
  int channels = 0;
};

// nullopt when the bytes are not an Ogg stream of Vorbis or Opus with a usable last page.
std::optional<OggStreamFacts> ReadOggStreamFacts(std::string_view bytes);

}  // namespace ts
