#pragma once
// The countdown shown after the last drop: a digit for the whole seconds left and a frame that
// fills as the time runs out. A display only; the clear is decided by the settle countdown.
#include <vector>

#include "engine/assets/AssetStore.h"
#include "engine/render/Sprite.h"
#include "game/core/MonoSingleton.h"
#include "game/core/PlayFlow.h"

namespace ts {
class UIImage;
}

namespace ts::game {

class StageTimer : public MonoSingleton<StageTimer> {
 public:
  PlayFlow::STATE StartTiming = PlayFlow::STATE::NONE;
  PlayFlow::STATE EndTiming = PlayFlow::STATE::NONE;
  float time = 6.0f;
  Ref<UIImage> NumObj;
  Ref<UIImage> WhiteFrame;
  std::vector<Asset<Sprite>> numList;

  void Init();
  void End();
  void OnFrame() override;
  static void Describe(TypeBuilder<StageTimer>& t);

 private:
  void UpdateTimer();
  void SetChildrenActive(bool active);

  bool isInit = false;
  bool isEnd = false;
  float limitTime = 0.0f;
};

}  // namespace ts::game
