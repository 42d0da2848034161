// An input script's text as --input reads it. Only the reader's one-line error may come out.
#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string_view>

#include "engine/input/detail/InputScriptFormat.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  try {
    const auto events = ts::ParseInputScript(
        std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.json");
    for (const auto& e : events) (void)ts::ScriptEventToJson(e).dump();
  } catch (const std::runtime_error&) {
  }
  return 0;
}
