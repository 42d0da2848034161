#include "game/frame/StageNumberText.h"

#include <string>

#include "engine/assets/Registry.h"
#include "engine/core/GameObject.h"
#include "engine/render/UIText.h"
#include "game/core/SharedState.h"

namespace ts::game {
namespace {

void SetTexts(GameObject& o, const std::string& text) {
  for (UIText* t : o.GetComponents<UIText>()) t->text = text;
  for (GameObject* c : o.Children()) SetTexts(*c, text);
}

}  // namespace

void StageNumberText::Describe(TypeBuilder<StageNumberText>& t) {
  t.Field("format", &StageNumberText::format).State("shown", &StageNumberText::shown);
}

void StageNumberText::OnStart() {
  // Every "{0}" takes the number; the rest of the format is shown as written.
  const std::string number = std::to_string(ShareData::instance()->OpenStageNum);
  shown.clear();
  for (std::size_t i = 0; i < format.size();) {
    if (format.compare(i, 3, "{0}") == 0) {
      shown += number;
      i += 3;
    } else {
      shown += format[i++];
    }
  }
  SetTexts(Object(), shown);
}

}  // namespace ts::game
