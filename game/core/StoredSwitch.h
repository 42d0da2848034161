#pragma once
// An on/off switch of the settings panel, stored beside the volumes under its key: 1 on (also
// when never stored, or when the run has no stored settings), 0 off.
namespace ts::game {

bool StoredSwitchOn(const char* key);
// Stores the other state.
void FlipStoredSwitch(const char* key);

}  // namespace ts::game
