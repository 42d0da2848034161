#pragma once
// A stage at its end, headless: the game's components with the drawing and audio layers' own,
// the shipped result window templates, small stand-in pictures and clips, the silent audio
// backend, the advert SDK with its timed presenter, and the analytics service writing into a
// temporary folder. The stage scene holds what the common stage scene provides to the result:
// "FrontCanvas", "UI" with the ResultMenuCtrl, "AndroidReturn", "AudioManager", the advert
// controller, the save data and the play flow.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioComponents.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/ClipLoading.h"
#include "engine/core/Log.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/Sprite.h"
#include "engine/render/UIImage.h"
#include "engine/render/detail/UIButton.h"
#include "game/audio/AudioManager.h"
#include "game/core/SharedState.h"
#include "game/core/StageData.h"
#include "game/frame/ResultMenuCtrl.h"
#include "game/frame/StageEnd.h"
#include "game/persistence/SaveDataCtrl.h"
#include "game/persistence/SaveFileFormat.h"
#include "game/persistence/SaveStore.h"
#include "game/scenes/AndroidReturn.h"
#include "game/scenes/SceneChange.h"
#include "game/services/AdController.h"
#include "game/services/MetrixAnalytics.h"
#include "sdk/ads/SimAds.h"
#include "sdk/analytics/Analytics.h"
#include "tests/scenario/GameWorld.h"
#include "tests/support/SoundFiles.h"

namespace ts::testing {

inline constexpr float kFrame = 1.0f / 60.0f;
inline constexpr double kJingleSeconds = 1.0;  // the stand-in jingles' length
inline constexpr const char* kSaveFile = "test.savedata.json";

inline void WritePng(const std::filesystem::path& file, int w, int h) {
  std::filesystem::create_directories(file.parent_path());
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  ASSERT_NE(s, nullptr) << SDL_GetError();
  SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 200, 220, 255, 255));
  ASSERT_EQ(IMG_SavePNG(s, file.string().c_str()), 0) << IMG_GetError();
  SDL_FreeSurface(s);
}

