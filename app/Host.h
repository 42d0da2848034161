#pragma once
// Runs the game: builds the engine with every layer, starts the first scene (or --scene,
// --stage), runs frames in a window or headless, and writes the outputs the options ask for.
#include "app/Options.h"

namespace ts::app {

enum ExitCode { kExitOk = 0, kExitBadOption = 1, kExitContentError = 2, kExitFailure = 3 };

int RunHost(const Options& options);

}  // namespace ts::app
