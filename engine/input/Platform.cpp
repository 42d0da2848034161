/*
 * Converts between Platform values and their lower-case names through one table, and picks the
 * platform of the build from predefined macros.
 */
#include <array>
#include <utility>

#include "engine/input/Input.h"

namespace ts {
namespace {

constexpr std::array<std::pair<Platform, const char*>, 5> kPlatformNames{{
    {Platform::Android, "android"},
    {Platform::Linux, "linux"},
    {Platform::Windows, "windows"},
    {Platform::MacOS, "macos"},
    {Platform::Editor, "editor"},
}};

}  // namespace

// The match is exact and case-sensitive, and out keeps its value when nothing matches.
bool ParsePlatform(std::string_view name, Platform& out) {
  for (const auto& [platform, text] : kPlatformNames) {
    if (name == text) {
      out = platform;
      return true;
    }
  }
  return false;
}

const char* PlatformName(Platform p) {
  for (const auto& [platform, text] : kPlatformNames)
    if (platform == p) return text;
  return "unknown";
}

// Systems without a test of their own count as Linux; Editor is never returned.
Platform NativePlatform() {
#if defined(__ANDROID__)
  return Platform::Android;
#elif defined(_WIN32)
  return Platform::Windows;
#elif defined(__APPLE__)
  return Platform::MacOS;
#else
  return Platform::Linux;
#endif
}

}  // namespace ts
