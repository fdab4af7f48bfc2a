#pragma once
// Running the real `wingfire` binary from tests: shell commands with their output and
// exit status, scratch folders, and screenshots read back as pixels.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace wf::test {

struct CommandResult {
  int status = -1;     // the exit status; -1 when the command did not exit normally
  std::string output;  // standard output and standard error together
};

/// Runs a shell command (standard error joined to standard output).
CommandResult runCommand(const std::string& command);
/// Single quotes for the shell.
std::string shellQuote(const std::string& s);
/// The binary under test, quoted.
std::string wingfire();
bool haveXvfb();
/// The window under a fresh virtual 1280x720 display with software GL and no sound
/// card; `env` goes before the command (NAME=value ...).
std::string underXvfb(const std::string& args, const std::string& env = "");

/// An empty folder of its own under the system's temporary folder, removed with it.
struct ScratchDir {
  explicit ScratchDir(const std::string& name);
  ~ScratchDir();
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;
  std::filesystem::path operator/(const std::string& file) const { return path / file; }
  std::filesystem::path path;
};

struct Rgb {
  int r = 0, g = 0, b = 0;
  int luminance() const { return (r * 299 + g * 587 + b * 114) / 1000; }
};

/// A decoded PNG, rows top to bottom.
struct Image {
  int width = 0, height = 0;
  std::vector<uint8_t> rgb;
  static Image load(const std::filesystem::path& png);  // empty when unreadable
  bool empty() const { return width == 0; }
  Rgb at(int x, int y) const;
  /// The mean colour of a rectangle (x, y top-left, in pixels).
  Rgb mean(int x, int y, int w, int h) const;
  /// Distinct colours after rounding each channel to 16 levels.
  int distinctColours() const;
};

/// The 16-bit samples of a WAV file's data chunk (OpenAL Soft's wave output); empty
/// when it cannot be read.
std::vector<int16_t> wavSamples(const std::filesystem::path& wav);
/// The wave driver's configuration writing the mix to `wav`, as ALSOFT_CONF reads it.
void writeWaveConfig(const std::filesystem::path& conf, const std::filesystem::path& wav);

/// The share of pixels whose colour differs by more than `threshold` (summed over
/// channels) between two images of one size.
double changedShare(const Image& a, const Image& b, int threshold);

}  // namespace wf::test
