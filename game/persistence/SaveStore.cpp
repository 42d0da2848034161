#include "game/persistence/SaveStore.h"

#include <unistd.h>

#include <algorithm>
#include <stdexcept>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/core/RegularFile.h"

#ifndef TS_COMPANY_NAME
#error "TS_COMPANY_NAME must be defined by the build"
#endif
#ifndef TS_PRODUCT_NAME
#error "TS_PRODUCT_NAME must be defined by the build"
#endif

namespace ts::game {
namespace {

// An unconfigured store (tests, tools) gets a folder of its own process, so that test
// processes running side by side never read each other's saves.
std::string DefaultDirectoryPath() {
  std::error_code ec;
  auto base = std::filesystem::temp_directory_path(ec);
  if (ec) base = "/tmp";
  return (base / ("tumblestack-saves-" + std::to_string(::getpid()))).string() + "/";
}

std::string WithTrailingSlash(std::string directory) {
  if (directory.empty() || directory.back() != '/') directory += '/';
  return directory;
}

// Parser messages quote the bytes they stopped at; keep the log line plain text.
std::string Printable(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x7F) c = '?';
  return out;
}

}  // namespace

std::string SaveFileName(std::string_view company, std::string_view product) {
  return std::string(company) + "." + std::string(product) + ".savedata.json";
}

SaveStore& SaveStore::Get() {
  static SaveStore store;
  return store;
}

void SaveStore::Configure(std::string directory, std::string fileName, bool writable,
                          bool writeBehind) {
  SaveStore& s = Get();
  if (s.started_)
    Log::Warning("the save store has already read " + s.FilePath().string() +
                 "; the new place counts from its next start");
  s.directoryPath_ = WithTrailingSlash(std::move(directory));
  s.fileName_ = std::move(fileName);
  s.writable_ = writable;
  s.writeBehind_ = writeBehind;
}

void SaveStore::Shutdown() {
  SaveStore& s = Get();
  if (!s.started_) return;
  s.Save();
  s.FlushWrites();
  s.writer_.reset();
  s.entries_.clear();
  s.started_ = false;
  s.keepFile_ = false;
  s.onDisk_.reset();
}

void SaveStore::Reset() {
  SaveStore& s = Get();
  // Closed without saving: what was handed in still lands, but nothing is reported.
  s.writer_.reset();
  s.handed_.clear();
  s.writeBehind_ = false;
  s.entries_.clear();
  s.started_ = false;
  s.keepFile_ = false;
  s.onDisk_.reset();
  s.directoryPath_.clear();
  s.fileName_.clear();
  s.writable_ = true;
  s.interruption_ = {};
}

std::filesystem::path SaveStore::FilePath() const {
  return started_ ? startedPath_ : ConfiguredPath();
}

std::filesystem::path SaveStore::ConfiguredPath() const {
  const std::string directory = directoryPath_.empty() ? DefaultDirectoryPath() : directoryPath_;
  const std::string name =
      fileName_.empty() ? SaveFileName(TS_COMPANY_NAME, TS_PRODUCT_NAME) : fileName_;
  return std::filesystem::path(directory + name);
}

void SaveStore::ValidateKey(std::string_view key) {
  if (key.empty()) throw std::invalid_argument(kInvalidKey);
}

void SaveStore::EnsureStarted() {
  if (started_) return;
  started_ = true;
  keepFile_ = false;
  onDisk_.reset();
  startedPath_ = ConfiguredPath();  // a later Configure cannot split reading and writing
  entries_.clear();
  StartFromFile();
}

void SaveStore::StartFromFile() {
  const auto path = FilePath();
  const FileRead read = ReadRegularFile(path, FileLinks::Refuse);
  switch (read.outcome) {
    case FileRead::Outcome::Missing:
      return;  // first run: an empty map, nothing written
    case FileRead::Outcome::Unreadable:
      // Not damaged, only out of reach now: progress is kept in memory for this run and the
      // file is never written over.
      keepFile_ = true;
      Log::Warning("save file " + path.string() + " cannot be read (" + read.error +
                   "); playing on without saving, the file is left as it is");
      return;
    case FileRead::Outcome::NotAFile:
      SetAsideFile(read.error);
      return;
    case FileRead::Outcome::Text:
      break;
  }
  try {
    entries_ = DecodeSaveFile(read.text);
    onDisk_ = read.text;
  } catch (const SaveFileShapeError& e) {
    SetAsideFile(e.what());
  }
}

