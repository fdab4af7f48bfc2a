/*
 * Parks suspended sequences and delayed calls in waiting_ until the clock each one chose reaches
 * its deadline. start() resumes a sequence at once; each wait comes back through
 * Wait::await_suspend into suspend(), and run() moves what is due into due_ and resumes it by
 * serial. Deadlines and due checks both read clocks_, so setClocks() has to come before run(). The
 * handles held here are owned here.
 */
#include "engine/time/scheduler.hpp"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace wf {

void Wait::await_suspend(Sequence::Handle h) const {
  Scheduler* s = h.promise().scheduler;
  assert(s && "a sequence must be started with startSequence before it waits");
  s->suspend(h, clock, seconds);
}

Scheduler::~Scheduler() { clear(); }

void Scheduler::clear() {
  for (auto& e : waiting_)
    if (e.handle) e.handle.destroy();
  for (auto& e : due_)
    if (e.handle) e.handle.destroy();
  waiting_.clear();
  due_.clear();
}

void Scheduler::start(Sequence sequence, Component* owner) {
  Sequence::Handle h = sequence.release();
  if (!h) return;
  h.promise().scheduler = this;
  // Every wait of this sequence files under the same serial, so it keeps its place among the
  // others however often it waits.
  h.promise().serial = nextSerial_++;
  h.promise().owner = owner;
  resume(h);
}

void Scheduler::invoke(std::function<void()> fn, double seconds, Component* owner) {
  int64_t us = static_cast<int64_t>(std::llround(std::max(0.0, seconds) * 1e6));
  waiting_.push_back({nextSerial_++, owner, {}, std::move(fn), WaitClock::Game, clocks_.gameUs + us});
}

void Scheduler::suspend(Sequence::Handle h, WaitClock clock, double seconds) {
  int64_t us = static_cast<int64_t>(std::llround(std::max(0.0, seconds) * 1e6));
  int64_t deadline = 0;
  switch (clock) {
    case WaitClock::Game:
      deadline = clocks_.gameUs + us;
      break;
    case WaitClock::Real:
      deadline = clocks_.realUs + us;
      break;
    case WaitClock::Frame:
      // The seconds are ignored: a wait begun in frame 41 is due from frame 42.
      deadline = static_cast<int64_t>(clocks_.frame) + 1;
      break;
  }
  waiting_.push_back({h.promise().serial, h.promise().owner, h, {}, clock, deadline});
}

bool Scheduler::due(const Entry& e) const {
  switch (e.clock) {
    case WaitClock::Game:
      return clocks_.gameUs >= e.deadline;
    case WaitClock::Real:
      return clocks_.realUs >= e.deadline;
    case WaitClock::Frame:
      return static_cast<int64_t>(clocks_.frame) >= e.deadline;
  }
  return false;
}

void Scheduler::resume(Sequence::Handle h) {
  h.resume();
  // final_suspend always suspends, so a finished coroutine keeps its frame until it is destroyed
  // here.
  if (h.done()) h.destroy();
}

void Scheduler::run() {
  // Take what is due now; anything that waits again during this pass waits for a later one.
  auto split = std::stable_partition(waiting_.begin(), waiting_.end(), [&](const Entry& e) { return !due(e); });
  due_.assign(std::make_move_iterator(split), std::make_move_iterator(waiting_.end()));
  waiting_.erase(split, waiting_.end());
  std::stable_sort(due_.begin(), due_.end(), [](const Entry& a, const Entry& b) { return a.serial < b.serial; });
  for (size_t i = 0; i < due_.size(); ++i) {
    Entry e = std::move(due_[i]);
    // Blank the slot before resuming: a cancel made by the running code would otherwise find this
    // handle and destroy a coroutine that is executing.
    due_[i].handle = {};
    due_[i].owner = nullptr;
    if (e.handle) {
      resume(e.handle);
    } else if (e.call) {
      e.call();
    }
  }
  due_.clear();
}

void Scheduler::cancel(Component* owner) {
  if (owner) cancelIf([owner](Component* c) { return c == owner; });
}

}  // namespace wf
