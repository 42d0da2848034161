/*
 * Fills the format in OnStart only, so a later change of OpenStageNum does not reach the texts.
 */
#include "game/frame/StageNumberText.h"

#include <string>

#include "engine/assets/Registry.h"
#include "game/core/SharedState.h"
#include "game/frame/UITexts.h"

namespace ts::game {

void StageNumberText::Describe(TypeBuilder<StageNumberText>& t) {
  t.Field("format", &StageNumberText::format).State("shown", &StageNumberText::shown);
}

void StageNumberText::OnStart() {
  // A format without {0} is shown as written.
  shown = WithNumber(format, ShareData::instance()->OpenStageNum);
  SetTexts(Object(), shown);
}

}  // namespace ts::game
