/*
 * Builds a whole WAV file in memory, a 44-byte header followed by the samples. The helpers append
 * bytes lowest first by shifting, so the result does not depend on the host's byte order. Both
 * header sizes are computed from the sample count before anything is written, so no field is
 * patched later.
 */
#include "wav_writer.h"

#include <algorithm>
#include <cmath>

namespace gen {

namespace {

void put_u32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>((v >> (8 * i)) & 0xFFu));
}

void put_u16(std::vector<std::uint8_t>& out, std::uint16_t v) {
  out.push_back(static_cast<std::uint8_t>(v & 0xFFu));
  out.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFFu));
}

// The array reference accepts only five-char arrays, so a tag of the wrong length fails to
// compile; the closing zero is not written.
void put_tag(std::vector<std::uint8_t>& out, const char (&tag)[5]) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(tag[i]));
}

}  // namespace

std::vector<std::uint8_t> encode_wav_pcm16(const std::vector<float>& samples, int sample_rate) {
  constexpr std::uint16_t channels = 1;
  constexpr std::uint16_t bits = 16;
  constexpr std::uint16_t block_align = channels * bits / 8;
  const auto data_bytes = static_cast<std::uint32_t>(samples.size() * block_align);

  std::vector<std::uint8_t> out;
  out.reserve(44 + data_bytes);
  put_tag(out, "RIFF");
  put_u32(out, 36 + data_bytes);  // everything after this field
  put_tag(out, "WAVE");
  put_tag(out, "fmt ");
  put_u32(out, 16);  // size of the PCM format block
  put_u16(out, 1);   // PCM
  put_u16(out, channels);
  put_u32(out, static_cast<std::uint32_t>(sample_rate));
  put_u32(out, static_cast<std::uint32_t>(sample_rate) * block_align);  // byte rate
  put_u16(out, block_align);
  put_u16(out, bits);
  put_tag(out, "data");
  put_u32(out, data_bytes);
  for (float s : samples) {
    const double clamped = std::clamp(static_cast<double>(s), -1.0, 1.0);
    // Scaling by 32767 keeps +1.0 within int16 range; 0.5 gives 16383.5, which rounds to 16384.
    const auto v = static_cast<std::int16_t>(std::lround(clamped * 32767.0));
    put_u16(out, static_cast<std::uint16_t>(v));
  }
  return out;
}

}  // namespace gen
