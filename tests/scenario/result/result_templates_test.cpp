// The shipped result windows: what each carries, where its parts sit, and what its buttons do.
#include "engine/render/RectTransform.h"
#include "tests/scenario/result/ResultWorld.h"

namespace ts::testing {
namespace {

// The operation is the name that the button calls on its target, so it must match one registered
// by SceneChange.
struct ExpectedButton {
  const char* name;
  const char* sprite;
  const char* operation;
};

struct WindowCase {
  const char* name;
  const char* sprite;
  std::vector<ExpectedButton> buttons;
};

std::ostream& operator<<(std::ostream& os, const WindowCase& c) {
  return os << c.name;
}

// AllClearWindow has no NextButton, as no stage follows the last one. The button counts matter
// too: the test rejects a window with more buttons than listed.
const WindowCase kWindows[] = {
    {"ClearWindow",
     "png/Result/window_clear",
     {{"NextButton", "png/Result/btn_next", "NextStage_toNextStage"},
      {"RetryButton", "png/Result/btn_retry", "RetryStage"},
      {"SelectButton", "png/Result/btn_select", "ChangeReturn"}}},
    {"AllClearWindow",
     "png/Result/window_allclear",
     {{"RetryButton", "png/Result/btn_retry", "RetryStage"},
      {"SelectButton", "png/Result/btn_select", "ChangeReturn"}}},
    {"GameOverWindow",
     "png/Result/window_gameover",
     {{"RetryButton", "png/Result/btn_retry", "RetryStage"},
      {"SelectButton", "png/Result/btn_select", "ChangeReturn"}}},
};

class ShippedWindow : public ::testing::TestWithParam<WindowCase> {};

// The rectangle in the panel's own pixels: x from the left edge, y from the top.
Rect PanelPixels(const GameObject& o) {
  // Positions are offsets from the panel's centre with y upwards, and 300 and 320 are half of its
  // 600 by 640. A 200 by 80 button at (0, -100) gives x = 300 + 0 - 100 = 200 and y = 320 + 100 -
  // 40 = 380. Only the offset of ButtonParent is added, so a deeper nesting would need its own.
  const auto* rect = o.GetComponent<RectTransform>();
  const Vec2 at =
      o.LocalPosition().XY() +
      (o.Parent()->Name() == "ButtonParent" ? o.Parent()->LocalPosition().XY() : Vec2{});
  return {300.0f + at.x - rect->sizeDelta.x / 2, 320.0f - at.y - rect->sizeDelta.y / 2,
          rect->sizeDelta.x, rect->sizeDelta.y};
}

TEST_P(ShippedWindow, CarriesStageEndItsButtonsAndTheirBindings) {
  const WindowCase& c = GetParam();
  ResultWorld r;
  const auto tmpl = r.w.assets->Load<ObjectTemplate>(std::string("templates/Result/") + c.name);
  ASSERT_NE(tmpl, nullptr);
  GameObject& window = ts::Instantiate(r.w.E(), *tmpl, r.w.E().FindObject("FrontCanvas"), false);

  EXPECT_EQ(window.Name(), c.name);
  ASSERT_NE(window.GetComponent<UIImage>(), nullptr);
  EXPECT_EQ(window.GetComponent<UIImage>()->sprite.path, c.sprite);
  // PanelPixels relies on this size for its halves; a panel of another size needs both changed.
  EXPECT_EQ(window.GetComponent<RectTransform>()->sizeDelta, (Vec2{600, 640}))
      << "the panel's own size";
  auto* end = window.GetComponent<game::StageEnd>();
  ASSERT_NE(end, nullptr) << "StageEnd on the root";
  // An empty list would let the loop below pass without checking a part.
  ASSERT_FALSE(end->OffChildren.empty());
  for (auto& part : end->OffChildren) {
    ASSERT_NE(part.Get(), nullptr);
    EXPECT_TRUE(part->IsDescendantOf(window));
    EXPECT_FALSE(part->ActiveSelf()) << "hidden from creation on";
  }
  GameObject* holder = window.FindChild("ButtonParent");
  ASSERT_NE(holder, nullptr);
  EXPECT_EQ(end->ButtonParent.Get(), holder);
  // Buttons start hidden, so nothing can be pressed before StageEnd shows them.
  EXPECT_FALSE(holder->ActiveSelf());

  // Together with the lookup by name below, the equal count rules out an unexpected extra button.
  ASSERT_EQ(holder->Children().size(), c.buttons.size());
  // In the same pixels as PanelPixels: x from 40 to 560 and y from 340 to 610.
  const Rect buttonArea{40, 340, 520, 270};
  for (const ExpectedButton& expected : c.buttons) {
    SCOPED_TRACE(expected.name);
    GameObject* button = holder->FindChild(expected.name);
    ASSERT_NE(button, nullptr);
    ASSERT_NE(button->GetComponent<UIImage>(), nullptr);
    EXPECT_EQ(button->GetComponent<UIImage>()->sprite.path, expected.sprite);
    EXPECT_TRUE(button->GetComponent<UIImage>()->raycastTarget);
    auto* press = button->GetComponent<UIButton>();
    ASSERT_NE(press, nullptr);
    EXPECT_EQ(press->operation, expected.operation);
    ASSERT_NE(press->target.Get(), nullptr);
    auto* change = press->target->GetComponent<game::SceneChange>();
    ASSERT_NE(change, nullptr) << "bound to a SceneChange";
    // A target outside the window would tie the button to an object that does not come with the
    // template.
    EXPECT_TRUE(press->target->IsDescendantOf(window)) << "the window's own";
    // The button holds its operation as text, so a misspelt name would only show up here or on a
    // press.
    EXPECT_NE(change->Type()->FindOperation(expected.operation), nullptr);
    if (std::string(expected.operation) == "ChangeReturn") {
      EXPECT_EQ(change->StageNum, 1) << "back to stage select";
    }
    // Inside the panel's button area, clear of one another.
    const Rect at = PanelPixels(*button);
    EXPECT_GE(at.x, buttonArea.x);
    EXPECT_GE(at.y, buttonArea.y);
    EXPECT_LE(at.x + at.width, buttonArea.x + buttonArea.width);
    EXPECT_LE(at.y + at.height, buttonArea.y + buttonArea.height);
    for (GameObject* other : holder->Children()) {
      if (other == button) continue;
      const Rect o = PanelPixels(*other);
      // Two rectangles are apart if one ends before the other begins on at least one axis;
      // touching edges count as apart.
      const bool apart = at.x + at.width <= o.x || o.x + o.width <= at.x ||
                         at.y + at.height <= o.y || o.y + o.height <= at.y;
      EXPECT_TRUE(apart) << other->Name();
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Windows, ShippedWindow, ::testing::ValuesIn(kWindows),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ts::testing
