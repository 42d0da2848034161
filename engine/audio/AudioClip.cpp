#include "engine/audio/AudioClip.h"

#include <SDL_audio.h>
#include <SDL_error.h>
#include <SDL_rwops.h>

#include "engine/audio/OggLength.h"

namespace ts {
namespace {

bool LooksLikeWav(std::string_view b) { return b.size() >= 12 && b.substr(0, 4) == "RIFF" && b.substr(8, 4) == "WAVE"; }
bool LooksLikeOgg(std::string_view b) { return b.size() >= 4 && b.substr(0, 4) == "OggS"; }

// Decodes the WAV to PCM (without any audio device) to count its frames exactly; SDL also reads
// the compressed WAV kinds, and the count is that of the decoded samples.
std::shared_ptr<const AudioClip> DecodeWav(std::string name, std::string assetPath, std::string bytes,
                                           std::string& error) {
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  if (!rw) {
    error = SDL_GetError();
    return nullptr;
  }
  SDL_AudioSpec pcmFormat{};
  Uint8* pcm = nullptr;
  Uint32 pcmBytes = 0;
  if (!SDL_LoadWAV_RW(rw, 1, &pcmFormat, &pcm, &pcmBytes)) {
    error = SDL_GetError();
    return nullptr;
  }
  SDL_FreeWAV(pcm);
  const std::uint64_t frameBytes = static_cast<std::uint64_t>(SDL_AUDIO_BITSIZE(pcmFormat.format) / 8) * pcmFormat.channels;
  if (frameBytes == 0 || pcmFormat.freq <= 0) {
    error = "a WAV without samples per second or channels";
    return nullptr;
  }
  return std::make_shared<const AudioClip>(std::move(name), std::move(assetPath), AudioFileFormat::Wav,
                                           pcmBytes / frameBytes, pcmFormat.freq, pcmFormat.channels, std::move(bytes));
}

}  // namespace

AudioClip::AudioClip(std::string name, std::string assetPath, AudioFileFormat format, std::uint64_t frames,
                     int frequency, int channels, std::string encoded)
    : name_(std::move(name)),
      assetPath_(std::move(assetPath)),
      format_(format),
      frames_(frames),
      frequency_(frequency),
      channels_(channels),
      length_(frequency > 0 ? static_cast<double>(frames) / frequency : 0.0),
      encoded_(std::move(encoded)) {}

std::string ClipNameOf(std::string_view fileName) {
  if (const auto slash = fileName.find_last_of("/\\"); slash != std::string_view::npos)
    fileName.remove_prefix(slash + 1);
  const auto dot = fileName.rfind('.');
  // A leading dot starts the name, not an extension.
  if (dot != std::string_view::npos && dot > 0) fileName = fileName.substr(0, dot);
  return std::string(fileName);
}

std::shared_ptr<const AudioClip> DecodeClip(std::string name, std::string assetPath, std::string bytes,
                                            std::string& error) {
  if (LooksLikeWav(bytes)) return DecodeWav(std::move(name), std::move(assetPath), std::move(bytes), error);
  if (LooksLikeOgg(bytes)) {
    const auto facts = ReadOggStreamFacts(bytes);
    if (!facts) {
      error = "an Ogg stream that is neither Vorbis nor Opus, or is cut short";
      return nullptr;
    }
    return std::make_shared<const AudioClip>(std::move(name), std::move(assetPath), AudioFileFormat::Ogg,
                                             facts->frames, facts->frequency, facts->channels, std::move(bytes));
  }
  error = "neither a WAV nor an Ogg file";
  return nullptr;
}

}  // namespace ts
