#pragma once
// Standard error sent nowhere for the life of the object: some libraries report the
// devices they probe there (the sound library's search for a card, the display
// library's for a compositor), which a player without those devices needs not read.
// The caller says what came of it in one line of its own. Not for use across threads
// that write to standard error meanwhile.
namespace wf {

class QuietStderr {
 public:
  QuietStderr();
  ~QuietStderr();
  QuietStderr(const QuietStderr&) = delete;
  QuietStderr& operator=(const QuietStderr&) = delete;

 private:
  int saved_ = -1;
};

}  // namespace wf
