/*
 * Sets up one stage select button in a single pass at start: finds its child objects, writes the
 * stage number as digit sprites, picks the look that matches the saved status, and hands the
 * number to the scene change on the button child. The digits go onto all three looks, so the
 * visible one carries them whichever it is. The saved statuses are read only in that pass, so a
 * later change in them does not alter the look by itself.
 */
#include "game/scenes/InitSelectButton.h"

#include <initializer_list>
#include <utility>

#include "engine/assets/AssetStore.h"
#include "engine/assets/Registry.h"
#include "engine/core/Engine.h"
#include "engine/render/Sprite.h"
#include "engine/render/UIImage.h"
#include "game/persistence/SaveDataCtrl.h"
#include "game/scenes/SceneChange.h"

namespace ts::game {

void InitSelectButton::Describe(TypeBuilder<InitSelectButton>& t) {
  t.Field("num", &InitSelectButton::num)
      .State("Normal", &InitSelectButton::Normal)
      .State("Lock", &InitSelectButton::Lock)
      .State("Clear", &InitSelectButton::Clear)
      .State("Button", &InitSelectButton::Button)
      .State("normalPath", &InitSelectButton::normalPath)
      .State("lockPath", &InitSelectButton::lockPath)
      .State("clearPath", &InitSelectButton::clearPath);
}

void InitSelectButton::OnStart() {
  Normal = Object().FindChild("Normal");
  Lock = Object().FindChild("Lock");
  Clear = Object().FindChild("Clear");
  Button = Object().FindChild("Button");
  SetNumberSprite();
  SetActiveObject();
  // Also for a button hidden above: the stage number is set whatever its look.
  if (Button)
    if (auto* change = Button->GetComponent<SceneChange>()) change->StageNum = num;
}

void InitSelectButton::SetNumberSprite() {
  // All three looks are needed, since the helpers dereference each without a check; with one
  // missing, the others keep their authored digits too.
  if (!Normal || !Lock || !Clear) return;
  // Two digits at most: a number without a layout keeps the digits as authored.
  if (num < 0 || num > 99) return;
  if (num < 10) {
    SetNumberSprite_Num1();
  } else {
    SetNumberSprite_Num2();
  }
}

void InitSelectButton::SetNumberSprite_Num1() {
  const char digit = std::to_string(num)[0];
  SetDigit(*Normal, "Num1/Num1", normalPath, digit);
  SetDigit(*Lock, "Num1/Num1", lockPath, digit);
  SetDigit(*Clear, "Num1/Num1", clearPath, digit);
}

void InitSelectButton::SetNumberSprite_Num2() {
  const std::string text = std::to_string(num);
  const char tens = text[0];
  const char ones = text[1];
  // The image names count from the right: for 12, "Num2/Num1" gets '2' and "Num2/Num2" gets '1'.
  for (auto [look, path] : {std::pair{Normal.Get(), &normalPath}, std::pair{Lock.Get(), &lockPath},
                            std::pair{Clear.Get(), &clearPath}}) {
    SetDigit(*look, "Num2/Num1", *path, ones);
    SetDigit(*look, "Num2/Num2", *path, tens);
  }
}

void InitSelectButton::SetDigit(GameObject& look, const char* imagePath, const std::string& path,
                                char digit) {
  GameObject* holder = look.FindChild(imagePath);
  UIImage* image = holder ? holder->GetComponent<UIImage>() : nullptr;
  auto* assets = GetEngine().Module<AssetStore>();
  if (!image || !assets) return;
  // The digit completes the asset path: 7 on the normal look loads "png/StageSelect/tok_white_7".
  image->SetSprite(assets->Load<Sprite>(path + digit));
  image->SetNativeSize();
}

void InitSelectButton::ShowGroups(const char* group, bool show) {
  for (GameObject* look : {Normal.Get(), Lock.Get(), Clear.Get()})
    if (GameObject* g = look ? look->FindChild(group) : nullptr) g->SetActive(show);
}

void InitSelectButton::SetActiveObject() {
  if (num >= 10) {
    ShowGroups("Num1", false);
    ShowGroups("Num2", true);
  } else {
    // The one-digit groups stay as authored.
    ShowGroups("Num2", false);
  }

  // Entry n belongs to stage n, so the highest number with a button is size - 1. The size is made
  // signed before the subtraction, so an empty list gives -1 and hides number 0 as well.
  const auto& statuses = SaveDataCtrl::instance()->localSaveData.BlockStatuses;
  // A stage the saved progress does not know (and a number below 0) has no button.
  if (num < 0 || num > static_cast<std::int32_t>(statuses.size()) - 1) {
    Object().SetActive(false);
    return;
  }
  const std::int32_t status = statuses[static_cast<std::size_t>(num)];
  // All looks go off first, so at most one is on afterwards, whatever was active before.
  for (GameObject* look : {Normal.Get(), Lock.Get(), Clear.Get()})
    if (look) look->SetActive(false);
  GameObject* shown = status == BLOCK_LOCKED    ? Lock.Get()
                      : status == BLOCK_OPEN    ? Normal.Get()
                      : status == BLOCK_CLEARED ? Clear.Get()
                                                : nullptr;  // an unknown status shows no look
  if (shown) shown->SetActive(true);
}

}  // namespace ts::game
