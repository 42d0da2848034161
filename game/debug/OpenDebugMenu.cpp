/*
 * Flips the flag first, then applies it to the menus if they still exist.
 */
#include "game/debug/OpenDebugMenu.h"

namespace ts::game {

void OpenDebugMenu::Open_Close() {
  isOpen = !isOpen;
  if (GameObject* menus = Menus.Get()) menus->SetActive(isOpen);
}

}  // namespace ts::game
