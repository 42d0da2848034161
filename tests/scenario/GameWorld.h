#pragma once
// A test world with the game's components registered.
#include "game/GameComponents.h"
#include "tests/support/TestWorld.h"

namespace ts::testing {

class GameWorld : public TestWorld {
 public:
  explicit GameWorld(const std::function<void(ComponentRegistry&)>& extra = {})
      : TestWorld([&](ComponentRegistry& r) {
          game::RegisterGameComponents(r);
          if (extra) extra(r);
        }) {}
};

}  // namespace ts::testing
