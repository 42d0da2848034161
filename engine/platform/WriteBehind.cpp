/*
 * Carries out file replacements on one background thread, started by the first Replace. Jobs
 * travel through waiting_ to Run and come back as outcomes in finished_, which TakeFinished
 * empties. One mutex guards the queues and flags but is released during disk work. One condition
 * variable serves both directions: new work or stopping wakes Run, a finished job wakes Flush.
 */
#include "engine/platform/WriteBehind.h"

#include <algorithm>
#include <system_error>
#include <utility>

namespace ts {

WriteBehind::Outcome WriteBehind::Carry(Job job) {
  std::string error = ReplaceFileContents(job.path, job.text, job.interruption);
  return {std::move(job.path), std::move(job.text), std::move(error)};
}

WriteBehind::~WriteBehind() {
  {
    std::lock_guard lock(mutex_);
    // Set under the mutex, so Run cannot miss it between testing its condition and going to sleep.
    stopping_ = true;
  }
  changed_.notify_all();
  if (thread_.joinable()) thread_.join();
}

void WriteBehind::Replace(std::filesystem::path path, std::string text,
                          WriteInterruption interruption) {
  std::unique_lock lock(mutex_);
  if (!inline_ && !thread_.joinable()) {
    try {
      thread_ = std::thread([this] { Run(); });
    } catch (const std::system_error&) {
      inline_ = true;
    }
  }
  if (inline_) {
    lock.unlock();
    Outcome done = Carry({std::move(path), std::move(text), std::move(interruption)});
    lock.lock();
    finished_.push_back(std::move(done));
    return;
  }
  // A text not started yet is only ever overtaken by a newer one for its file.
  const auto same = std::find_if(waiting_.begin(), waiting_.end(),
                                 [&](const Job& job) { return job.path == path; });
  if (same != waiting_.end()) {
    // The newer text keeps the older one's place: with A1, B1 waiting, A2 makes the queue A2, B1,
    // and A1 never yields an outcome.
    same->text = std::move(text);
    same->interruption = std::move(interruption);
  } else {
    waiting_.push_back({std::move(path), std::move(text), std::move(interruption)});
  }
  lock.unlock();
  changed_.notify_all();
}

void WriteBehind::Run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    changed_.wait(lock, [this] { return stopping_ || !waiting_.empty(); });
    // Stopping still finishes what was handed in: that is the caller's data.
    if (waiting_.empty()) return;
    Job job = std::move(waiting_.front());
    waiting_.pop_front();
    // Set before unlocking: the queue may now be empty while the job still runs, and Flush and
    // Busy would take that for idle.
    writing_ = true;
    lock.unlock();
    Outcome done = Carry(std::move(job));
    lock.lock();
    writing_ = false;
    finished_.push_back(std::move(done));
    changed_.notify_all();
  }
}

void WriteBehind::Flush() {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [this] { return waiting_.empty() && !writing_; });
}

bool WriteBehind::Busy() const {
  std::lock_guard lock(mutex_);
  return writing_ || !waiting_.empty();
}

std::vector<WriteBehind::Outcome> WriteBehind::TakeFinished() {
  std::lock_guard lock(mutex_);
  return std::exchange(finished_, {});
}

}  // namespace ts
