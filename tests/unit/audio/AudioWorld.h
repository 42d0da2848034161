#pragma once
// A test world with the audio layer: its components, the clip loader, an audio module (silent, or
// over a backend of the test's) and the trace events of the run.
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/audio/AudioComponents.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/ClipLoading.h"
#include "tests/support/SoundFiles.h"
#include "tests/support/TestWorld.h"

namespace ts::testing {

// Frames of an exactly representable length, so that clip ends land on frame boundaries.
inline constexpr float kEighth = 0.125f;

struct AudioWorld : TestWorld {
  explicit AudioWorld(std::unique_ptr<AudioBackend> backend = nullptr)
      : TestWorld(RegisterAudioComponents) {
    RegisterClipLoader(*assets);
    audio = backend ? &InstallAudio(E(), std::move(backend))
                    : &InstallAudio(E(), AudioSettings{.device = false});
    E().GetTrace().SetListener([this](const nlohmann::json& line) { trace.push_back(line); });
  }
  // The world shuts down after this part of it is gone: stop listening first.
  ~AudioWorld() { E().GetTrace().SetListener({}); }
  AudioWorld(const AudioWorld&) = delete;
  AudioWorld& operator=(const AudioWorld&) = delete;

  // A clip "Audio/SE/<name>" lasting `seconds`, loaded through the store.
  std::shared_ptr<const AudioClip> Clip(const std::string& name, double seconds) {
    Write("Audio/SE/" + name + ".wav", WavOfSeconds(seconds));
    return assets->Load<AudioClip>("Audio/SE/" + name);
  }

  AudioSource& Source(const std::string& name, std::shared_ptr<const AudioClip> clip,
                      bool loop = false, GameObject* parent = nullptr) {
    auto& source = E().CreateObject(name, parent).AddComponent<AudioSource>();
    source.SetClip(std::move(clip));
    source.SetLoop(loop);
    return source;
  }

  // The trace events of one kind, each as "source" or "source:clip".
  std::vector<std::string> Events(const std::string& event) const {
    std::vector<std::string> out;
    for (const auto& line : trace) {
      if (line["event"] != event) continue;
      std::string s = line.value("source", "");
      if (line.contains("clip")) s += ":" + line["clip"].get<std::string>();
      out.push_back(s);
    }
    return out;
  }

  AudioSystem* audio = nullptr;
  std::vector<nlohmann::json> trace;
};

}  // namespace ts::testing
