#pragma once
// The engine's tasks (coroutines owned by a component) and delayed calls (an operation of a
// component, run by name after some game time). The engine resumes the waiting tasks and runs
// the due calls in their slots of the frame; both end with their component.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/ItemId.h"
#include "engine/core/Task.h"

namespace ts {

class Scheduler {
 public:
  explicit Scheduler(const ItemTable& items) : items_(items) {}
  ~Scheduler() { DropAll(); }
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;

  // Whether the tasks and delayed calls of a component are held in this frame (a paused game
  // time). A held task is not resumed and a held call does not run; their waits in seconds move
  // on by `heldFor`, so they count unheld time only, and a wait for the next frame waits on.
  using Holds = std::function<bool(ItemId)>;

  // ---- Tasks ----
  // Takes a task of owner and runs its first step now, inside this call.
  TaskHandle Start(ItemId owner, Task::Handle root);
  void Stop(TaskHandle handle);
  void StopOwnedBy(ItemId owner);
  int RunningCount() const;
  // The task slot: resumes every waiting task that is due at (frame, time). Tasks started during
  // the slot wait for the next one (their first step already ran).
  void ResumeDue(std::uint64_t frame, double time, const Holds& held = {}, double heldFor = 0.0);
  // Frees every task without running it (the engine is going away).
  void DropAll();

  // ---- Delayed calls ----
  void Invoke(ItemId target, std::string operation, double due);
  void CancelFor(ItemId target);
  // The delayed-call slot: runs the calls due by time, earliest first, then in the order asked.
  void RunDue(double time, const Holds& held = {}, double heldFor = 0.0);

 private:
  struct TaskEntry {
    std::uint64_t serial;
    ItemId owner;
    Task::Handle root;
    bool running = false;
    bool cancelled = false;
  };
  struct DelayedCall {
    ItemId target;
    std::string operation;
    double due;
    std::uint64_t order;
  };

  void ResumeEntry(std::size_t index);
  static void EndEntry(TaskEntry& entry);

  const ItemTable& items_;
  std::vector<TaskEntry> tasks_;
  std::uint64_t nextTaskSerial_ = 1;
  std::vector<DelayedCall> delayed_;
  std::uint64_t nextDelayOrder_ = 0;
};

}  // namespace ts
