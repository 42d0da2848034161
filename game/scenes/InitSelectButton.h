#pragma once
// One stage button of the stage select screen. When the screen starts it writes the stage number
// in digit sprites on each of its three looks, shows the look of the stage's saved status
// (locked, open, cleared), hides itself when the saved progress has no entry for the stage, and
// points the SceneChange on its "Button" child at the stage.
//
// Layout: children "Normal" (open, white digits), "Lock" (locked, yellow), "Clear" (cleared,
// pink), each with a group "Num1" holding the image "Num1" (one-digit numbers) and a group "Num2"
// holding "Num1" (ones) and "Num2" (tens); and a child "Button" with a SceneChange.
#include <cstdint>
#include <string>

#include "engine/assets/Describe.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace ts::game {

class InitSelectButton : public Component {
 public:
  std::int32_t num = 1;  // the stage number

  void OnStart() override;
  static void Describe(TypeBuilder<InitSelectButton>& t);

 private:
  void SetNumberSprite();
  void SetNumberSprite_Num1();
  void SetNumberSprite_Num2();
  void SetActiveObject();
  // Puts the digit sprite `path` + `digit` on the image at `imagePath` under `look`.
  void SetDigit(GameObject& look, const char* imagePath, const std::string& path, char digit);
  // Shows or hides the group `group` ("Num1" or "Num2") under each look.
  void ShowGroups(const char* group, bool show);

  Ref<GameObject> Normal;
  Ref<GameObject> Lock;
  Ref<GameObject> Clear;
  Ref<GameObject> Button;
  std::string normalPath = "png/StageSelect/tok_white_";
  std::string lockPath = "png/StageSelect/tok_yellow_";
  std::string clearPath = "png/StageSelect/tok_pink_";
};

}  // namespace ts::game
