/*
 * Runs coroutine tasks and delayed calls when the engine opens their slots. Each task entry holds
 * the outermost coroutine; ResumeEntry follows the child links to the innermost one and resumes
 * that, and ResumeDue decides from its promise whether it is time. Ended entries keep an empty
 * root until ResumeDue erases them, so indices hold while tasks run.
 */
#include "engine/core/Scheduler.h"

#include <algorithm>
#include <exception>

#include "engine/core/Component.h"
#include "engine/core/Log.h"

namespace ts {

// ---------------------------------------------------------------- tasks

TaskHandle Scheduler::Start(ItemId owner, Task::Handle root) {
  tasks_.push_back({nextTaskSerial_++, owner, root});
  // Copied now, because the first step may start other tasks and move the vector's storage.
  const std::uint64_t serial = tasks_.back().serial;
  ResumeEntry(tasks_.size() - 1);
  return {serial};
}

void Scheduler::ResumeEntry(std::size_t index) {
  // Entries are only appended while tasks run (erasing waits for the end of the task slot), so the
  // index stays valid across the resume even when the task starts others.
  Task::Handle root = tasks_[index].root;
  Task::Handle leaf = root;
  while (leaf.promise().child) leaf = leaf.promise().child;
  // Lets a Stop from inside the task's own step only set cancelled; destroying a coroutine while
  // it executes is undefined behaviour.
  tasks_[index].running = true;
  leaf.promise().wait = Task::Wait::None;
  try {
    leaf.resume();
    // A failure in a nested task is rethrown in the one awaiting it, so what no task catches ends
    // up in the root.
    if (auto err = root.promise().error) std::rethrow_exception(err);
  } catch (const std::exception& e) {
    Log::Error(std::string("task failed: ") + e.what());
    root.promise().error = nullptr;
    tasks_[index].cancelled = true;
  }
  // Looked up afresh: the step may have grown tasks_, which invalidates earlier references.
  TaskEntry& entry = tasks_[index];
  entry.running = false;
  if (entry.cancelled || entry.root.done()) EndEntry(entry);
}

void Scheduler::EndEntry(TaskEntry& entry) {
  if (entry.root) entry.root.destroy();
  entry.root = {};
  entry.cancelled = true;
}

void Scheduler::Stop(TaskHandle handle) {
  // Serials start at 1, so a default handle matches nothing.
  for (auto& t : tasks_)
    if (t.serial == handle.serial && t.root) {
      if (t.running)
        t.cancelled = true;
      else
        EndEntry(t);
    }
}

void Scheduler::StopOwnedBy(ItemId owner) {
  for (auto& t : tasks_)
    if (t.owner == owner && t.root) {
      if (t.running)
        t.cancelled = true;
      else
        EndEntry(t);
    }
}

int Scheduler::RunningCount() const {
  int n = 0;
  for (auto& t : tasks_)
    if (t.root && !t.cancelled) ++n;
  return n;
}

void Scheduler::ResumeDue(std::uint64_t frame, double time, const Holds& held, double heldFor) {
  const std::size_t count = tasks_.size();
  for (std::size_t i = 0; i < count && i < tasks_.size(); ++i) {
    TaskEntry& t = tasks_[i];
    if (!t.root || t.cancelled) continue;
    Task::Handle leaf = t.root;
    while (leaf.promise().child) leaf = leaf.promise().child;
    auto& p = leaf.promise();
    if (held && held(t.owner)) {
      // Held for 0.25 s, a wait until 10.0 moves to 10.25; the raised afterFrame keeps a frame
      // wait from ending in the frame of the hold.
      p.afterFrame = std::max(p.afterFrame, frame);
      if (p.wait == Task::Wait::Seconds) p.untilTime += heldFor;
      continue;
    }
    bool due = true;
    if (p.wait == Task::Wait::Frame) due = frame > p.afterFrame;
    // Even a wait of 0 seconds lasts until a later frame. The 1e-9 absorbs rounding in the times.
    if (p.wait == Task::Wait::Seconds) due = frame > p.afterFrame && time >= p.untilTime - 1e-9;
    if (due) ResumeEntry(i);
  }
  std::erase_if(tasks_, [](const TaskEntry& t) { return !t.root; });
}

void Scheduler::DropAll() {
  for (auto& t : tasks_)
    if (t.root) t.root.destroy();
  tasks_.clear();
}

// ---------------------------------------------------------------- delayed calls

void Scheduler::Invoke(ItemId target, std::string operation, double due) {
  delayed_.push_back({target, std::move(operation), due, nextDelayOrder_++});
}

void Scheduler::CancelFor(ItemId target) {
  std::erase_if(delayed_, [&](const DelayedCall& d) { return d.target == target; });
}

void Scheduler::RunDue(double time, const Holds& held, double heldFor) {
  std::vector<DelayedCall> due;
  // An operation may queue or cancel calls while it runs, so due ones move to a separate list
  // first; a call queued meanwhile waits for the next RunDue.
  std::erase_if(delayed_, [&](DelayedCall& d) {
    if (held && held(d.target)) {
      d.due += heldFor;
      return false;
    }
    if (d.due <= time + 1e-9) {
      due.push_back(d);
      return true;
    }
    return false;
  });
  std::stable_sort(due.begin(), due.end(), [](const DelayedCall& a, const DelayedCall& b) {
    return a.due != b.due ? a.due < b.due : a.order < b.order;
  });
  for (auto& d : due) {
    // An earlier call in this loop may have destroyed the target, so it is looked up right before
    // use.
    Tracked* item = items_.Find(d.target);
    if (!item || item->IsDestroyed()) continue;
    auto* c = static_cast<Component*>(item);
    if (!c->CallOperation(d.operation))
      Log::Error("no operation " + d.operation + " on " + std::string(c->TypeName()));
  }
}

}  // namespace ts
