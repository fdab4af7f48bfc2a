#pragma once
// Timed sequences as C++20 coroutines:
//
//   Sequence UIManager::LevelComplete() {
//     co_await seconds(1.5f);      // game time: follows the time scale, stands still at 0
//     co_await realSeconds(1.0f);  // real time: ignores the time scale
//     co_await nextFrame();
//   }
//   startSequence(LevelComplete());
//
// A started sequence runs its first steps at once, inside startSequence. Waits end
// in the frame's sequence phase, once now >= deadline, in the order sequences started.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <utility>

namespace wf {

class Scheduler;
class Component;

class Sequence {
 public:
  struct promise_type {
    Scheduler* scheduler = nullptr;
    uint64_t serial = 0;
    Component* owner = nullptr;

    Sequence get_return_object() { return Sequence{std::coroutine_handle<promise_type>::from_promise(*this)}; }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Sequence() = default;
  explicit Sequence(Handle h) : handle_(h) {}
  Sequence(Sequence&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Sequence& operator=(Sequence&& o) noexcept {
    if (this != &o) {
      reset();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  ~Sequence() { reset(); }

  /// Hands the coroutine over to the scheduler.
  Handle release() { return std::exchange(handle_, {}); }

 private:
  void reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_{};
};

enum class WaitClock { Game, Real, Frame };

struct Wait {
  WaitClock clock;
  double seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle h) const;
  void await_resume() const noexcept {}
};

/// Waits `s` seconds of game time.
inline Wait seconds(float s) { return {WaitClock::Game, s}; }
/// Waits `s` seconds of real time.
inline Wait realSeconds(float s) { return {WaitClock::Real, s}; }
/// Waits until the next frame's sequence phase.
inline Wait nextFrame() { return {WaitClock::Frame, 0.0}; }

}  // namespace wf
