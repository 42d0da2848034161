#pragma once
// How a run starts: the first scene named by the content's game.json, or a stage started the
// way the stage select screen starts it.
#include <stdexcept>
#include <string>

namespace ts {
class Engine;
class AssetStore;
}  // namespace ts

namespace ts::game {

struct GameConfig {
  std::string firstScene;  // loaded alone when the run starts
};

// Reads content/game.json; throws ContentError naming the file and field.
GameConfig LoadGameConfig(AssetStore& assets);

// A stage number the stage list does not hold.
class BadStageNumber : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Loads the common stage scene alone, sets the stage being played and loads stage n's own
// scene on top. The common stage scene is the one the stage buttons load: the scene list's entry
// of the persistent template that every scene places (read from its file, since no scene is
// loaded yet). Throws ContentError when the template names none, BadStageNumber when the stage
// list has no entry n.
void LaunchStage(Engine& engine, AssetStore& assets, int stage);

}  // namespace ts::game
