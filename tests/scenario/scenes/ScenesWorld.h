#pragma once
// A game world for the navigation tests: the drawing, audio, input, platform and tween layers a
// screen needs (headless), the persistent object with the scene lists, the fade overlay and the
// audio manager, short sound files, a title, a stage select screen, the common stage scene and
// stages 1 to 21. Buttons are pressed at the start of a frame, where the UI delivers real presses.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/AudioComponents.h"
#include "engine/audio/ClipLoading.h"
#include "engine/core/EngineModule.h"
#include "engine/core/Log.h"
#include "engine/input/InstallInput.h"
#include "engine/platform/InstallPlatform.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/Sprite.h"
#include "engine/render/detail/FadeMaskDrawer.h"
#include "engine/render/detail/UIButton.h"
#include "engine/tween/Tweens.h"
#include "game/audio/AudioManager.h"
#include "game/core/SharedState.h"
#include "game/frame/ResultMenuCtrl.h"
#include "game/scenes/AndroidReturn.h"
#include "game/scenes/Fade.h"
#include "game/scenes/SceneChange.h"
#include "tests/scenario/GameWorld.h"
#include "tests/support/SoundFiles.h"

namespace ts::testing {

// Frames of 1/32 s: exact in binary, so fade times never land on a frame boundary by rounding.
inline constexpr float kFrame = 1.0f / 32.0f;
inline constexpr int kLastStage = 21;

inline std::string StageSceneName(int n) {
  return std::string("Stage_") + (n < 10 ? "0" : "") + std::to_string(n);
}

// Runs calls at the start of chosen frames, where the UI hands presses to buttons.
class FrameCalls : public EngineModule {
 public:
  void At(std::uint64_t frame, std::function<void()> call) {
    calls_.emplace(frame, std::move(call));
  }
  void BeginFrame(Engine& engine) override {
    auto [from, to] = calls_.equal_range(engine.FrameCount());
    std::vector<std::function<void()>> due;
    for (auto it = from; it != to; ++it) due.push_back(it->second);
    calls_.erase(from, to);
    for (auto& call : due) call();
  }

 private:
  std::multimap<std::uint64_t, std::function<void()>> calls_;
};

// The result a stage's ResultMenuCtrl has decided. Deciding one for real takes a whole stage end
// (result window, jingle, advert); these tests only need the decision, so they set the private
// field through an explicit instantiation, which the language allows to name private members.
struct ResultField {
  using type = game::ResultMenuCtrl::RESULT game::ResultMenuCtrl::*;
  friend type ResultMember(ResultField);
};
template <class Tag, typename Tag::type Member>
struct ResultAccess {
  friend typename Tag::type ResultMember(Tag) { return Member; }
};
template struct ResultAccess<ResultField, &game::ResultMenuCtrl::result>;

inline void DecideResult(game::ResultMenuCtrl& ctrl, game::ResultMenuCtrl::RESULT result) {
  ctrl.*ResultMember(ResultField{}) = result;
}

struct Sound {
  std::uint64_t frame;
  std::string clip;
  bool operator==(const Sound&) const = default;
};
inline std::ostream& operator<<(std::ostream& os, const Sound& s) {
  return os << s.clip << "@" << s.frame;
}

// Where the content puts the back-key object: in each scene, or on the persistent object.
enum class BackKeyObject { PerScene, Persistent };

class ScenesWorld {
 public:
  // `commonScene`: the common stage scene's name, in the scene list and as a file.
  explicit ScenesWorld(Platform platform = Platform::Android,
                       BackKeyObject backKey = BackKeyObject::PerScene,
                       std::string commonScene = "StageCommon")
      : backKeyObject_(backKey), commonScene_(std::move(commonScene)) {
    RegisterSpriteLoader(*w.assets);
    RegisterClipLoader(*w.assets);
    InputSettings in;
    in.platform = platform;
    input = &InstallInput(E(), in);
    InstallPlatform(E(), PlatformSettings{data.Path().string()});
    InstallTweens(E());
    calls = &E().AddModule(std::make_unique<FrameCalls>());
    E().GetTrace().SetListener([this](const nlohmann::json& line) { trace.push_back(line); });
    WriteContent();
  }
  ~ScenesWorld() { E().GetTrace().SetListener({}); }
  ScenesWorld(const ScenesWorld&) = delete;
  ScenesWorld& operator=(const ScenesWorld&) = delete;

  Engine& E() { return w.E(); }

  // Loads a screen as the game's first scene and runs its first frame (the title music starts).
  void Start(const std::string& scene) {
    E().LoadScene(scene, LoadMode::Single);
    Frames(1);
  }
  // Loads stage n as the stage select screen would, without a transition.
  void StartStage(int n) {
    E().LoadScene(commonScene_, LoadMode::Single);
    game::ShareData::instance()->OpenStageNum = n;
    E().LoadScene(StageSceneName(n), LoadMode::Additive);
    Frames(1);
  }

  void Frames(int n) { w.Frames(n, kFrame); }
  // Runs one frame that begins with `call`; returns that frame's number.
  std::uint64_t InNextFrame(std::function<void()> call) {
    const std::uint64_t frame = E().FrameCount() + 1;
    calls->At(frame, std::move(call));
    Frames(1);
    return frame;
  }
  // Presses the button on object `name` in the next frame; returns that frame's number.
  std::uint64_t Tap(const std::string& name) {
    return InNextFrame([this, name] {
      GameObject* o = E().FindObject(name);
      ASSERT_NE(o, nullptr) << name;
      o->GetComponent<UIButton>()->Press();
    });
  }
  // Releases the back key in the next frame; returns that frame's number.
  std::uint64_t Back() {
    input->Push(InputEvent::KeyReleased(Key::Back));
    Frames(1);
    return E().FrameCount();
  }
  // Runs frames until no transition runs (at most `limit`).
  void UntilSettled(int limit = 60) {
    for (int i = 0; i < limit && game::SceneChange::isLoading; ++i) Frames(1);
  }

