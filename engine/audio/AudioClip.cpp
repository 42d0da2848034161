/*
 * Turns the bytes of a sound file into an AudioClip that keeps them encoded, along with the frame
 * count, frequency and channels. DecodeClip picks the format by the first bytes, not by the file
 * name. A WAV is tried by ReadPcmWav first and decoded by SDL only if that gives nothing; an Ogg
 * goes to ReadOggStreamFacts. Failure is a null clip with the reason in error.
 */
#include "engine/audio/AudioClip.h"

#include <SDL_audio.h>
#include <SDL_error.h>
#include <SDL_rwops.h>

#include <algorithm>
#include <optional>
#include <string_view>

#include "engine/audio/detail/OggLength.h"

namespace ts {
namespace {

// Bytes 4 to 7 hold the RIFF size and are not compared. The 12 bytes required here are the header
// that ReadPcmWav skips.
bool LooksLikeWav(std::string_view b) {
  return b.size() >= 12 && b.substr(0, 4) == "RIFF" && b.substr(8, 4) == "WAVE";
}
bool LooksLikeOgg(std::string_view b) {
  return b.size() >= 4 && b.substr(0, 4) == "OggS";
}

// Reads a little-endian number of up to 4 bytes, highest byte first: 44 AC 00 00 in hex gives
// 0xAC44, or 44100. The caller must make sure that at + size lies within b. The cast to unsigned
// char keeps bytes above 127 from being sign-extended.
std::uint32_t Little(std::string_view b, std::size_t at, int size) {
  std::uint32_t v = 0;
  for (int i = size - 1; i >= 0; --i)
    v = v << 8 | static_cast<unsigned char>(b[at + static_cast<std::size_t>(i)]);
  return v;
}

struct PcmFacts {
  std::uint64_t frames = 0;
  int frequency = 0;
  int channels = 0;
};

// The facts of a plain PCM WAV (8, 16, 24 or 32-bit integers, 32-bit floats) read from its
// chunks, so loading a clip does not decode it; other kinds answer nothing. A data chunk longer
// than the file counts what the file holds, as a decoder would.
std::optional<PcmFacts> ReadPcmWav(std::string_view b) {
  std::size_t at = 12;
  int format = 0, channels = 0, bits = 0;
  std::uint32_t frequency = 0;
  // Each chunk is a 4-byte id, a 4-byte size and a body; the walk ends when no full chunk header
  // is left.
  while (at + 8 <= b.size()) {
    const std::string_view id = b.substr(at, 4);
    const std::uint32_t size = Little(b, at + 4, 4);
    const std::size_t body = at + 8;
    if (id == "fmt ") {
      if (size < 16 || body + 16 > b.size()) return std::nullopt;
      format = static_cast<int>(Little(b, body, 2));
      channels = static_cast<int>(Little(b, body + 2, 2));
      frequency = Little(b, body + 4, 4);
      bits = static_cast<int>(Little(b, body + 14, 2));
    } else if (id == "data") {
      // Also refuses a data chunk that comes before any "fmt ", since format is still 0 then.
      const bool pcm = (format == 1 && (bits == 8 || bits == 16 || bits == 24 || bits == 32)) ||
                       (format == 3 && bits == 32);
      if (!pcm || channels <= 0 || frequency == 0 || frequency > 0x7fffffffu) return std::nullopt;
      // For 16-bit stereo a frame is 4 bytes, so 176400 bytes held make 44100 frames. The division
      // drops an incomplete last frame.
      const std::uint64_t held = std::min<std::uint64_t>(size, b.size() - body);
      return PcmFacts{
          held / (static_cast<std::uint64_t>(bits / 8) * static_cast<std::uint64_t>(channels)),
          static_cast<int>(frequency), channels};
    }
    at = body + size + (size & 1u);  // chunks are padded to an even length
  }
  return std::nullopt;
}

// Counts the WAV's frames exactly without any audio device: read from the chunks for plain PCM;
// decoded to PCM for the compressed kinds SDL also reads, counting the decoded samples.
std::shared_ptr<const AudioClip> DecodeWav(std::string name, std::string assetPath,
                                           std::string bytes, std::string& error) {
  if (const auto facts = ReadPcmWav(bytes))
    return std::make_shared<const AudioClip>(std::move(name), std::move(assetPath),
                                             AudioFileFormat::Wav, facts->frames, facts->frequency,
                                             facts->channels, std::move(bytes));
  // SDL reads straight from bytes without copying, so they may be moved into the clip only after
  // the decoding.
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  if (!rw) {
    error = SDL_GetError();
    return nullptr;
  }
  SDL_AudioSpec pcmFormat{};
  Uint8* pcm = nullptr;
  Uint32 pcmBytes = 0;
  // The 1 makes SDL close rw itself, on failure too.
  if (!SDL_LoadWAV_RW(rw, 1, &pcmFormat, &pcm, &pcmBytes)) {
    error = SDL_GetError();
    return nullptr;
  }
  // The samples can go at once: only their byte count is used below.
  SDL_FreeWAV(pcm);
  const std::uint64_t frameBytes =
      static_cast<std::uint64_t>(SDL_AUDIO_BITSIZE(pcmFormat.format) / 8) * pcmFormat.channels;
  // Guards the division below and the clip's length.
  if (frameBytes == 0 || pcmFormat.freq <= 0) {
    error = "a WAV without samples per second or channels";
    return nullptr;
  }
  return std::make_shared<const AudioClip>(std::move(name), std::move(assetPath),
                                           AudioFileFormat::Wav, pcmBytes / frameBytes,
                                           pcmFormat.freq, pcmFormat.channels, std::move(bytes));
}

}  // namespace

// The length is in seconds: 66150 frames at 44100 per second last 1.5. A frequency of 0 or less
// gives a length of 0 instead of a division by it.
AudioClip::AudioClip(std::string name, std::string assetPath, AudioFileFormat format,
                     std::uint64_t frames, int frequency, int channels, std::string encoded)
    : name_(std::move(name)),
      assetPath_(std::move(assetPath)),
      format_(format),
      frames_(frames),
      frequency_(frequency),
      channels_(channels),
      length_(frequency > 0 ? static_cast<double>(frames) / frequency : 0.0),
      encoded_(std::move(encoded)) {}

// Drops the folders first, so a dot in a folder name does not count, then cuts at the last dot:
// "v1.2/click.loud.wav" gives "click.loud", and ".wav" stays as it is.
std::string ClipNameOf(std::string_view fileName) {
  if (const auto slash = fileName.find_last_of("/\\"); slash != std::string_view::npos)
    fileName.remove_prefix(slash + 1);
  const auto dot = fileName.rfind('.');
  // A leading dot starts the name, not an extension.
  if (dot != std::string_view::npos && dot > 0) fileName = fileName.substr(0, dot);
  return std::string(fileName);
}

std::shared_ptr<const AudioClip> DecodeClip(std::string name, std::string assetPath,
                                            std::string bytes, std::string& error) {
  if (LooksLikeWav(bytes))
    return DecodeWav(std::move(name), std::move(assetPath), std::move(bytes), error);
  if (LooksLikeOgg(bytes)) {
    const auto facts = ReadOggStreamFacts(bytes);
    if (!facts) {
      error = "an Ogg stream that is neither Vorbis nor Opus, or is cut short";
      return nullptr;
    }
    return std::make_shared<const AudioClip>(std::move(name), std::move(assetPath),
                                             AudioFileFormat::Ogg, facts->frames, facts->frequency,
                                             facts->channels, std::move(bytes));
  }
  error = "neither a WAV nor an Ogg file";
  return nullptr;
}

}  // namespace ts
