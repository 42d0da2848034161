/*
 * Flips one flag per press and passes it on to the authored object; without that object the flag
 * still flips.
 */
#include "game/debug/OpenDebugMenu.h"

#include "engine/assets/Registry.h"

namespace ts::game {

void OpenDebugMenu::Describe(TypeBuilder<OpenDebugMenu>& t) {
  t.Field("Menus", &OpenDebugMenu::Menus)
      .State("isOpen", &OpenDebugMenu::isOpen)
      .Operation("Open_Close", &OpenDebugMenu::Open_Close);
}

void OpenDebugMenu::Open_Close() {
  isOpen = !isOpen;
  if (GameObject* menus = Menus.Get()) menus->SetActive(isOpen);
}

}  // namespace ts::game
