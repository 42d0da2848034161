// Ogg Vorbis mono files, encoded with libvorbis at a fixed quality. The encoder is deterministic
// and the stream's serial number comes from the caller, so the same samples give the same bytes
// on every run.
#pragma once

#include <cstdint>
#include <vector>

namespace gen {

// Encodes samples in [-1, 1] (values outside are clamped) into a complete Ogg Vorbis file image
// at libvorbis' variable-bit-rate `quality` (-0.1 to 1.0).
// The stream's last granule position is the sample count, so a reader gets the exact length.
// Throws std::runtime_error when libvorbis refuses the settings.
std::vector<std::uint8_t> encode_ogg_vorbis(const std::vector<float>& samples, int sample_rate,
                                            float quality, std::uint32_t serial);

}  // namespace gen
