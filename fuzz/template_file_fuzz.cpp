// A template file as a running scene instantiates it: read, built under a parent, stepped by
// physics, copied. Only a content error may come out.
#include <cstddef>
#include <cstdint>

#include "fuzz/ContentWorld.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static ts::fuzz::ContentWorld* world = new ts::fuzz::ContentWorld();
  world->Write("templates/Fuzz.json", std::string_view(reinterpret_cast<const char*>(data), size));
  try {
    auto tmpl = world->Assets().Load<ts::ObjectTemplate>("templates/Fuzz");
    if (!tmpl) return 0;
    ts::GameObject& holder = world->E().CreateObject("Holder");
    ts::Instantiate(world->E(), *tmpl, &holder);
    world->Exercise();
  } catch (const ts::ContentError&) {
    world->Reset();
  }
  return 0;
}
