#pragma once
// A game world for the debug overlay: the platform services (with or without a debug run), the
// persistent object with the scene lists, the save data and the overlay's starter, two screens
// ("Home", the first entry of the scene list, and "Select") and a small "Debug" scene wired like
// the shipped one.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/platform/InstallPlatform.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/UIText.h"
#include "game/debug/CheckMemory.h"
#include "game/debug/DebugMenu.h"
#include "game/debug/DebugStart.h"
#include "game/debug/OpenDebugMenu.h"
#include "game/debug/ResetSaveData.h"
#include "game/debug/StageAllOpen.h"
#include "tests/scenario/persistence/SaveTestSupport.h"

namespace ts::testing {

inline const std::string kDebugSceneList = R"(["Home", "Select", "Common"])";

inline std::string PersistentTemplate(const std::string& sceneList) {
  return R"({"name": "ShareObject", "components": [
      {"type": "ShareObject"}, {"type": "ShareData"},
      {"type": "SceneListData", "SceneList": )" +
         sceneList + R"(, "StageList": ["", "S1", "S2", "S3", "S4"]}],
    "children": [
      {"name": "SaveData", "components": [{"type": "SaveDataCtrl"}]},
      {"name": "DebugStart", "components": [{"type": "DebugStart"}]}]})";
}

inline const std::string kDebugScene = R"({"objects": [
  {"name": "DebugMenu", "components": [{"type": "DebugMenu"}], "children": [
    {"name": "OpenButton", "components": [{"type": "OpenDebugMenu", "Menus": "DebugMenu/Menus"}]},
    {"name": "Menus", "active": false,
     "components": [{"type": "CheckMemory", "MemoryText": "DebugMenu/Menus/MemoryText",
                     "FPSText": "DebugMenu/Menus/FPSText"}],
     "children": [
       {"name": "MemoryText", "components": [{"type": "UIText"}]},
       {"name": "FPSText", "components": [{"type": "UIText"}]},
       {"name": "ResetButton", "components": [{"type": "ResetSaveData"}]},
       {"name": "AllOpenButton", "components": [{"type": "StageAllOpen"}]}]}]}]})";

// A debug run, a plain run, or a world without the platform services at all.
enum class RunKind { Debug, Plain, NoServices };

class DebugGame {
 public:
  explicit DebugGame(RunKind kind = RunKind::Debug, const std::string& sceneList = kDebugSceneList)
      : w([](ComponentRegistry& r) { RegisterRenderComponents(r); }) {
    if (kind != RunKind::NoServices) {
      app = &InstallPlatform(w.E(), PlatformSettings{data.Path().string()});
      app->SetDebugRun(kind == RunKind::Debug);
    }
    w.Write("templates/Persistent.json", PersistentTemplate(sceneList));
    for (const char* screen : {"Home", "Select"})
      w.Write(std::string("scenes/") + screen + ".json",
              R"({"objects": [{"template": "templates/Persistent"}, {"name": ")" +
                  std::string(screen) + R"(Thing"}]})");
    w.Write("scenes/Debug.json", kDebugScene);
  }

  void Load(const std::string& scene) { w.E().LoadScene(scene, LoadMode::Single); }
  void Frames(int n, float dt = 1.0f / 60.0f) { w.Frames(n, dt); }

  template <class T>
  std::vector<T*> All() const {
    return w.engine->FindComponents<T>(true);
  }
  template <class T>
  T& One() {
    auto all = All<T>();
    EXPECT_EQ(all.size(), 1u) << "components of one kind";
    return *all.at(0);
  }
  game::LocalSaveData& Record() { return game::SaveDataCtrl::instance()->localSaveData; }
  std::vector<std::string> SceneNames() const {
    std::vector<std::string> names;
    for (int i = 0; i < w.engine->SceneCount(); ++i) names.push_back(w.engine->SceneAt(i)->name);
    return names;
  }

  TempDir data;
  GameWorld w;
  AppServices* app = nullptr;
};

}  // namespace ts::testing
