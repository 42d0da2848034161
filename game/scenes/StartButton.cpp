#include "game/scenes/StartButton.h"

#include "engine/assets/Registry.h"
#include "engine/core/Engine.h"
#include "engine/render/RectTransform.h"

namespace ts::game {

namespace {

// Active objects with a UI rectangle below `parent`, depth first in hierarchy order.
void GatherUIObjects(const GameObject& parent, std::vector<Ref<GameObject>>& out) {
  for (GameObject* child : parent.Children()) {
    if (!child->ActiveInHierarchy()) continue;
    if (child->GetComponent<RectTransform>()) out.emplace_back(child);
    GatherUIObjects(*child, out);
  }
}

}  // namespace

void StartButton::Describe(TypeBuilder<StartButton>& t) {
  t.Field("changeTime", &StartButton::changeTime)
      .State("nowState", &StartButton::nowState)
      .State("children", &StartButton::children)
      .State("elapsedTime", &StartButton::elapsedTime);
}

void StartButton::OnStart() {
  children.clear();
  GatherUIObjects(Object(), children);
  ShowChild(1, false);
}

void StartButton::OnFrame() {
  elapsedTime += GetEngine().DeltaTime();
  if (elapsedTime < changeTime) return;
  // The excess is dropped: a long frame still moves on by one phase only.
  elapsedTime = 0.0f;
  nowState = nowState == State::TAP     ? State::START
             : nowState == State::START ? State::NON
                                        : State::TAP;
  ShowPhase();
}

void StartButton::ShowPhase() {
  switch (nowState) {
    case State::TAP:
      ShowChild(0, true);
      ShowChild(1, false);
      break;
    case State::START:
      ShowChild(0, false);
      ShowChild(1, true);
      break;
    case State::NON:
      for (std::size_t i = 0; i < children.size(); ++i) ShowChild(i, false);
      break;
  }
}

void StartButton::ShowChild(std::size_t index, bool show) {
  // A label with fewer images than the phases name simply shows what it has.
  if (index < children.size())
    if (GameObject* o = children[index].Get()) o->SetActive(show);
}

}  // namespace ts::game
