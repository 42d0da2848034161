/*
 * Loads a stage select scene with a single stage button and checks what the button makes of its
 * number and the saved progress: whether it is shown, which look is active, which digit sprites it
 * carries and which stage number reaches its SceneChange. SelectScreen writes the pictures and the
 * scene and loads it, but runs no frame. Start then puts the wanted statuses into SaveDataCtrl and
 * runs the first frame, in which the button sets itself up, so the statuses must be in place
 * before that frame.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/RectTransform.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/Sprite.h"
#include "engine/render/UIImage.h"
#include "game/persistence/SaveDataCtrl.h"
#include "game/scenes/SceneChange.h"
#include "tests/scenario/GameWorld.h"
#include "tests/scenario/scenes/TestPictures.h"

namespace ts::testing {
namespace {

// The two arrays are read with the same index, so their order must match: Lock is at 1 and takes
// the yellow digits.
const char* const kLooks[] = {"Normal", "Lock", "Clear"};
const char* const kColours[] = {"white", "yellow", "pink"};  // the digit colour of each look

// Digit d of colour c is (10 + d) x (20 + c) pixels, so a sized image tells which sprite it has.
void WriteDigitSprites(const TempDir& content) {
  // All thirty pictures have different sizes; yellow 7, for example, is 17 x 21. An image that
  // kept the size of another digit or colour is therefore caught by Digit.
  for (int c = 0; c < 3; ++c)
    for (int d = 0; d <= 9; ++d)
      WritePicture(content.Path(),
                   "png/StageSelect/tok_" + std::string(kColours[c]) + "_" + std::to_string(d),
                   10 + d, 20 + c);
}

// The image starts without a sprite, which is how a test can tell that the button left it alone.
std::string DigitImage(const std::string& name) {
  return R"({"name": ")" + name +
         R"(", "components": [{"type": "RectTransform"}, {"type": "UIImage"}]})";
}

// Num1 is the group for one-digit numbers and holds one image; Num2 is the group for two digits
// and holds two. The same names are used again inside the groups, so paths need both parts, as in
// Num2/Num1.
std::string Look(const std::string& name) {
  return R"({"name": ")" + name + R"(", "children": [
    {"name": "Num1", "children": [)" +
         DigitImage("Num1") + R"(]},
    {"name": "Num2", "children": [)" +
         DigitImage("Num1") + ", " + DigitImage("Num2") + "]}]}";
}

// A stage button with the layout the component expects.
std::string StageButton(int num) {
  return R"({"name": "Stage)" + std::to_string(num) +
         R"(", "components": [{"type": "InitSelectButton", "num": )" + std::to_string(num) +
         R"(}], "children": [)" + Look("Normal") + ", " + Look("Lock") + ", " + Look("Clear") +
         R"(, {"name": "Button", "components": [{"type": "SceneChange"}]}]})";
}

// A stage select screen with one button, over a saved progress of 13 stage slots.
struct SelectScreen {
  GameWorld w{RegisterRenderComponents};
  std::string button;

  explicit SelectScreen(int num) : button("Stage" + std::to_string(num)) {
    RegisterSpriteLoader(*w.assets);
    WriteDigitSprites(w.content);
    nlohmann::json stages = nlohmann::json::array();
    // Index 0 is an empty entry so that stage n sits at index n, which gives 13 entries for 12
    // stages.
    for (int n = 0; n <= 12; ++n) stages.push_back(n == 0 ? "" : "Stage_" + std::to_string(n));
    w.Write("scenes/StageSelect.json", R"({"objects": [
      {"name": "Lists", "components": [{"type": "SceneListData", "StageList": )" +
                                           stages.dump() + R"(}]},
      {"name": "Save", "components": [{"type": "SaveDataCtrl"}]}, )" +
                                           StageButton(num) + "]}");
    w.E().LoadScene("StageSelect", LoadMode::Single);
  }
  // The saved progress as the screen starts, then its first frame.
  void Start(std::vector<std::int32_t> statuses) {
    // The SaveDataCtrl instance comes with the scene, so this relies on the constructor having
    // loaded it.
    game::SaveDataCtrl::instance()->localSaveData.BlockStatuses = std::move(statuses);
    Start();
  }
  void Start() { w.Frames(1); }

  GameObject& Part(const std::string& path) {
    GameObject* o = Root().FindChild(path);
    if (!o) throw std::runtime_error("no " + path);
    return *o;
  }
  // Hidden buttons must be found too, since several tests read the parts of one; the parent check
  // keeps to top-level objects.
  GameObject& Root() {
    for (auto& o : w.E().Objects())
      if (o->Name() == button && !o->Parent()) return *o;
    throw std::runtime_error("no button");
  }
  // The sprite path on the image at `path` ("" when none), after checking the image was sized to
  // it.
  std::string Digit(const std::string& path) {
    GameObject& o = Part(path);
    const Sprite* sprite = o.GetComponent<UIImage>()->GetSprite();
    if (!sprite) return "";
    EXPECT_EQ(o.GetComponent<RectTransform>()->sizeDelta, sprite->PixelSize()) << path;
    return sprite->Path();
  }
  // Joins the names of all active looks, so two at once would read as "Normal+Lock" and fail the
  // comparison instead of passing on the first one found.
  std::string ShownLook() {
    std::string shown;
    for (const char* look : kLooks)
      if (Part(look).ActiveSelf()) shown += (shown.empty() ? "" : "+") + std::string(look);
    return shown.empty() ? "none" : shown;
  }
  int StageNum() { return Part("Button").GetComponent<game::SceneChange>()->StageNum; }
};

// Stage 1 is open unless the call names stage 1 itself, because the status is written last.
// Statuses(7, 2) sets entry 1 to 1 and entry 7 to 2, with the rest 0. A stage outside the list is
// skipped; size must be at least 2 for s[1].
std::vector<std::int32_t> Statuses(int stage, int status, std::size_t size = 13) {
  std::vector<std::int32_t> s(size, 0);
  s[1] = 1;
  if (stage >= 0 && static_cast<std::size_t>(stage) < size)
    s[static_cast<std::size_t>(stage)] = status;
  return s;
}

struct ButtonCase {
  const char* name;
  int num;
  int status;             // the saved status of the stage
  bool visible;           // the stage button is shown
  const char* look;       // the look shown
  const char* onesDigit;  // digit on each look's ones image
  const char* tensDigit;  // digit on each look's tens image ("" for one-digit numbers)
  friend void PrintTo(const ButtonCase& c, std::ostream* os) { *os << c.name; }
};

// Parameterised tests register under the prefix Cases/, so the plain tests further down can use
// the same suite name without this fixture.
class StageSelectButton : public ::testing::TestWithParam<ButtonCase> {};

TEST_P(StageSelectButton, ShowsNumberAndLookFromTheSavedStatus) {
  const ButtonCase& c = GetParam();
  SelectScreen screen(c.num);
  screen.Start(Statuses(c.num, c.status));

  EXPECT_EQ(screen.Root().ActiveSelf(), c.visible);
  EXPECT_EQ(screen.StageNum(), c.num);  // set whatever the look
  if (c.visible) {
    EXPECT_EQ(screen.ShownLook(), c.look);
  }
  // Built as a std::string because comparing two char pointers would compare addresses, not text.
  const bool twoDigits = std::string(c.tensDigit) != "";
  // Digits are checked on all three looks, not just the active one: the button fills them in
  // whatever the status.
  for (int i = 0; i < 3; ++i) {
    const std::string look = kLooks[i];
    const std::string digits = "png/StageSelect/tok_" + std::string(kColours[i]) + "_";
    // The one-digit group stays as authored (shown) for one digit; the two-digit group only for
    // two.
    EXPECT_EQ(screen.Part(look + "/Num1").ActiveSelf(), !twoDigits) << look;
    EXPECT_EQ(screen.Part(look + "/Num2").ActiveSelf(), twoDigits) << look;
    if (twoDigits) {
      // Inside the two-digit group the first image is the ones digit and the second the tens.
      // Stage 12 has 2 on Num2/Num1 and 1 on Num2/Num2.
      EXPECT_EQ(screen.Digit(look + "/Num2/Num1"), digits + c.onesDigit) << look;
      EXPECT_EQ(screen.Digit(look + "/Num2/Num2"), digits + c.tensDigit) << look;
    } else {
      EXPECT_EQ(screen.Digit(look + "/Num1/Num1"), digits + c.onesDigit) << look;
    }
  }
}

// Status 0 gives Lock, 1 Normal and 2 Clear; 3 and -1 lie just outside that range and leave no
// look active. Stage 10 covers a ones digit of zero.
INSTANTIATE_TEST_SUITE_P(
    Cases, StageSelectButton,
    ::testing::Values(ButtonCase{"Stage7Open", 7, 1, true, "Normal", "7", ""},
                      ButtonCase{"Stage7Locked", 7, 0, true, "Lock", "7", ""},
                      ButtonCase{"Stage10Cleared", 10, 2, true, "Clear", "0", "1"},
                      ButtonCase{"Stage12Locked", 12, 0, true, "Lock", "2", "1"},
                      ButtonCase{"Stage1Open", 1, 1, true, "Normal", "1", ""},
                      ButtonCase{"UnknownStatusShowsNoLook", 5, 3, true, "none", "5", ""},
                      ButtonCase{"NegativeStatusShowsNoLook", 11, -1, true, "none", "1", "1"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(StageSelectButton, ButtonBeyondTheSavedListIsHiddenWithItsStageNumberSet) {
  struct Case {
    int num;
    std::size_t savedEntries;
    bool visible;
  };
  // A button is visible when its number is a valid index into the saved list: 12 entries end at
  // index 11, so stage 12 is hidden, and one more entry shows it.
  for (const Case c :
       {Case{12, 12, false}, Case{12, 13, true}, Case{9, 5, false}, Case{1, 2, true}}) {
    SelectScreen screen(c.num);
    screen.Start(Statuses(1, 1, c.savedEntries));
    EXPECT_EQ(screen.Root().ActiveSelf(), c.visible) << c.num << " of " << c.savedEntries;
    EXPECT_EQ(screen.StageNum(), c.num);
  }
}

TEST(StageSelectButton, FirstRunSaveOpensStageOneAndLocksTheRest) {
  for (const int num : {1, 2, 12}) {
    SelectScreen screen(num);
    screen.Start();  // the saved progress of a first run: [0, 1, 0, ...]
    EXPECT_EQ(screen.ShownLook(), num == 1 ? "Normal" : "Lock") << num;
  }
}

TEST(StageSelectButton, NegativeNumberIsHiddenAndLeavesTheDigitsAsAuthored) {
  SelectScreen screen(-3);
  screen.Start(Statuses(1, 1));
  EXPECT_FALSE(screen.Root().ActiveSelf());
  // An empty path means that no sprite was ever set on the image.
  EXPECT_EQ(screen.Digit("Normal/Num1/Num1"), "");
  EXPECT_EQ(screen.StageNum(), -3);
}

TEST(StageSelectButton, NumberWithThreeDigitsLeavesTheDigitsAsAuthored) {
  SelectScreen screen(123);
  // With 130 entries, index 123 exists and has status 1, so the button takes its Normal look and
  // only the digits are left out.
  std::vector<std::int32_t> statuses(130, 1);
  screen.Start(statuses);
  EXPECT_EQ(screen.Digit("Normal/Num2/Num1"), "");
  EXPECT_EQ(screen.Digit("Normal/Num2/Num2"), "");
  EXPECT_EQ(screen.ShownLook(), "Normal");
}

}  // namespace
}  // namespace ts::testing
