// 16-bit PCM mono WAV files, header written by hand (RIFF, little-endian).
#pragma once

#include <cstdint>
#include <vector>

namespace gen {

// Converts samples in [-1, 1] (values outside are clamped) to a complete WAV file image.
std::vector<std::uint8_t> encode_wav_pcm16(const std::vector<float>& samples, int sample_rate);

}  // namespace gen
