#pragma once
// Floating-point settings by key (the music and effect volumes), kept in a small JSON file:
// {"KEY": value, ...}. The file is rewritten whenever a value changes, atomically, so a crash
// leaves the old or the new settings. A damaged file is read as no settings, with a warning, and
// kept beside the new one under the name "<file>.damaged" (then ".damaged.1", ...).
#include <filesystem>
#include <map>
#include <string>
#include <string_view>

namespace ts {

class StoredSettings {
 public:
  // Reads the file now; a missing file is the first run and reads as no settings.
  // `writable` false: read only, never written (another instance holds the data directory).
  explicit StoredSettings(std::filesystem::path file, bool writable = true);

  float GetFloat(const std::string& key, float defaultValue) const;
  // Writes the file when the value differs from the stored one. A value that is not a finite
  // number is refused with a warning (the file could not hold it).
  void SetFloat(const std::string& key, float value);
  bool HasKey(const std::string& key) const { return values_.contains(key); }
  const std::filesystem::path& File() const { return file_; }

  // The settings of a file's text into `values`; "" when usable, else why the file is damaged.
  static std::string Decode(std::string_view text, std::map<std::string, float>& values);

 private:
  void Load();
  void SetAsideDamaged(const std::string& reason);
  void Save() const;

  std::filesystem::path file_;
  std::map<std::string, float> values_;
  bool keepFile_ = false;  // the file exists but could not be read
};

}  // namespace ts
