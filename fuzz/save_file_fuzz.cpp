// The save file as the store reads it at every start: the file's text, then the progress record
// under each key, then the clear time the next stage clear would take from it. Only the readers'
// own errors may come out; anything else (a library exception, a sanitizer report) is a finding.
#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string_view>

#include "engine/core/JsonText.h"
#include "game/persistence/LocalSaveData.h"
#include "game/persistence/SaveFileFormat.h"

using namespace ts;
using namespace ts::game;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  SaveEntries entries;
  try {
    entries = DecodeSaveFile(text);
  } catch (const SaveFileShapeError&) {
    return 0;
  }
  // A file written back from what was read must read back the same.
  if (DecodeSaveFile(EncodeSaveFile(entries)) != entries) __builtin_trap();
  for (const auto& [key, value] : entries) {
    try {
      const LocalSaveData record = ParseJsonText(value).get<LocalSaveData>();
      const TimeSpan clear = record.playTime - record.lastStageTime;
      (void)ToString(clear + record.playTime);
    } catch (const JsonTextError&) {
    } catch (const RecordShapeError&) {
    }
  }
  return 0;
}
