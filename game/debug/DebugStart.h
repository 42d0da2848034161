#pragma once
// Adds the debug overlay (the scene "Debug") on top of the running game when it first becomes
// active. It shows only in a debug run (AppServices::DebugRun, the host's --debug): otherwise it
// switches its own object off at creation, so nothing is loaded and no frame pays for it.
#include "game/core/MonoSingleton.h"

namespace ts::game {

class DebugStart : public MonoSingleton<DebugStart> {
 public:
  static constexpr const char* DEBUG_SCENE = "Debug";

  void OnCreate() override;
  void OnStart() override;

  static void Describe(TypeBuilder<DebugStart>& t);

 private:
  bool loadedOverlay = false;  // this one asked for the debug scene

  // True when an overlay is already there or on its way (another DebugStart loaded it).
  bool OverlayAlreadyLoaded() const;
};

}  // namespace ts::game
