#pragma once
// A report section written as the run goes (the GUI and UI traces): each frame's entry is
// put in a temporary file at once, so a long traced run holds one frame in memory, not
// the hour; the report is written around it at the end, with the same bytes as if the
// whole array had been in the report. Past kCapBytes the section stops growing and says
// so once in the log.
#include <cstdint>
#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace wf {

class Log;

class TraceStream {
 public:
  static constexpr uint64_t kCapBytes = 256ull << 20;

  /// `name` is the report's key ("guiTrace"); `what` names it in the log line.
  TraceStream(std::string name, std::string what, Log& log);
  ~TraceStream();
  TraceStream(const TraceStream&) = delete;
  TraceStream& operator=(const TraceStream&) = delete;

  void add(uint64_t frame, const nlohmann::json& entry);
  /// Puts a stand-in under the section's key; write() replaces it with the array.
  void reserve(nlohmann::json& report) const;
  /// The stand-in as it appears in the dumped report.
  std::string quotedStandIn() const;
  /// The array of the frames, as dump(2) would have written it in the report.
  void writeArray(std::ostream& out) const;

 private:
  std::string name_, what_, standIn_;
  Log& log_;
  std::FILE* file_ = nullptr;
  uint64_t bytes_ = 0, frames_ = 0;
  bool capped_ = false;
};

/// Writes `text` (the dumped report) with each stream's stand-in replaced by its frames.
bool writeReportText(const std::string& text, std::ostream& out, const std::vector<const TraceStream*>& streams);

}  // namespace wf
