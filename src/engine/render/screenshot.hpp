#pragma once
// PNG files of rendered frames.
#include <cstdint>
#include <string>
#include <vector>

namespace wf {

/// Writes RGBA pixels (rows top to bottom) as a PNG; false when the file cannot be written.
bool writePng(const std::string& path, const std::vector<uint8_t>& rgba, int width, int height);

}  // namespace wf
