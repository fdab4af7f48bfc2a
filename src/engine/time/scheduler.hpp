#pragma once
// Runs timed sequences and delayed calls on the main thread. Several run at once and
// none cancels another; each ends with the component that started it.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/time/sequence.hpp"

namespace wf {

class Scheduler {
 public:
  struct Clocks {
    int64_t gameUs = 0;
    int64_t realUs = 0;
    uint64_t frame = 0;
  };

  Scheduler() = default;
  Scheduler(const Scheduler&) = delete;
  ~Scheduler();

  void setClocks(const Clocks& c) { clocks_ = c; }
  const Clocks& clocks() const { return clocks_; }

  /// Starts a sequence: its first steps run now.
  void start(Sequence sequence, Component* owner);
  /// Calls fn once `seconds` of game time have passed.
  void invoke(std::function<void()> fn, double seconds, Component* owner);
  /// Resumes every sequence and call whose time has come, in the order they started.
  void run();
  /// Ends every sequence and call of one component.
  void cancel(Component* owner);
  /// Ends every sequence and call whose owner `dead(owner)` names (one pass for a batch).
  template <class Pred>
  void cancelIf(Pred dead);
  /// Ends everything (the world is going away).
  void clear();
  size_t pending() const { return waiting_.size(); }

  /// Called by Wait::await_suspend.
  void suspend(Sequence::Handle h, WaitClock clock, double seconds);

 private:
  struct Entry {
    uint64_t serial;
    Component* owner;
    Sequence::Handle handle;     // a sequence, or
    std::function<void()> call;  // a delayed call
    WaitClock clock;
    int64_t deadline;  // microseconds of the chosen clock, or the frame number
  };
  bool due(const Entry& e) const;
  void resume(Sequence::Handle h);

  Clocks clocks_;
  uint64_t nextSerial_ = 1;
  std::vector<Entry> waiting_;
  std::vector<Entry> due_;
};

template <class Pred>
void Scheduler::cancelIf(Pred dead) {
  for (auto& e : waiting_)
    if (e.owner && dead(e.owner)) {
      if (e.handle) e.handle.destroy();
      e.handle = {};
      e.call = nullptr;
      e.owner = nullptr;
    }
  std::erase_if(waiting_, [](const Entry& e) { return !e.handle && !e.call; });
  // Entries already taken for this pass: blank them in place so the loop skips them.
  for (auto& e : due_)
    if (e.owner && dead(e.owner)) {
      if (e.handle) e.handle.destroy();
      e.handle = {};
      e.call = nullptr;
      e.owner = nullptr;
    }
}

}  // namespace wf
