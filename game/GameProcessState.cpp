#include "game/GameProcessState.h"

#include "game/GameComponentList.h"
#include "game/core/AppUtil.h"
#include "game/core/MonoSingleton.h"
#include "game/persistence/SaveStore.h"
#include "game/scenes/SceneChange.h"
#include "game/services/MetrixAnalytics.h"

namespace ts::game {

void ResetGameProcessState() {
  // Every singleton is a registered component, so the list finds them all.
  ForEachGameComponent([]<class T>(std::type_identity<T>, const char*) {
    if constexpr (Singleton<T>) T::ForgetRegistration();
  });
  AppUtil::Reset();
  SceneChange::isLoading = false;
  MetrixAnalytics::isCount = false;
  MetrixAnalytics::stageTime = {};
  SaveStore::Reset();
}

}  // namespace ts::game
