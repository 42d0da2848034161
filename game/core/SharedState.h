#pragma once
// Small shared-state classes: the stage being played, the scene name lists, the marker of the
// object that lives for the whole run, and the settle time.
#include <cstdint>
#include <string>
#include <vector>

#include "game/core/MonoSingleton.h"

namespace ts::game {

class ShareData : public MonoSingleton<ShareData> {
 public:
  std::int32_t OpenStageNum = 0;
  static void Describe(TypeBuilder<ShareData>& t);
};

class SceneListData : public MonoSingleton<SceneListData> {
 public:
  std::vector<std::string> SceneList;  // 0 title, 1 stage select, 2 common stage scene
  std::vector<std::string> StageList;  // stage n's own scene at n, slot 0 included
  static void Describe(TypeBuilder<SceneListData>& t);
};

class ShareObject : public DontDestroySingleton<ShareObject> {
 public:
  static void Describe(TypeBuilder<ShareObject>&) {}
};

struct GameDefine {
  static constexpr float ClearTime = 5.0f;  // seconds the blocks must settle after the last drop
};

}  // namespace ts::game