void SaveStore::SetAsideFile(std::string_view rawReason, std::string_view consequence) {
  const std::string reason = Printable(rawReason);
  const auto path = FilePath();
  FlushWrites();    // no save written behind may land on the file after it moved
  onDisk_.reset();  // whatever happens below, the next save writes a file
  const std::string said = " cannot be used (" + reason + "); " + std::string(consequence);
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) {
    Log::Warning("a stored entry for " + path.string() + said);
    return;
  }
  if (!writable_) {  // another instance's file: not this run's to move
    Log::Warning("save file " + path.string() + said);
    return;
  }
  std::filesystem::path aside;
  for (int n = 1;; ++n) {
    aside = path;
    aside += ".damaged-" + std::to_string(n);
    if (!std::filesystem::exists(aside, ec)) break;
  }
  std::filesystem::rename(path, aside, ec);
  if (ec) {
    Log::Warning("save file " + path.string() + said);
    Log::Error("cannot keep " + path.string() + " aside as " + aside.string() + ": " +
               ec.message() + "; the next save replaces it");
    return;
  }
  Log::Warning("save file " + path.string() + said + ", the file is kept as " + aside.string());
}

const std::string* SaveStore::FindText(std::string_view key) {
  ValidateKey(key);
  EnsureStarted();
  for (const auto& [k, v] : entries_)
    if (k == key) return &v;
  return nullptr;
}

void SaveStore::SetText(std::string_view key, std::string value) {
  ValidateKey(key);
  EnsureStarted();
  for (auto& [k, v] : entries_)
    if (k == key) {
      v = std::move(value);
      return;
    }
  entries_.emplace_back(std::string(key), std::move(value));
}

void SaveStore::SetAsideDamaged(std::string_view key, std::string_view reason) {
  ValidateKey(key);
  EnsureStarted();
  std::erase_if(entries_, [&](const auto& e) { return e.first == key; });
  SetAsideFile("its \"" + std::string(key) + "\" record: " + std::string(reason));
}

void SaveStore::KeepFileAside(std::string_view key, std::string_view reason,
                              std::string_view consequence) {
  ValidateKey(key);
  EnsureStarted();
  SetAsideFile("its \"" + std::string(key) + "\" record: " + std::string(reason), consequence);
}

void SaveStore::Save() {
  EnsureStarted();
  if (keepFile_ || !writable_) return;  // said once, at the start
  // Read before the outcomes are taken: a writer found idle has handed back every outcome.
  const bool writing = writer_ && writer_->Busy();
  ReportFinishedWrites();
  std::string bytes = EncodeSaveFile(entries_);
  const auto path = FilePath();
  if (writing) {
    // The last bytes handed in are the ones the file will hold (a failure is reported).
    if (handed_ == bytes) return;
  } else if (onDisk_ && *onDisk_ == bytes && TemporaryFilesOf(path).empty()) {
    // Nothing changed: rewriting the same bytes (two fsyncs) would cost time and flash wear. But
    // only while the file still holds them (it may have been removed or replaced during the
    // run), and a temporary file that a dead run left beside it is still cleared away by a write.
    const FileRead now = ReadRegularFile(path, FileLinks::Refuse);
    if (now.outcome == FileRead::Outcome::Text && now.text == bytes) return;
  }
  std::error_code ec;
  std::filesystem::create_directories(path.parent_path(), ec);  // a failure shows at the next step
  if (writeBehind_) {
    if (!writer_) writer_ = std::make_unique<WriteBehind>();
    handed_ = bytes;
    writer_->Replace(path, std::move(bytes), interruption_);
    return;
  }
  FlushWrites();  // a save written behind before the store stopped writing behind goes first
  const std::string failure = ReplaceFileContents(path, bytes, interruption_);
  NoteWrite(path, std::move(bytes), failure);
}

void SaveStore::NoteWrite(const std::filesystem::path& path, std::string bytes,
                          const std::string& failure) {
  if (!failure.empty()) {
    onDisk_.reset();  // the file may hold the old bytes or none: write again next time
    Log::Error("cannot save " + path.string() + ": " + failure);
    return;
  }
  onDisk_ = std::move(bytes);
}

void SaveStore::FlushWrites() {
  if (!writer_) return;
  writer_->Flush();
  ReportFinishedWrites();
}

void SaveStore::ReportFinishedWrites() {
  if (!writer_) return;
  for (WriteBehind::Outcome& done : writer_->TakeFinished())
    NoteWrite(done.path, std::move(done.text), done.error);
}

void SaveStore::Clear() {
  EnsureStarted();
  entries_.clear();
}

const SaveEntries& SaveStore::Entries() {
  EnsureStarted();
  return entries_;
}

}  // namespace ts::game
