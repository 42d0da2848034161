#pragma once
// The persistent data directory: SDL's per-user preference folder for the build's company and
// product, or a folder given on the command line (--data-dir). It is created when missing, with
// its parents, and returned as an absolute path without a trailing separator.
#include <string>

#include "engine/platform/AppIdentity.h"

namespace ts {

// Throws std::runtime_error naming the folder when it cannot be found or created.
std::string PrepareDataDirectory(const AppIdentity& identity, const std::string& overrideDir);

}  // namespace ts
