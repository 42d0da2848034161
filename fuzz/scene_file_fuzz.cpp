// A scene file as the game loads it: read, built, committed, stepped by physics, its objects
// copied. Only a content error may come out.
#include <cstddef>
#include <cstdint>

#include "fuzz/ContentWorld.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static ts::fuzz::ContentWorld* world = new ts::fuzz::ContentWorld();
  world->Write("scenes/Fuzz.json", std::string_view(reinterpret_cast<const char*>(data), size));
  try {
    world->E().LoadScene("Fuzz", ts::LoadMode::Single);
    world->Exercise();
  } catch (const ts::ContentError&) {
    world->Reset();
  }
  return 0;
}
