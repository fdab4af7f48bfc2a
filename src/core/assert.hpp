#pragma once
// WF_ASSERT(condition): a programmer's mistake stops the program with the condition, its
// file and line. Bad data and failed I/O never assert: they fail soft with a message.
// Checked in builds without NDEBUG and in every WINGFIRE_VALIDATE build (the CI's asan
// build); elsewhere the condition is not evaluated.

namespace wf {
[[noreturn]] void assertFailed(const char* condition, const char* file, int line);
}  // namespace wf

#if defined(NDEBUG) && !defined(WINGFIRE_VALIDATE)
#define WF_ASSERT(condition) ((void)sizeof(!(condition)))  // not evaluated
#else
#define WF_ASSERT(condition) ((condition) ? (void)0 : ::wf::assertFailed(#condition, __FILE__, __LINE__))
#endif
