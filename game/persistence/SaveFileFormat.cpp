/*
 * Turns the store's entries into the save file's text and back. The pairs become two parallel
 * arrays joined only by index, so a key and its value have to be added together. Decoding reports
 * bad JSON and a bad shape alike as SaveFileShapeError, the type SaveStore catches to set the file
 * aside.
 */
#include "game/persistence/SaveFileFormat.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <unordered_map>

#include "engine/core/JsonText.h"

namespace ts::game {
namespace {

using ordered_json = nlohmann::ordered_json;

// One non-string element rejects the whole array: skipping it would shift the later elements and
// pair values with the wrong keys.
std::vector<std::string> StringArray(const nlohmann::json& object, const char* member) {
  const auto it = object.find(member);
  if (it == object.end()) throw SaveFileShapeError(std::string("no \"") + member + "\" array");
  if (!it->is_array()) throw SaveFileShapeError(std::string("\"") + member + "\" is not an array");
  std::vector<std::string> out;
  out.reserve(it->size());
  for (const auto& element : *it) {
    if (!element.is_string())
      throw SaveFileShapeError(std::string("\"") + member + "\" holds a non-string " +
                               JsonExcerpt(element));
    out.push_back(element.get<std::string>());
  }
  return out;
}

}  // namespace

// Equal entries in equal order give equal bytes, which SaveStore::Save relies on to skip a
// needless write.
std::string EncodeSaveFile(const SaveEntries& entries) {
  ordered_json keys = ordered_json::array(), values = ordered_json::array();
  for (const auto& [key, value] : entries) {
    keys.push_back(key);
    values.push_back(value);
  }
  const ordered_json file{{"keys", std::move(keys)}, {"values", std::move(values)}};
  // Bytes that are not UTF-8 are replaced rather than allowed to stop the save.
  std::string text(kUtf8ByteOrderMark);
  text += file.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  text += '\n';
  return text;
}

SaveEntries DecodeSaveFile(std::string_view text) {
  if (text.starts_with(kUtf8ByteOrderMark)) text.remove_prefix(kUtf8ByteOrderMark.size());
  nlohmann::json file;
  try {
    file = ParseJsonText(text);
  } catch (const JsonTextError& e) {
    throw SaveFileShapeError(std::string("not JSON: ") + e.what());
  }
  if (!file.is_object()) throw SaveFileShapeError("not a JSON object");
  const auto keys = StringArray(file, "keys");
  const auto values = StringArray(file, "values");

  SaveEntries entries;
  std::unordered_map<std::string_view, std::size_t> placeOf;  // views into `keys`
  const std::size_t n = std::min(keys.size(), values.size());
  for (std::size_t i = 0; i < n; ++i) {
    // entries.size() is the index a new pair is about to take; for a repeated key, try_emplace
    // keeps the first index. Keys a, b, a with values 1, 2, 3 give a=3, b=2.
    const auto [place, added] = placeOf.try_emplace(keys[i], entries.size());
    if (added)
      entries.emplace_back(keys[i], values[i]);
    else
      entries[place->second].second = values[i];
  }
  return entries;
}

}  // namespace ts::game
