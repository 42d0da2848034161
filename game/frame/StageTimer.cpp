#include "game/frame/StageTimer.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/Registry.h"
#include "engine/render/UIImage.h"
#include "game/core/PhaseGate.h"
#include "game/core/StageData.h"

namespace ts::game {

void StageTimer::Describe(TypeBuilder<StageTimer>& t) {
  t.Field("StartTiming", &StageTimer::StartTiming)
      .Field("EndTiming", &StageTimer::EndTiming)
      .Field("time", &StageTimer::time)
      .Field("NumObj", &StageTimer::NumObj)
      .Field("WhiteFrame", &StageTimer::WhiteFrame)
      .Field("numList", &StageTimer::numList)
      .State("isInit", &StageTimer::isInit)
      .State("isEnd", &StageTimer::isEnd)
      .State("limitTime", &StageTimer::limitTime)
      .Operation("Init", &StageTimer::Init)
      .Operation("End", &StageTimer::End);
}

void StageTimer::Init() {
  limitTime = time;
  isInit = true;
}

void StageTimer::End() {
  SetChildrenActive(false);
  isEnd = true;
}

void StageTimer::SetChildrenActive(bool active) {
  // Activation hooks never change the child list, so it is walked as it stands (this runs in
  // every counting frame).
  for (GameObject* child : Object().Children()) child->SetActive(active);
}

void StageTimer::OnFrame() {
  const PlayFlow::STATE published = StageData::instance()->state;
  if (!PassPhaseGate(isInit, published, StartTiming, [this] { Init(); })) return;
  if (!isEnd && published >= EndTiming) End();
  if (published < EndTiming) UpdateTimer();
}

void StageTimer::UpdateTimer() {
  StageData* data = StageData::instance();
  if (data->DropIndex < BlockCount(data->blockList)) return;
  SetChildrenActive(true);  // every counting frame, not only the first
  limitTime = std::max(0.0f, limitTime - GetEngine().DeltaTime());
  // Compared as a float first: an authored time of any size never becomes an index it cannot be.
  const float digit = std::floor(limitTime) + 1.0f;
  if (UIImage* num = NumObj.Get(); num && digit < static_cast<float>(numList.size()))
    num->SetSprite(numList[static_cast<std::size_t>(digit)]);
  if (UIImage* frame = WhiteFrame.Get()) frame->SetFillAmount((time - limitTime) / time);
}

}  // namespace ts::game
