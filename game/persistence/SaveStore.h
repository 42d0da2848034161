#pragma once
// The key-value save store: a map from text keys to text values, kept in memory and written as a
// whole to one save file (see SaveFileFormat.h). The game keeps one entry in it, its progress
// record under "save".
//
// There is one store per process. It is not a component because it must outlive every scene and
// every engine frame: each SaveDataCtrl that a scene brings reads its record anew from this map,
// and the map is written once more at program end. So it is a process-wide object whose lifetime
// the host owns:
//   1. SaveStore::Configure(dataDirectory, SaveFileName(company, product)) before the first scene
//      loads (the store reads its file on its first use, not here);
//   2. SaveStore::Shutdown() after the engine's Shutdown(), to write the map once more.
// Without Configure it keeps its file in a folder of this process under the temporary directory
// (what tests and tools get). A new run in the same process (tests) starts from
// ResetGameProcessState (game/GameProcessState.h), which closes the store without saving and
// forgets its place.
//
// Main thread only. File reads are synchronous; so are writes, unless the store is configured to
// write behind: then Save hands the bytes to a writing thread of its own (WriteBehind) and
// returns, and a failure is reported at the next Save, FlushWrites or Shutdown. Shutdown, a
// reset and setting the file aside wait for the writes first.
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/JsonText.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/WriteBehind.h"
#include "game/persistence/SaveFileFormat.h"

namespace ts::game {

// "<company>.<product>.savedata.json"
std::string SaveFileName(std::string_view company, std::string_view product);

class SaveStore {
 public:
  // The argument error of an empty key.
  static constexpr const char* kInvalidKey = "invalid key!!";

  // The process's store. Its file is read by the first operation that needs the map.
  static SaveStore& Get();
  // Where the file lives: `directory` (the persistent data directory) + "/" + `fileName`. Takes
  // effect at the store's next start, so call it before the first use; an empty directory means
  // the temporary default.
  // `writable` false (another instance of the game holds the data directory): the file is read
  // but never written, renamed or set aside; the run plays without saving. `writeBehind`: saves
  // are written on the store's own thread (a window run, whose frames should not wait for the
  // disk).
  static void Configure(std::string directory, std::string fileName, bool writable = true,
                        bool writeBehind = false);
  // Program end: if the store has started, saves the map once more; then the store is closed
  // (a later use would start it again from the file).
  static void Shutdown();
  // The record under `key`, or `defaultRecord` itself when there is none. A stored text that is
  // not such a record is set aside (SetAsideDamaged) and `defaultRecord` returned, so that an
  // unusable record behaves like a missing one. Record needs JSON conversions.
  template <class Record>
  Record ReadRecord(std::string_view key, Record defaultRecord);
  // The same, the record made by `read(json)` (which throws for a text it cannot use).
  template <class Record, class Reader>
  Record ReadRecord(std::string_view key, Record defaultRecord, Reader read);
  // Stores the record's compact JSON text under `key`. The file is not touched.
  template <class Record>
  void WriteRecord(std::string_view key, const Record& record);
  // Writes the whole map to the file, replacing it without ever leaving half a file. Does
  // nothing in a run whose file existed but could not be read (progress stays in memory), nor
  // when the bytes it would write are the ones this store last read from or wrote to the file.
  void Save();
  // Waits for the saves written behind to land and reports any that failed (a run about to go to
  // the background, where the system may end it without notice). Nothing when none are pending.
  void FlushWrites();
  // Removes every entry. The file is not touched.
  void Clear();

  // The text under `key`, or null. Throws std::invalid_argument("invalid key!!") for "".
  const std::string* FindText(std::string_view key);
  // Stores `value` under `key` (an earlier value is replaced in its place). Same key rule.
  void SetText(std::string_view key, std::string value);
  // The value under `key` cannot be used: it is dropped from the map, and the save file it came
  // from is kept as "<file>.damaged-N", with a warning naming both, so nothing is overwritten.
  void SetAsideDamaged(std::string_view key, std::string_view reason);
  // The value under `key` is used only in part (a field was damaged and starts over): the map
  // keeps it, and the file it came from is kept as "<file>.damaged-N" all the same, with a
  // warning "... cannot be used (<reason>); <consequence>, the file is kept as ...".
  void KeepFileAside(std::string_view key, std::string_view reason, std::string_view consequence);

  // The entries in enumeration (insertion) order.
  const SaveEntries& Entries();
  // The file this store reads and writes (once started, the one it started from).
  std::filesystem::path FilePath() const;
  bool Started() const { return started_; }

 private:
  // Closes the store without saving and forgets its place and any save interruption.
  friend void ResetGameProcessState();
  // Tests stand in for a program that dies during a save, through `interruption_`.
  friend struct SaveStoreTestHook;

  SaveStore() = default;
  static void Reset();
  static void ValidateKey(std::string_view key);
  std::filesystem::path ConfiguredPath() const;
  void EnsureStarted();
  void StartFromFile();
  // Renames the save file to the first free "<file>.damaged-N" and logs why.
  void SetAsideFile(std::string_view reason,
                    std::string_view consequence = "starting as a first run");
  // The outcomes of saves written behind that have finished: the bytes on disk, or the error.
  void ReportFinishedWrites();
  // A write of `bytes` to `path` ended: on disk now, or `failure` (logged; the next save writes).
  void NoteWrite(const std::filesystem::path& path, std::string bytes, const std::string& failure);

  std::string directoryPath_;  // ends with "/"; empty until Configure (then a temporary folder)
  std::string fileName_;
  std::filesystem::path startedPath_;
  SaveEntries entries_;
  bool started_ = false;
  bool keepFile_ = false;  // the file exists but could not be read: never written over
  bool writable_ = true;   // false: another instance holds the folder
  bool writeBehind_ = false;
  std::unique_ptr<WriteBehind> writer_;  // while started with writeBehind_
  std::string handed_;                   // the bytes last handed to writer_
  // The file's bytes as this store last read or wrote them; empty when unknown (no file, set
  // aside, a write that failed), so that the next save writes.
  std::optional<std::string> onDisk_;
  WriteInterruption interruption_;
};

template <class Record>
Record SaveStore::ReadRecord(std::string_view key, Record defaultRecord) {
  return ReadRecord(key, std::move(defaultRecord),
                    [](const nlohmann::json& j) { return j.template get<Record>(); });
}

template <class Record, class Reader>
Record SaveStore::ReadRecord(std::string_view key, Record defaultRecord, Reader read) {
  const std::string* text = FindText(key);
  if (!text) return defaultRecord;
  try {
    return read(ParseJsonText(*text));
  } catch (const std::exception& e) {
    SetAsideDamaged(key, e.what());
    return defaultRecord;
  }
}

template <class Record>
void SaveStore::WriteRecord(std::string_view key, const Record& record) {
  ValidateKey(key);
  SetText(key, nlohmann::ordered_json(record).dump(-1, ' ', false,
                                                   nlohmann::json::error_handler_t::replace));
}

}  // namespace ts::game
