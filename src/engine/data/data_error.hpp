#pragma once
// The one message a refused data file, script or argument stops the run with.
#include <string>
#include <string_view>

namespace wf {

/// Messages are printed as one line: control characters in names and values (a newline in
/// an object's name) are escaped, and an overlong message is cut short.
struct DataError {
  DataError(std::string text);  // NOLINT: thrown as DataError{"..."} throughout
  std::string message;
};

/// `text` as one printable line: \n, \r, \t as themselves escaped, other control bytes as \xNN.
std::string oneLine(std::string_view text);

}  // namespace wf
