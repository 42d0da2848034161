/*
 * Stores in a suspended task's promise what it waits for, where the scheduler reads it, and ends
 * nested awaits.
 */
#include "engine/core/Task.h"

#include "engine/core/Engine.h"

namespace ts {

void Task::Awaiter::await_resume() {
  // The inner task has finished; unlink it and pass on its failure.
  auto& p = inner.promise();
  // While linked, the scheduler would pick the finished inner task to resume instead of the outer
  // one.
  if (p.continuation) p.continuation.promise().child = {};
  if (p.error) std::rethrow_exception(p.error);
}

void NextFrame::await_suspend(Task::Handle h) const noexcept {
  auto& p = h.promise();
  p.wait = Task::Wait::Frame;
  Engine* e = Engine::CurrentOrNull();
  p.afterFrame = e ? e->FrameCount() : 0;
}

void WaitSeconds::await_suspend(Task::Handle h) const noexcept {
  auto& p = h.promise();
  p.wait = Task::Wait::Seconds;
  Engine* e = Engine::CurrentOrNull();
  p.afterFrame = e ? e->FrameCount() : 0;
  // At game time 10, WaitSeconds{0.5f} gives 10.5.
  p.untilTime = (e ? e->Time() : 0.0) + seconds;
}

}  // namespace ts
