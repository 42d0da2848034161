#include "game/GameComponents.h"

#include "engine/assets/Registry.h"
#include "game/audio/AudioManager.h"
#include "game/audio/SoundSettings.h"
#include "game/blocks/Balloon.h"
#include "game/blocks/Block.h"
#include "game/blocks/BombBlockAction.h"
#include "game/blocks/BombBlock_TimerAction.h"
#include "game/blocks/BombGauge.h"
#include "game/blocks/BombTimer.h"
#include "game/blocks/CountCollisionBlock.h"
#include "game/blocks/DeadArea.h"
#include "game/blocks/DropHint.h"
#include "game/blocks/ExtendBlockAction.h"
#include "game/blocks/LockBlock.h"
#include "game/blocks/NextBlock.h"
#include "game/blocks/Predicate_and_Drop.h"
#include "game/blocks/Splash.h"
#include "game/core/BlockListCtrl.h"
#include "game/core/GamePause.h"
#include "game/core/SharedState.h"
#include "game/core/StageData.h"
#include "game/debug/CheckMemory.h"
#include "game/debug/DebugMenu.h"
#include "game/debug/DebugStart.h"
#include "game/debug/OpenDebugMenu.h"
#include "game/debug/ResetSaveData.h"
#include "game/debug/StageAllOpen.h"
#include "game/frame/ClearChecker.h"
#include "game/frame/PauseMenuCtrl.h"
#include "game/frame/ResultMenuCtrl.h"
#include "game/frame/StageEnd.h"
#include "game/frame/StageFlowCtrl.h"
#include "game/frame/StageLoader.h"
#include "game/frame/StageNumberText.h"
#include "game/frame/StageTimer.h"
#include "game/frame/Template.h"
#include "game/frame/WindowEnter.h"
#include "game/persistence/SaveDataCtrl.h"
#include "game/scenes/AndroidReturn.h"
#include "game/scenes/Fade.h"
#include "game/scenes/InitSelectButton.h"
#include "game/scenes/LockedTile.h"
#include "game/scenes/Moveby.h"
#include "game/scenes/SceneChange.h"
#include "game/scenes/StartButton.h"
#include "game/scenes/TitleBlock.h"
#include "game/scenes/TitleKumo.h"
#include "game/services/AdController.h"
#include "game/services/AdMobCtrl.h"
#include "game/services/MetrixAnalytics.h"
#include "game/services/MetrixStageStart.h"

namespace ts::game {

void RegisterGameComponents(ComponentRegistry& r) {
  // frame
  r.Add<ShareData>("ShareData");
  r.Add<SceneListData>("SceneListData");
  r.Add<ShareObject>("ShareObject");
  r.Add<StageData>("StageData");
  r.Add<StageFlowCtrl>("StageFlowCtrl");
  r.Add<BlockListCtrl>("BlockListCtrl");
  r.Add<Template>("Template");
  r.Add<StageLoader>("StageLoader");
  r.Add<ResultMenuCtrl>("ResultMenuCtrl");
  r.Add<ClearChecker>("ClearChecker");
  r.Add<StageTimer>("StageTimer");
  r.Add<GamePause>("GamePause");
  r.Add<PauseMenuCtrl>("PauseMenuCtrl");
  r.Add<StageNumberText>("StageNumberText");
  // audio
  r.Add<AudioManager>("AudioManager");
  r.Add<SoundSettings>("SoundSettings");
  // blocks
  r.Add<Predicate_and_Drop>("Predicate_and_Drop");
  r.Add<CountCollisionBlock>("CountCollisionBlock");
  r.Add<NextBlock>("NextBlock");
  r.Add<Block>("Block");
  r.Add<LockBlock>("LockBlock");
  r.Add<Balloon>("Balloon");
  r.Add<DeadArea>("DeadArea");
  r.Add<Splash>("Splash");
  r.Add<BombBlockAction>("BombBlockAction");
  r.Add<BombGauge>("BombGauge");
  r.Add<BombBlock_TimerAction>("BombBlock_TimerAction");
  r.Add<BombTimer>("BombTimer");
  r.Add<ExtendBlockAction>("ExtendBlockAction");
  r.Add<DropHint>("DropHint");

  // save data and play analytics
  r.Add<SaveDataCtrl>("SaveDataCtrl");
  r.Add<MetrixAnalytics>("MetrixAnalytics");
  r.Add<MetrixStageStart>("MetrixStageStart");

  // result and services
  r.Add<StageEnd>("StageEnd");
  r.Add<WindowEnter>("WindowEnter");
  r.Add<AdController>("AdController");
  r.Add<AdMobCtrl>("AdMobCtrl");

  // scenes
  r.Add<Fade>("Fade");
  r.Add<SceneChange>("SceneChange");
  r.Add<AndroidReturn>("AndroidReturn");
  r.Add<InitSelectButton>("InitSelectButton");
  r.Add<LockedTile>("LockedTile");
  r.Add<StartButton>("StartButton");
  r.Add<TitleBlock>("TitleBlock");
  r.Add<TitleKumo>("TitleKumo");
  r.Add<Moveby>("Moveby");

  // debug tools
  r.Add<DebugStart>("DebugStart");
  r.Add<DebugMenu>("DebugMenu");
  r.Add<OpenDebugMenu>("OpenDebugMenu");
  r.Add<CheckMemory>("CheckMemory");
  r.Add<ResetSaveData>("ResetSaveData");
  r.Add<StageAllOpen>("StageAllOpen");
}

}  // namespace ts::game
