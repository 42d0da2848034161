// The stored settings file's text as it is read at every start. Only "damaged" may come out.
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "engine/platform/StoredSettings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::map<std::string, float> values;
  const std::string damage = ts::StoredSettings::Decode(
      std::string_view(reinterpret_cast<const char*>(data), size), values);
  (void)damage;
  return 0;
}
