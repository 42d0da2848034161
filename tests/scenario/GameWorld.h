#pragma once
// A test world with the game's components registered. Unless the test has already placed the
// process-wide save store, it keeps the save file in the world's own temporary folder.
#include "game/GameComponents.h"
#include "game/persistence/SaveStore.h"
#include "tests/support/TestWorld.h"

namespace ts::testing {

class GameWorld : public TestWorld {
 public:
  explicit GameWorld(const std::function<void(ComponentRegistry&)>& extra = {})
      : TestWorld([&](ComponentRegistry& r) {
          game::RegisterGameComponents(r);
          if (extra) extra(r);
        }) {
    if (!game::SaveStore::IsConfigured()) {
      game::SaveStore::Configure(saves.Path().string(), "test.savedata.json");
      ownsSaveStore_ = true;
    }
  }
  ~GameWorld() {
    if (ownsSaveStore_) game::SaveStore::ResetForTests();
  }

  TempDir saves;

 private:
  bool ownsSaveStore_ = false;
};

}  // namespace ts::testing
