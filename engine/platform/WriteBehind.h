#pragma once
// Replaces files' contents (ReplaceFileContents) on a thread of its own, so that a frame that
// saves does not wait for the disk: a replacement syncs the file and its folder, milliseconds on
// a phone's flash. Per file the latest text wins: a text handed in for a file whose earlier text
// has not started yet takes that one's place, so the disk never goes back to an older text.
// Outcomes come back to the thread that hands texts in (TakeFinished), which reports them: the
// writing thread touches nothing else. Where no thread can be started (a browser build without
// threads), each replacement runs at once in Replace.
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/AtomicFile.h"

namespace ts {

class WriteBehind {
 public:
  struct Outcome {
    std::filesystem::path path;
    std::string text;   // what was written, or failed to be
    std::string error;  // empty when the file holds `text`
  };

  WriteBehind() = default;
  // Waits for every replacement handed in.
  ~WriteBehind();
  WriteBehind(const WriteBehind&) = delete;
  WriteBehind& operator=(const WriteBehind&) = delete;

  // Replaces `path`'s contents with `text` soon, after every replacement handed in before it.
  // `interruption` is ReplaceFileContents' test hook; it runs on the writing thread.
  void Replace(std::filesystem::path path, std::string text, WriteInterruption interruption = {});
  // Waits until every replacement handed in has finished.
  void Flush();
  // True while a replacement waits or runs.
  bool Busy() const;
  // The replacements finished since the last call, in the order they finished.
  std::vector<Outcome> TakeFinished();

 private:
  struct Job {
    std::filesystem::path path;
    std::string text;
    WriteInterruption interruption;
  };
  // Runs one replacement (on whichever thread calls it).
  static Outcome Carry(Job job);
  void Run();

  mutable std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<Job> waiting_;
  std::vector<Outcome> finished_;
  bool writing_ = false;
  bool stopping_ = false;
  bool inline_ = false;  // no thread could be started
  std::thread thread_;   // started by the first replacement
};

}  // namespace ts