inline std::string ReadText(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

inline std::string ShippedFile(const std::string& relative) {
  return ReadText(std::filesystem::path(TS_SOURCE_DIR) / "content" / relative);
}

inline const std::vector<std::string> kWindowTemplates{"ClearWindow", "AllClearWindow",
                                                       "GameOverWindow"};

// The stage list of a game with stages 1 to `stages` (slot 0 included).
inline std::string StageListJson(int stages) {
  nlohmann::json list = nlohmann::json::array({""});
  for (int i = 1; i <= stages; ++i) list.push_back("S" + std::to_string(i));
  return list.dump();
}

struct ResultSetup {
  int stages = 20;  // StageList holds stages + 1 entries
  int stage = 3;    // ShareData.OpenStageNum
  AdNetworkMode ads = AdNetworkMode::Fill;
  bool jingles = true;  // JG_CLEAR and JG_FAIL in Audio/SE
  std::optional<std::vector<std::int32_t>> savedStatuses =
      std::nullopt;  // a save file of an earlier run
};

class ResultWorld {
 public:
  explicit ResultWorld(const ResultSetup& setup = {})
      : w([](ComponentRegistry& r) {
          RegisterRenderComponents(r);
          RegisterAudioComponents(r);
        }) {
    // The game world has reset the process state; the save store keeps its file in this world's
    // own folder.
    game::SaveStore::Configure((saves.Path() / "").string(), kSaveFile);
    Log::SetStderrEnabled(false);
    Engine& e = w.E();
    // Each event keeps the game time at which it happened.
    e.GetTrace().SetListener([this, &e](const nlohmann::json& line) {
      trace.push_back(line);
      trace.back()["time"] = e.Time();
    });
    RegisterSpriteLoader(*w.assets);
    RegisterClipLoader(*w.assets);
    InstallAudio(e, std::make_unique<SilentAudioBackend>(kDefaultAudioChannels));
    SimAdsSettings adSettings;
    adSettings.mode = setup.ads;
    ads = &e.AddModule(std::make_unique<SimAds>(e, adSettings));  // timed presenter: 3 s
    analytics = &e.AddModule(std::make_unique<Analytics>(e, data.Path().string()));

    WriteContent(setup);
    if (setup.savedStatuses) {
      game::LocalSaveData record;
      record.isInit = true;
      record.BlockStatuses = *setup.savedStatuses;
      WriteSaveFile(record);
    }
    w.Write("scenes/Stage.json", StageScene(setup));
    e.LoadScene("Stage", LoadMode::Single);
  }
  ~ResultWorld() {
    w.E().Shutdown();
    w.E().GetTrace().SetListener({});
    Log::SetStderrEnabled(true);
  }
  ResultWorld(const ResultWorld&) = delete;
  ResultWorld& operator=(const ResultWorld&) = delete;

  // ---- Driving ----
  void Frame() { w.Frames(1, kFrame); }
  // Runs frames until `done` holds after one, at most `maxFrames`; false when it never did.
  bool RunUntil(const std::function<bool()>& done, int maxFrames = 3000) {
    for (int i = 0; i < maxFrames; ++i) {
      Frame();
      if (done()) return true;
    }
    return false;
  }
  // Sets the outcome flags and lets the play flow run into its result.
  void EndStage(bool clear, bool dead) {
    game::StageData::instance()->isClear = clear;
    game::StageData::instance()->isDead = dead;
    ASSERT_TRUE(RunUntil(
        [] { return game::StageData::instance()->state == game::PlayFlow::STATE::RESULT; }, 20));
  }

  // ---- Looking ----
  GameObject* Window() const {
    GameObject* canvas = w.engine->FindObject("FrontCanvas");
    if (!canvas) return nullptr;
    for (GameObject* child : canvas->Children())
      if (!child->IsDestroyed() && child->GetComponent<game::StageEnd>()) return child;
    return nullptr;
  }
  GameObject* Buttons() const { return Window() ? Window()->FindChild("ButtonParent") : nullptr; }
  bool ButtonsShown() const { return Buttons() && Buttons()->ActiveInHierarchy(); }
  bool OffChildrenShown() const {
    auto* end = Window() ? Window()->GetComponent<game::StageEnd>() : nullptr;
    if (!end || end->OffChildren.empty()) return false;
    for (auto& part : end->OffChildren)
      if (!part.Get() || !part->ActiveInHierarchy()) return false;
    return true;
  }
  GameObject* AudioObject() const {
    return w.engine->FindObject("Share")->FindChild("AudioManager");
  }
  bool AudioOn() const { return AudioObject()->ActiveSelf(); }
  std::string Music() const { return game::AudioManager::instance()->CurrentBGMName(); }
  bool CanReturn() const {
    return w.engine->FindObject("AndroidReturn")->GetComponent<game::AndroidReturn>()->canReturn;
  }
  game::AdController& Ads() const { return *game::AdController::instance(); }

  // The index of the first log line equal to `line` after index `after`, or -1.
  int LogIndex(const std::string& line, int after = -1) const {
    const auto& lines = log.Lines();
    for (auto i = static_cast<std::size_t>(after + 1); i < lines.size(); ++i)
      if (lines[i] == line) return static_cast<int>(i);
    return -1;
  }
  // The clips played, in order.
  std::vector<std::string> Played() const {
    std::vector<std::string> out;
    for (auto& t : trace)
      if (t.value("event", "") == "audio.play") out.push_back(t.value("clip", ""));
    return out;
  }
  // Game time of the first play of `clip`, or -1.
  double PlayedAt(const std::string& clip) const {
    for (auto& t : trace)
      if (t.value("event", "") == "audio.play" && t.value("clip", "") == clip)
        return t.value("time", -1.0);
    return -1.0;
  }
  // Every analytics event as "name:stage".
  std::vector<std::string> Events() const {
    std::vector<std::string> out;
    std::istringstream in(ReadText(analytics->FilePath()));
    for (std::string line; std::getline(in, line);) {
      if (line.empty()) continue;
      const auto j = nlohmann::json::parse(line);
      out.push_back(j["name"].get<std::string>() + ":" +
                    std::to_string(j["params"]["stage"].get<int>()));
    }
    return out;
  }
  std::filesystem::path SaveFile() const { return saves.Path() / kSaveFile; }
  std::optional<std::string> SaveBytes() const {
    if (!std::filesystem::exists(SaveFile())) return std::nullopt;
    return ReadText(SaveFile());
  }
  // The statuses in the save file, empty without one.
  std::vector<std::int32_t> SavedStatuses() const {
    const auto bytes = SaveBytes();
    if (!bytes) return {};
    for (auto& [key, value] : game::DecodeSaveFile(*bytes))
      if (key == "save")
        return nlohmann::json::parse(value)["BlockStatuses"].get<std::vector<std::int32_t>>();
    return {};
  }

  GameWorld w;
  TempDir saves;  // the save file
  TempDir data;   // the analytics file
  SimAds* ads = nullptr;
  Analytics* analytics = nullptr;
  LogCapture log;
  std::vector<nlohmann::json> trace;

 private:
  void WriteContent(const ResultSetup& setup) {
    const auto root = w.content.Path();
    for (const std::string& name : kWindowTemplates) {
      const std::string file = "templates/Result/" + name + ".json";
      w.Write(file, ShippedFile(file));
    }
    for (const char* picture : {"window_clear", "window_allclear", "window_gameover"})
      WritePng(root / "png/Result" / (std::string(picture) + ".png"), 60, 64);
    for (const char* picture : {"btn_next", "btn_retry", "btn_select", "button_panel"})
      WritePng(root / "png/Result" / (std::string(picture) + ".png"), 28, 10);
    WritePng(root / "png/UI/white.png", 4, 4);
    w.Write("Audio/BGM/title.wav", WavOfSeconds(4.0));
    w.Write("Audio/SE/BACK_BUTTOM_SE.wav", WavOfSeconds(0.125));
    if (setup.jingles) {
      w.Write("Audio/SE/JG_CLEAR.wav", WavOfSeconds(kJingleSeconds));
      w.Write("Audio/SE/JG_FAIL.wav", WavOfSeconds(kJingleSeconds));
    }
  }

  void WriteSaveFile(const game::LocalSaveData& record) const {
    std::ofstream(SaveFile(), std::ios::binary)
        << game::EncodeSaveFile({{"save", nlohmann::ordered_json(record).dump()}});
  }

  static std::string StageScene(const ResultSetup& s) {
    return R"({"objects": [
      {"name": "Share", "components": [
         {"type": "ShareData", "OpenStageNum": )" +
           std::to_string(s.stage) + R"(},
         {"type": "SceneListData", "SceneList": ["NewTitle", "StageSelect", "StageCommon"],
          "StageList": )" +
           StageListJson(s.stages) + R"(}],
       "children": [{"name": "AudioManager", "components": [{"type": "AudioManager"}]}]},
      {"name": "AndroidReturn", "components": [{"type": "SceneChange"}, {"type": "AndroidReturn"}]},
      {"name": "Save", "components": [{"type": "SaveDataCtrl"}, {"type": "MetrixAnalytics"}]},
      {"name": "AdController", "components": [
         {"type": "AdController"}, {"type": "AdMobCtrl", "StartTiming": "INIT", "EndTiming": "RESULT"}]},
      {"name": "StageFlow", "components": [
         {"type": "StageFlowCtrl"}, {"type": "StageData", "StartTiming": "PRE_INIT", "EndTiming": "UNLOAD"}]},
      {"name": "Blocks", "tag": "StageData", "components": [{"type": "BlockListCtrl"}]},
      {"name": "FrontCanvas", "components": [{"type": "Canvas", "sortingOrder": 10}]},
      {"name": "UI", "components": [{"type": "ResultMenuCtrl",
         "Prefab_AllCleraWindow": "templates/Result/AllClearWindow",
         "Prefab_CleraWindow": "templates/Result/ClearWindow",
         "Prefab_GameOverWindow": "templates/Result/GameOverWindow"}]}
    ]})";
  }
};

}  // namespace ts::testing
