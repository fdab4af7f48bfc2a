// Fuzz target: the command line. An input is the arguments after `wingfire`, separated by
// NUL bytes. Only parsing and checking runs (nothing is opened or started); help and
// refusals are written to a sink.
#include <cstddef>
#include <cstdint>
#include <ostream>
#include <streambuf>
#include <string>
#include <vector>

#include "app/cli.hpp"

namespace {
struct NullBuffer : std::streambuf {
  int overflow(int c) override { return c; }
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<std::string> args{"wingfire"};
  std::string current;
  for (size_t i = 0; i < size; ++i) {
    if (data[i] == 0) {
      args.push_back(current);
      current.clear();
    } else {
      current += static_cast<char>(data[i]);
    }
  }
  if (size > 0) args.push_back(current);
  if (args.size() > 64) return 0;
  std::vector<const char*> argv;
  for (auto& a : args) argv.push_back(a.c_str());
  NullBuffer sink;
  std::ostream out(&sink);
  wf::parseCommandLine(static_cast<int>(argv.size()), argv.data(), out, out);
  return 0;
}
