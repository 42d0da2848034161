#pragma once
// A fresh process's game state with the save store in a fresh temporary folder for each test
// (the fixture owns that state, not the worlds made in it), and a game world with the scene-list
// and save-data objects a stage brings. Each SaveGame is one start of the program.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "game/persistence/SaveDataCtrl.h"
#include "game/persistence/SaveFileFormat.h"
#include "game/persistence/SaveStore.h"
#include "game/services/MetrixAnalytics.h"
#include "tests/scenario/GameWorld.h"

namespace ts::testing {

inline const std::string kSaveFileName = game::SaveFileName("Test Co", "Tumble Test");
inline const std::string kBom = "\xEF\xBB\xBF";

inline std::optional<std::string> ReadFileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

inline void WriteFileBytes(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// One save file holding `record` (a LocalSaveData JSON text) under "save".
inline std::string SaveFileWith(const std::string& record) {
  return game::EncodeSaveFile({{"save", record}});
}

class SaveTest : public ::testing::Test {
 protected:
  void SetUp() override { Configure(); }
  void TearDown() override { game::ResetGameProcessState(); }

  // The program ends without its end-of-program save (as if it was killed) and starts again.
  void Restart() { Configure(); }
  // The program ends properly: the store writes its map once more.
  void EndProgram() {
    game::SaveStore::Shutdown();
    Configure();
  }
  // The program starts again as a window run, whose saves are written behind.
  void RestartWritingBehind() {
    writeBehind_ = true;
    Configure();
  }
  // Saves stop at the step for which `interruption` returns true, as if the program died.
  static void InterruptSaves(WriteInterruption interruption) {
    game::SaveStoreTestHook::InterruptSaves(std::move(interruption));
  }

  std::filesystem::path File() const { return dir.Path() / kSaveFileName; }
  std::optional<std::string> FileBytes() const { return ReadFileBytes(File()); }
  void WriteFile(const std::string& bytes) const { WriteFileBytes(File(), bytes); }
  std::filesystem::path Aside(int n) const {
    auto p = File();
    p += ".damaged-" + std::to_string(n);
    return p;
  }

  TempDir dir;

 private:
  // A fresh process whose save store keeps its file in `dir`.
  void Configure() {
    game::ResetGameProcessState();
    game::SaveStore::Configure(dir.Path().string(), kSaveFileName, true, writeBehind_);
  }
  bool writeBehind_ = false;
};

// A scene with the stage list (4 slots unless told) and a SaveDataCtrl; loading it is one
// creation of SaveDataCtrl.
class SaveGame {
 public:
  explicit SaveGame(const std::string& stageList = R"(["", "S1", "S2", "S3"])",
                    bool withSaveData = true) {
    w.Write("scenes/Save.json", R"({"objects": [
      {"name": "Lists", "components": [{"type": "SceneListData", "StageList": )" +
                                    stageList + R"(}]},
      {"name": "Save", "components": [)" +
                                    std::string(withSaveData ? R"({"type": "SaveDataCtrl"})" : "") +
                                    R"(]},
      {"name": "Analytics", "components": [{"type": "MetrixAnalytics"}]}]})");
    w.E().LoadScene("Save", LoadMode::Single);
  }
  game::LocalSaveData& Record() { return game::SaveDataCtrl::instance()->localSaveData; }
  game::SaveDataCtrl& Ctrl() { return *game::SaveDataCtrl::instance(); }

  GameWorld w;
};

}  // namespace ts::testing
