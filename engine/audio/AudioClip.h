#pragma once
// A sound as loaded from the content: its name, its exact length and the encoded file, which a
// mixer decodes when it first plays the clip. Lengths come from the file itself (decoded PCM for
// WAV, the stream's last sample position for Ogg), never from a device, so a run without audio
// hardware times its sounds exactly as a run with it.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace ts {

enum class AudioFileFormat { Wav, Ogg };

class AudioClip {
 public:
  AudioClip(std::string name, std::string assetPath, AudioFileFormat format, std::uint64_t frames,
            int frequency, int channels, std::string encoded);

  const std::string& Name() const { return name_; }
  // The content path of the file ("Audio/SE/JG_CLEAR.wav"); empty for a clip made in code.
  const std::string& AssetPath() const { return assetPath_; }
  AudioFileFormat Format() const { return format_; }
  std::uint64_t Frames() const { return frames_; }  // sample frames (one sample per channel)
  int Frequency() const { return frequency_; }      // sample frames per second
  int Channels() const { return channels_; }
  // Seconds: frames / frequency.
  double Length() const { return length_; }
  // The file as it was read, for the mixer.
  const std::string& Encoded() const { return encoded_; }

 private:
  std::string name_;
  std::string assetPath_;
  AudioFileFormat format_;
  std::uint64_t frames_;
  int frequency_;
  int channels_;
  double length_;
  std::string encoded_;
};

// The clip name of a file: its file name without the last extension, so "SCREW_SE_0.4.wav"
// names the clip "SCREW_SE_0.4".
std::string ClipNameOf(std::string_view fileName);

// Reads a clip from the bytes of a WAV or Ogg (Vorbis or Opus) file, recognised by its content.
// Null with `error` set when the bytes are neither or cannot be read.
std::shared_ptr<const AudioClip> DecodeClip(std::string name, std::string assetPath,
                                            std::string bytes, std::string& error);

}  // namespace ts
