#pragma once
// The overlay's toggle button: each press shows or hides the menu's contents, closed at first.
#include "engine/assets/Describe.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace ts::game {

class OpenDebugMenu : public Component {
 public:
  Ref<GameObject> Menus;  // authored: what the button shows and hides

  // Flips isOpen; Menus is active exactly while the menu is open.
  void Open_Close();

  static void Describe(TypeBuilder<OpenDebugMenu>& t);

 private:
  bool isOpen = false;
};

}  // namespace ts::game
