/*
 * Keeps the settings in a map that is filled once at construction and written out whole on each
 * change. Load accepts a file only if Decode finds every entry usable; otherwise the map stays
 * empty and the file is set aside. keepFile_ blocks all writing, while reads and changes in memory
 * go on as usual.
 */
#include "engine/platform/StoredSettings.h"

#include <fmt/format.h>

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <system_error>

#include "engine/core/JsonText.h"
#include "engine/core/Log.h"
#include "engine/core/RegularFile.h"
#include "engine/platform/AtomicFile.h"

namespace ts {

StoredSettings::StoredSettings(std::filesystem::path file, bool writable) : file_(std::move(file)) {
  Load();
  // Set after Load and only ever to true, so a file that could not be read stays protected even
  // when writable is true.
  if (!writable) keepFile_ = true;
}

float StoredSettings::GetFloat(const std::string& key, float defaultValue) const {
  auto it = values_.find(key);
  return it == values_.end() ? defaultValue : it->second;
}

void StoredSettings::SetFloat(const std::string& key, float value) {
  if (!std::isfinite(value)) {
    Log::Warning(
        fmt::format("stored setting '{}': {} is not a finite number; not stored", key, value));
    return;
  }
  // A new key is saved even if its value equals the default a caller would pass to GetFloat.
  auto [it, added] = values_.try_emplace(key, value);
  if (!added) {
    if (it->second == value) return;
    it->second = value;
  }
  Save();
}

void StoredSettings::Load() {
  const FileRead read = ReadRegularFile(file_, FileLinks::Refuse);
  switch (read.outcome) {
    case FileRead::Outcome::Missing:
      return;
    case FileRead::Outcome::NotAFile:
    case FileRead::Outcome::Unreadable:
      Log::Warning(fmt::format(
          "stored settings '{}' cannot be read ({}); starting with no settings, the file is left "
          "as it is",
          file_.string(), read.error));
      keepFile_ = true;  // it may hold good settings: this run never writes over it
      return;
    case FileRead::Outcome::Text:
      break;
  }
  // Decoded into a local map, since Decode may have added some entries before it meets a bad one.
  std::map<std::string, float> values;
  const std::string damage = Decode(read.text, values);
  if (!damage.empty()) {
    SetAsideDamaged(damage);
    return;
  }
  values_ = std::move(values);
}

std::string StoredSettings::Decode(std::string_view text, std::map<std::string, float>& values) {
  nlohmann::json root;
  try {
    root = ParseJsonText(text);
  } catch (const JsonTextError& e) {
    return std::string("not valid JSON: ") + e.what();
  }
  if (!root.is_object()) return "not a JSON object";
  values.clear();
  for (const auto& [key, value] : root.items()) {
    // The range is tested as a double before narrowing: 1e39 is valid JSON but exceeds the largest
    // float, about 3.4e38. The negated comparison would refuse NaN too.
    if (!value.is_number() ||
        !(std::fabs(value.get<double>()) <= std::numeric_limits<float>::max()))
      return fmt::format("the value of '{}' is not a float", key);
    values.emplace(key, value.get<float>());
  }
  return {};
}

void StoredSettings::SetAsideDamaged(const std::string& reason) {
  // Kept, not destroyed: it may be worth a look, and the next write would replace it.
  std::filesystem::path aside = file_;
  aside += ".damaged";
  std::error_code ec;
  // Tries ".damaged", then ".damaged.1", ".damaged.2" until a name is free, so earlier damaged
  // files aren't replaced. An error from exists reads as false and ends the search.
  for (int n = 1; std::filesystem::exists(aside, ec); ++n) {
    aside = file_;
    aside += ".damaged." + std::to_string(n);
  }
  std::filesystem::rename(file_, aside, ec);
  if (ec)
    Log::Warning(fmt::format(
        "stored settings '{}' are damaged ({}); starting with no settings (it could not be "
        "set aside: {})",
        file_.string(), reason, ec.message()));
  else
    Log::Warning(fmt::format(
        "stored settings '{}' are damaged ({}); starting with no settings, the file is kept as "
        "'{}'",
        file_.string(), reason, aside.string()));
}

void StoredSettings::Save() const {
  // The new value still holds for this run; it just doesn't reach the disk.
  if (keepFile_) return;
  nlohmann::json root = nlohmann::json::object();
  for (const auto& [key, value] : values_) root[key] = value;
  std::string error;
  if (!WriteFileAtomically(file_, root.dump(2) + "\n", error))
    Log::Error(fmt::format("stored settings '{}' cannot be written: {}", file_.string(), error));
}

}  // namespace ts
