#include "game/debug/DebugStart.h"

#include "engine/assets/Registry.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/AppServices.h"
#include "game/debug/DebugMenu.h"

namespace ts::game {

void DebugStart::Describe(TypeBuilder<DebugStart>& t) {
  t.State("loadedOverlay", &DebugStart::loadedOverlay);
}

void DebugStart::OnCreate() {
  MonoSingleton<DebugStart>::OnCreate();
  const AppServices* app = GetEngine().Module<AppServices>();
  if (!app || !app->DebugRun()) Object().SetActive(false);
}

bool DebugStart::OverlayAlreadyLoaded() const {
  // The registered DebugStart is the first one that started the overlay; a live menu object
  // outlasts the scene of the DebugStart that loaded it.
  const DebugStart* registered = m_Instance.Get();
  if (registered && registered != this && registered->loadedOverlay) return true;
  return GetEngine().FindComponent<DebugMenu>() != nullptr;
}

void DebugStart::OnStart() {
  if (OverlayAlreadyLoaded()) {
    Log::Info("DebugStart: the debug overlay is already loaded");
    return;
  }
  loadedOverlay = true;
  GetEngine().LoadScene(DEBUG_SCENE, LoadMode::Additive);
}

}  // namespace ts::game
