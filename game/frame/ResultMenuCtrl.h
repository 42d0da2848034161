#pragma once
// The stage result: when the play flow reaches its result phase, the outcome in StageData is
// reported to the analytics service, the matching result window opens on "FrontCanvas" with its
// jingle, the play time is booked, and a clear marks the stage cleared, opens the next one and
// saves the progress.
#include <array>
#include <cstdint>
#include <string>
#include <utility>

#include "engine/assets/AssetStore.h"
#include "engine/core/Task.h"
#include "game/core/MonoSingleton.h"
#include "game/core/StageResultView.h"

namespace ts {
struct ObjectTemplate;
}

namespace ts::game {

class ResultMenuCtrl : public MonoSingleton<ResultMenuCtrl>, public StageResultView {
 public:
  enum class RESULT : std::int32_t { NONE = 0, SUCCESS = 1, FAILURE = 2 };

  static constexpr const char* FRONT_CANVAS_NAME = "FrontCanvas";
  static constexpr const char* CLEAR_JINGLE = "JG_CLEAR";
  static constexpr const char* FAIL_JINGLE = "JG_FAIL";
  static constexpr const char* CLEAR_EVENT = "StageClear";
  static constexpr const char* FAIL_EVENT = "GameOver";
  static constexpr const char* STAGE_PARAM = "stage";
  static constexpr float ADVERT_PREPARE_DELAY = 0.5f;  // seconds

  Asset<ObjectTemplate> Prefab_AllCleraWindow;  // after the last stage has been cleared
  Asset<ObjectTemplate> Prefab_CleraWindow;     // after any other stage has been cleared
  Asset<ObjectTemplate> Prefab_GameOverWindow;  // after a fail

  // Loads the windows' pictures and sounds in the stage's first frame, so the frame that opens a
  // window reads no file, and has the fail window's pictures drawn ahead (a fail may come at any
  // time; RenderSystem::PrepareSprites).
  void OnStart() override;
  // Has the clear window's pictures drawn ahead, and the advert's half a second later (its
  // full-screen picture is the costliest piece): called when the clear's countdown starts, so the
  // frames that show them make none.
  void PrepareClear();
  // Called once by the play flow when the result phase begins.
  void Excute();
  // True once the outcome is decided (the back key may leave the stage only then).
  bool IsResult() const override { return result != RESULT::NONE; }
  RESULT GetResult() const { return result; }
  // Spare bindings for window buttons: NextStage writes "f" to the log, ToSelectMenu does nothing.
  void NextStage();
  void ToSelectMenu();

  static void Describe(TypeBuilder<ResultMenuCtrl>& t);

 private:
  // Marks the stage cleared, opens the next one and writes the progress to the save file.
  void Save();
  void SendOutcomeEvent(const char* eventName, std::int32_t stageNum);
  // The window of the decided result, or null when it was not authored.
  const ObjectTemplate* WindowTemplate(std::int32_t stageNum) const;
  const ObjectTemplate* ClearWindowTemplate(std::int32_t stageNum) const;
  void OpenWindow(const ObjectTemplate& window, const std::string& jingle);
  // Readies the advert that follows a window after a moment, so no frame of the result's own
  // beat pays for it.
  Task PrepareAdvertSoon();

  RESULT result = RESULT::NONE;
  // The windows' assets, kept through scene changes.
  AssetStore::Held clearAssets_;
  AssetStore::Held failAssets_;
};

}  // namespace ts::game

template <>
struct ts::EnumNames<ts::game::ResultMenuCtrl::RESULT> {
  using R = ts::game::ResultMenuCtrl::RESULT;
  static constexpr std::array<std::pair<R, const char*>, 3> items{
      {{R::NONE, "NONE"}, {R::SUCCESS, "SUCCESS"}, {R::FAILURE, "FAILURE"}}};
};
