#pragma once
// Reading a data file (scene, template file, input script) into JSON, safely: only
// regular files of a bounded size are read, and nesting is limited, so no file can block
// the game, exhaust its memory or overflow its stack. Every problem is one DataError
// naming the file (and the line and column where there is one).
#include <cstddef>
#include <filesystem>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/data/data_error.hpp"

namespace wf {

/// The largest file read: some 300 times the largest scene. A JSON document takes many
/// times its text in memory, so the cap is also what bounds the memory of a load.
constexpr size_t kMaxDataFileBytes = 16u << 20;
/// Arrays and objects nested deeper than this are refused (the game's deepest file nests 13).
constexpr int kMaxJsonDepth = 100;

/// The whole text of a regular file of at most kMaxDataFileBytes. A device, pipe or
/// folder is refused without being read from. Throws DataError.
std::string readDataFile(const std::filesystem::path& file);

/// Parses JSON text (comments allowed). Throws DataError naming `label`: text that is not
/// JSON, a number beyond double range, nesting deeper than kMaxJsonDepth.
nlohmann::json parseDataJson(const std::string& label, const std::string& text);

/// readDataFile, then parseDataJson.
nlohmann::json readJsonFile(const std::filesystem::path& file);

}  // namespace wf
