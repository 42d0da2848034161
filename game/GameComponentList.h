/*
 * Walks a fixed list of types, handing the caller's visitor an empty std::type_identity tag and a
 * name for each, so no component is constructed. A visitor written as a lambda with a template
 * parameter gets the class back from the tag, and its body is compiled once per class.
 * RegisterGameComponents uses both the tag and the name; ResetGameProcessState ignores the name
 * and acts only on classes that satisfy Singleton. The list keeps no state, and the calls run from
 * top to bottom. Including it brings in every component header, and both callers do so from a .cpp
 * file.
 */
#pragma once
// Every component class of the game with the name scene files use, in one list: the registry is
// filled from it, and the process reset finds the singletons in it.
#include <type_traits>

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
#include "game/frame/BlocksLeftText.h"
#include "game/frame/ClearChecker.h"
#include "game/frame/MechanicCard.h"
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

// Calls visit(std::type_identity<T>{}, name) for each class, in registration order.
template <class Visit>
void ForEachGameComponent(Visit&& visit) {
  // frame
  visit(std::type_identity<ShareData>{}, "ShareData");
  // CommonStageScene in GameStart.cpp looks for this same string as a component type in the
  // persistent template's JSON, so a new name has to change there and in the content too.
  visit(std::type_identity<SceneListData>{}, "SceneListData");
  visit(std::type_identity<ShareObject>{}, "ShareObject");
  visit(std::type_identity<StageData>{}, "StageData");
  visit(std::type_identity<StageFlowCtrl>{}, "StageFlowCtrl");
  visit(std::type_identity<BlockListCtrl>{}, "BlockListCtrl");
  visit(std::type_identity<Template>{}, "Template");
  visit(std::type_identity<StageLoader>{}, "StageLoader");
  visit(std::type_identity<ResultMenuCtrl>{}, "ResultMenuCtrl");
  visit(std::type_identity<ClearChecker>{}, "ClearChecker");
  visit(std::type_identity<StageTimer>{}, "StageTimer");
  visit(std::type_identity<GamePause>{}, "GamePause");
  visit(std::type_identity<PauseMenuCtrl>{}, "PauseMenuCtrl");
  visit(std::type_identity<StageNumberText>{}, "StageNumberText");
  visit(std::type_identity<MechanicCard>{}, "MechanicCard");
  visit(std::type_identity<BlocksLeftText>{}, "BlocksLeftText");
  // audio
  visit(std::type_identity<AudioManager>{}, "AudioManager");
  visit(std::type_identity<SoundSettings>{}, "SoundSettings");
  // blocks
  visit(std::type_identity<Predicate_and_Drop>{}, "Predicate_and_Drop");
  visit(std::type_identity<CountCollisionBlock>{}, "CountCollisionBlock");
  visit(std::type_identity<NextBlock>{}, "NextBlock");
  // For this line the registering visitor deduces T as Block and adds it under "Block", while the
  // reset visitor tests Block against Singleton at compile time and does nothing if that is false.
  visit(std::type_identity<Block>{}, "Block");
  visit(std::type_identity<LockBlock>{}, "LockBlock");
  visit(std::type_identity<Balloon>{}, "Balloon");
  visit(std::type_identity<DeadArea>{}, "DeadArea");
  visit(std::type_identity<Splash>{}, "Splash");
  visit(std::type_identity<BombBlockAction>{}, "BombBlockAction");
  visit(std::type_identity<BombGauge>{}, "BombGauge");
  // Nothing ties the string to the type: two swapped names would still compile and register each
  // class under the other's name. The underscore belongs to the name, and BombTimer below is a
  // separate class.
  visit(std::type_identity<BombBlock_TimerAction>{}, "BombBlock_TimerAction");
  visit(std::type_identity<BombTimer>{}, "BombTimer");
  visit(std::type_identity<ExtendBlockAction>{}, "ExtendBlockAction");
  visit(std::type_identity<DropHint>{}, "DropHint");

  // save data and play analytics
  visit(std::type_identity<SaveDataCtrl>{}, "SaveDataCtrl");
  // Its static members isCount and stageTime are put back by separate lines in
  // ResetGameProcessState, so a further static here needs a line there as well.
  visit(std::type_identity<MetrixAnalytics>{}, "MetrixAnalytics");
  visit(std::type_identity<MetrixStageStart>{}, "MetrixStageStart");

  // result and services
  visit(std::type_identity<StageEnd>{}, "StageEnd");
  visit(std::type_identity<WindowEnter>{}, "WindowEnter");
  visit(std::type_identity<AdController>{}, "AdController");
  visit(std::type_identity<AdMobCtrl>{}, "AdMobCtrl");

  // scenes
  visit(std::type_identity<Fade>{}, "Fade");
  // The static isLoading is likewise reset by its own line, and GameStart.cpp takes the index of
  // the common stage scene from this class.
  visit(std::type_identity<SceneChange>{}, "SceneChange");
  visit(std::type_identity<AndroidReturn>{}, "AndroidReturn");
  visit(std::type_identity<InitSelectButton>{}, "InitSelectButton");
  visit(std::type_identity<LockedTile>{}, "LockedTile");
  visit(std::type_identity<StartButton>{}, "StartButton");
  visit(std::type_identity<TitleBlock>{}, "TitleBlock");
  visit(std::type_identity<TitleKumo>{}, "TitleKumo");
  visit(std::type_identity<Moveby>{}, "Moveby");

  // debug tools
  visit(std::type_identity<DebugStart>{}, "DebugStart");
  visit(std::type_identity<DebugMenu>{}, "DebugMenu");
  visit(std::type_identity<OpenDebugMenu>{}, "OpenDebugMenu");
  visit(std::type_identity<CheckMemory>{}, "CheckMemory");
  visit(std::type_identity<ResetSaveData>{}, "ResetSaveData");
  // A new class needs its header included above and a line in this function. Without the line the
  // registry does not get it from here, and a singleton's registration would outlive
  // ResetGameProcessState.
  visit(std::type_identity<StageAllOpen>{}, "StageAllOpen");
}

}  // namespace ts::game
