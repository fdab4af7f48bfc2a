#pragma once
// For tests that kill a child process at a random moment of a write (the store's kill
// tests): a timer that sends SIGKILL to this process, wherever it is then.
#include <signal.h>
#include <time.h>
#include <unistd.h>

namespace wf::test {

/// Arms a timer that kills this process `us` microseconds from now.
inline void killMeIn(double us) {
  sigevent ev{};
  ev.sigev_notify = SIGEV_SIGNAL;
  ev.sigev_signo = SIGKILL;
  timer_t timer;
  if (timer_create(CLOCK_MONOTONIC, &ev, &timer) != 0) _exit(3);
  itimerspec when{};
  const auto ns = static_cast<long long>(us * 1000) + 1;  // 0 would disarm it
  when.it_value.tv_sec = static_cast<time_t>(ns / 1000000000);
  when.it_value.tv_nsec = static_cast<long>(ns % 1000000000);
  if (timer_settime(timer, 0, &when, nullptr) != 0) _exit(3);
}

}  // namespace wf::test
