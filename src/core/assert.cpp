/*
 * Prints a failed assertion to stderr, then aborts, so control never returns to WF_ASSERT.
 */
#include "core/assert.hpp"

#include <cstdio>
#include <cstdlib>

namespace wf {

void assertFailed(const char* condition, const char* file, int line) {
  std::fprintf(stderr, "wingfire: assertion failed: %s (%s:%d)\n", condition, file, line);
  std::abort();
}

}  // namespace wf
