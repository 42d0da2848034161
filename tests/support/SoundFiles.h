#pragma once
// Small sound files for tests, built in memory: PCM WAV files of a known length, and Ogg streams
// whose pages carry just what a length reader looks at (no real Vorbis or Opus audio).
#include <cstdint>
#include <string>
#include <vector>

namespace ts::testing {

// Writes `bytes` bytes of v, least significant first; bytes past the eighth are zero.
inline void PutLittleEndian(std::string& out, std::uint64_t v, int bytes) {
  for (int i = 0; i < bytes; ++i)
    out.push_back(static_cast<char>(i < 8 ? (v >> (8 * i)) & 0xFF : 0));
}

// A PCM WAV of `frames` sample frames of a quiet ramp.
inline std::string MakeWav(int frequency, int channels, int bitsPerSample, std::uint32_t frames) {
  const std::uint32_t frameBytes = static_cast<std::uint32_t>(channels * bitsPerSample / 8);
  const std::uint32_t dataBytes = frames * frameBytes;
  std::string w = "RIFF";
  PutLittleEndian(w, 36 + dataBytes, 4);
  w += "WAVEfmt ";
  PutLittleEndian(w, 16, 4);
  PutLittleEndian(w, 1, 2);  // PCM
  PutLittleEndian(w, static_cast<std::uint64_t>(channels), 2);
  PutLittleEndian(w, static_cast<std::uint64_t>(frequency), 4);
  PutLittleEndian(w, static_cast<std::uint64_t>(frequency) * frameBytes, 4);
  PutLittleEndian(w, frameBytes, 2);
  PutLittleEndian(w, static_cast<std::uint64_t>(bitsPerSample), 2);
  w += "data";
  PutLittleEndian(w, dataBytes, 4);
  for (std::uint32_t i = 0; i < dataBytes; ++i) w.push_back(static_cast<char>(i % 7));
  return w;
}

// A WAV lasting exactly `seconds` at 8000 frames a second (seconds * 8000 must be whole).
inline std::string WavOfSeconds(double seconds) {
  return MakeWav(8000, 1, 16, static_cast<std::uint32_t>(seconds * 8000.0));
}

inline std::string OggPage(std::uint64_t granule, std::uint32_t pageNumber,
                           const std::string& data) {
  std::string p = "OggS";
  p.push_back('\0');                             // version
  p.push_back(pageNumber == 0 ? '\x02' : '\0');  // first page of the stream
  PutLittleEndian(p, granule, 8);
  PutLittleEndian(p, 0x1234, 4);  // serial
  PutLittleEndian(p, pageNumber, 4);
  PutLittleEndian(p, 0, 4);  // checksum: not looked at by length readers
  std::vector<std::uint8_t> lacing;
  std::size_t left = data.size();
  do {
    const std::size_t n = left > 255 ? 255 : left;
    lacing.push_back(static_cast<std::uint8_t>(n));
    left -= n;
    if (n < 255) break;
  } while (true);
  p.push_back(static_cast<char>(lacing.size()));
  for (std::uint8_t l : lacing) p.push_back(static_cast<char>(l));
  return p + data;
}

// An Ogg Vorbis stream of `frames` sample frames; its audio pages hold filler bytes (one of them
// the capture pattern, as real audio may).
inline std::string MakeOggVorbis(int frequency, int channels, std::uint64_t frames) {
  std::string id = std::string("\x01vorbis", 7);
  PutLittleEndian(id, 0, 4);
  id.push_back(static_cast<char>(channels));
  PutLittleEndian(id, static_cast<std::uint64_t>(frequency), 4);
  PutLittleEndian(id, 0, 12);  // bit rates
  id.push_back('\xB8');        // block sizes
  id.push_back('\x01');        // framing
  return OggPage(0, 0, id) + OggPage(frames / 2, 1, std::string(300, 'a') + "OggS") +
         OggPage(frames, 2, std::string(40, 'b'));
}

inline std::string MakeOggOpus(int channels, std::uint16_t preSkip, std::uint64_t granule) {
  std::string head = "OpusHead";
  head.push_back('\x01');
  head.push_back(static_cast<char>(channels));
  PutLittleEndian(head, preSkip, 2);
  PutLittleEndian(head, 44100, 4);  // the input's rate: informative only
  PutLittleEndian(head, 0, 2);
  head.push_back('\0');
  return OggPage(0, 0, head) + OggPage(granule, 1, std::string(100, 'c'));
}

}  // namespace ts::testing