  game::Fade& FadeOverlay() { return *E().FindObject("FadeCanvas")->GetComponent<game::Fade>(); }
  float Cover() { return E().FindObject("FadeCanvas")->GetComponent<FadeMaskDrawer>()->Range(); }
  game::SceneChange& ChangeOn(const std::string& name) {
    return *E().FindObject(name)->GetComponent<game::SceneChange>();
  }
  game::AndroidReturn& BackKey() {
    return *E().FindObject("AndroidReturn")->GetComponent<game::AndroidReturn>();
  }
  std::string Music() { return game::AudioManager::instance()->CurrentBGMName(); }
  std::vector<std::string> LoadedScenes() {
    std::vector<std::string> out;
    for (int i = 0; i < E().SceneCount(); ++i) out.push_back(E().SceneAt(i)->name);
    return out;
  }

  // Sounds started since `fromFrame` (effects and music), in order.
  std::vector<Sound> SoundsFrom(std::uint64_t fromFrame) const {
    std::vector<Sound> out;
    for (const auto& line : trace)
      if (line["event"] == "audio.play" && line["frame"].get<std::uint64_t>() >= fromFrame)
        out.push_back({line["frame"].get<std::uint64_t>(), line["clip"].get<std::string>()});
    return out;
  }
  // The frames in which scene `name` was loaded.
  std::vector<std::uint64_t> LoadFrames(const std::string& name) const {
    std::vector<std::uint64_t> out;
    for (const auto& line : trace)
      if (line["event"] == "scene.load" && line["name"] == name)
        out.push_back(line["frame"].get<std::uint64_t>());
    return out;
  }

  TempDir data;  // the persistent data directory; outlives the world
  GameWorld w{[](ComponentRegistry& r) {
    RegisterRenderComponents(r);
    RegisterAudioComponents(r);
  }};
  InputState* input = nullptr;
  FrameCalls* calls = nullptr;
  std::vector<nlohmann::json> trace;

 private:
  BackKeyObject backKeyObject_;
  std::string commonScene_;

  void WriteContent() {
    for (const char* se : {"SELECT_TAP_BUTTOM_SE", "BACK_BUTTOM_SE"})
      w.Write(std::string("Audio/SE/") + se + ".wav", WavOfSeconds(0.125));
    for (const char* bgm : {"title", "STAGE_PT1", "STAGE_PT2", "STAGE_PT3"})
      w.Write(std::string("Audio/BGM/") + bgm + ".wav", WavOfSeconds(4.0));

    nlohmann::json stages = nlohmann::json::array({""});
    for (int n = 1; n <= kLastStage; ++n) {
      stages.push_back(StageSceneName(n));
      w.Write("scenes/" + StageSceneName(n) + ".json",
              R"({"objects": [{"name": "Blocks of )" + StageSceneName(n) + R"("}]})");
    }
    const std::string backKeyObject =
        R"({"name": "AndroidReturn", "components": [{"type": "AndroidReturn"}, {"type": "SceneChange"}]})";
    const bool persistentBackKey = backKeyObject_ == BackKeyObject::Persistent;
    const std::string backKey = persistentBackKey ? R"({"name": "Nothing"})" : backKeyObject;
    w.Write("templates/Persistent.json",
            R"({"name": "Persistent",
      "components": [{"type": "ShareObject"}, {"type": "ShareData"},
        {"type": "SceneListData", "SceneList": ["NewTitle", "StageSelect", ")" +
                commonScene_ + R"("], "StageList": )" + stages.dump() + R"(}],
      "children": [
        {"name": "FadeCanvas", "components": [{"type": "Fade"}, {"type": "FadeMaskDrawer"}]},
        {"name": "AudioManager", "components": [{"type": "AudioManager"}]})" +
                (persistentBackKey ? ", " + backKeyObject : std::string()) + "]}");
    auto button = [](const std::string& name, int stageNum, const std::string& operation) {
      return R"({"name": ")" + name + R"(", "components": [{"type": "SceneChange", "StageNum": )" +
             std::to_string(stageNum) + R"(}, {"type": "UIButton", "operation": ")" + operation +
             R"("}]})";
    };
    w.Write("scenes/NewTitle.json", R"({"objects": [{"template": "templates/Persistent"}, )" +
                                        backKey + ", " + button("Start", 1, "ChangeScene") + ", " +
                                        button("Stage3", 3, "ChangeScene_toStage") + "]}");
    w.Write("scenes/StageSelect.json", R"({"objects": [{"template": "templates/Persistent"}, )" +
                                           backKey + ", " +
                                           button("Back", 0, "ChangeScene_toBack") + ", " +
                                           button("Stage3", 3, "ChangeScene_toStage") + ", " +
                                           button("Stage9", 9, "ChangeScene_toStage") + "]}");
    w.Write("scenes/" + commonScene_ + ".json",
            R"({"objects": [{"template": "templates/Persistent"}, )" + backKey +
                R"(, {"name": "UI", "components": [{"type": "ResultMenuCtrl"}]}, )" +
                button("Next", 0, "NextStage_toNextStage") + ", " +
                button("Retry", 0, "RetryStage") + ", " + button("Select", 1, "ChangeReturn") +
                ", " + button("Common", 2, "ChangeScene") + "]}");
    w.Write("scenes/Other.json",
            R"({"objects": [{"template": "templates/Persistent"}, )" + backKey + "]}");
  }
};

}  // namespace ts::testing
