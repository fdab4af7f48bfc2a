#include "window_test_support.hpp"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <set>

#include <stb_image.h>

namespace wf::test {

CommandResult runCommand(const std::string& command) {
  CommandResult r;
  FILE* p = popen((command + " 2>&1").c_str(), "r");
  if (!p) return r;
  char buf[4096];
  size_t n = 0;
  while ((n = fread(buf, 1, sizeof buf, p)) > 0) r.output.append(buf, n);
  int st = pclose(p);
  if (st != -1 && WIFEXITED(st)) r.status = WEXITSTATUS(st);
  return r;
}

std::string shellQuote(const std::string& s) {
  std::string q = "'";
  for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

std::string wingfire() { return shellQuote(WINGFIRE_BINARY); }

bool haveXvfb() { return std::system("command -v xvfb-run >/dev/null 2>&1") == 0; }

std::string underXvfb(const std::string& args, const std::string& env) {
  // The leak check stays off for the windowed process alone: the software GL driver
  // keeps allocations until exit and is unloaded before the check runs, so they cannot
  // be told apart from ours. The same engine code runs leak-checked in the sim tests.
  // Parallel tests look for a free display from different numbers (-a alone starts
  // every search at 99, and two searches can pick the same one).
  return "env LIBGL_ALWAYS_SOFTWARE=1 ALSOFT_DRIVERS=null ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 " + env +
         " timeout 120 xvfb-run -a -n " + std::to_string(100 + getpid() % 500) + " -s '-screen 0 1280x720x24' " +
         wingfire() + " " + args;
}

ScratchDir::ScratchDir(const std::string& name) {
  path = std::filesystem::temp_directory_path() / ("wingfire-" + name + "-" + std::to_string(getpid()));
  std::filesystem::remove_all(path);
  std::filesystem::create_directories(path);
}

ScratchDir::~ScratchDir() {
  std::error_code ec;
  std::filesystem::remove_all(path, ec);
}

Image Image::load(const std::filesystem::path& png) {
  Image img;
  int w = 0, h = 0, n = 0;
  unsigned char* data = stbi_load(png.c_str(), &w, &h, &n, 3);
  if (!data) return img;
  img.width = w;
  img.height = h;
  img.rgb.assign(data, data + static_cast<size_t>(w) * static_cast<size_t>(h) * 3);
  stbi_image_free(data);
  return img;
}

Rgb Image::at(int x, int y) const {
  size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 3;
  return {rgb[i], rgb[i + 1], rgb[i + 2]};
}

Rgb Image::mean(int x, int y, int w, int h) const {
  long r = 0, g = 0, b = 0, n = 0;
  for (int yy = y; yy < y + h; ++yy)
    for (int xx = x; xx < x + w; ++xx) {
      Rgb c = at(xx, yy);
      r += c.r, g += c.g, b += c.b, ++n;
    }
  if (n == 0) return {};
  return {static_cast<int>(r / n), static_cast<int>(g / n), static_cast<int>(b / n)};
}

int Image::distinctColours() const {
  std::set<int> seen;
  for (size_t i = 0; i + 2 < rgb.size(); i += 3)
    seen.insert((rgb[i] >> 4) << 8 | (rgb[i + 1] >> 4) << 4 | (rgb[i + 2] >> 4));
  return static_cast<int>(seen.size());
}

double changedShare(const Image& a, const Image& b, int threshold) {
  if (a.width != b.width || a.height != b.height || a.empty()) return 0;
  size_t changed = 0, n = a.rgb.size() / 3;
  for (size_t i = 0; i < n; ++i) {
    int d = std::abs(a.rgb[3 * i] - b.rgb[3 * i]) + std::abs(a.rgb[3 * i + 1] - b.rgb[3 * i + 1]) +
            std::abs(a.rgb[3 * i + 2] - b.rgb[3 * i + 2]);
    if (d > threshold) ++changed;
  }
  return static_cast<double>(changed) / static_cast<double>(n);
}

}  // namespace wf::test

namespace wf::test {

std::vector<int16_t> wavSamples(const std::filesystem::path& wav) {
  std::ifstream in(wav, std::ios::binary);
  std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Skip to the "data" chunk and take everything after it as 16-bit samples.
  size_t at = 12;
  while (at + 8 <= bytes.size() && std::memcmp(&bytes[at], "data", 4) != 0) {
    uint32_t len = 0;
    std::memcpy(&len, &bytes[at + 4], 4);
    at += 8 + len;
  }
  std::vector<int16_t> out;
  for (size_t i = at + 8; i + 1 < bytes.size(); i += 2) {
    int16_t v = 0;
    std::memcpy(&v, &bytes[i], 2);
    out.push_back(v);
  }
  return out;
}

void writeWaveConfig(const std::filesystem::path& conf, const std::filesystem::path& wav) {
  std::ofstream(conf) << "[general]\ndrivers = wave\nsample-type = int16\nchannels = stereo\n[wave]\nfile = "
                      << wav.string() << "\n";
}

}  // namespace wf::test
