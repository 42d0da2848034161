#pragma once
// Process-wide settings made once at the start of main, before SDL or the engine starts.

namespace ts::app {

// On an X11 desktop the input method skips its compose table, which the game (no text entry)
// never uses and which takes ~10 ms to read at every window start. A compose table the user
// names in XCOMPOSEFILE is kept.
void PrepareProcess();

}  // namespace ts::app
