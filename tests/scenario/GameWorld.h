#pragma once
// A test world with the game's components registered. It starts from a fresh process's game
// state and puts the save file in the world's own temporary folder, unless the test has already
// placed the process-wide save store (a SaveTest, which then owns that state); it leaves the
// state fresh again.
#include <utility>

#include "game/GameComponents.h"
#include "game/GameProcessState.h"
#include "game/persistence/SaveStore.h"
#include "tests/support/TestWorld.h"

namespace ts::game {

// What only tests do to the save store (it is a friend of SaveStore).
struct SaveStoreTestHook {
  // Whether Configure has named a place for the file since the last reset.
  static bool IsPlaced() { return !SaveStore::Get().directoryPath_.empty(); }
  // Saves stop at the step for which `interruption` returns true, as if the program died.
  static void InterruptSaves(WriteInterruption interruption) {
    SaveStore::Get().interruption_ = std::move(interruption);
  }
};

}  // namespace ts::game

namespace ts::testing {

class GameWorld : public TestWorld {
 public:
  explicit GameWorld(const std::function<void(ComponentRegistry&)>& extra = {})
      : TestWorld([&](ComponentRegistry& r) {
          game::RegisterGameComponents(r);
          if (extra) extra(r);
        }) {
    if (!game::SaveStoreTestHook::IsPlaced()) {
      game::ResetGameProcessState();
      game::SaveStore::Configure(saves.Path().string(), "test.savedata.json");
      ownsProcessState_ = true;
    }
  }
  ~GameWorld() {
    if (!ownsProcessState_) return;
    E().Shutdown();  // its quit hooks may still touch the state
    game::ResetGameProcessState();
  }

  TempDir saves;

 private:
  bool ownsProcessState_ = false;
};

}  // namespace ts::testing
