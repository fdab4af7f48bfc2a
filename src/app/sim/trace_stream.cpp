#include "app/sim/trace_stream.hpp"

#include <algorithm>

#include "engine/platform/log.hpp"

namespace wf {

TraceStream::TraceStream(std::string name, std::string what, Log& log)
    : name_(std::move(name)),
      what_(std::move(what)),
      standIn_("\x01" + name_ + "\x01"),
      log_(log),
      file_(std::tmpfile()) {}

TraceStream::~TraceStream() {
  if (file_) std::fclose(file_);
}

void TraceStream::add(uint64_t frame, const nlohmann::json& entry) {
  if (capped_) return;
  // An entry sits two levels deep in the report (dump(2)): its lines are indented by four.
  std::string text = entry.dump(2);
  // The comma goes before an entry, not after it, so the array needs no repair wherever the
  // section stops.
  std::string indented = (frames_ == 0 ? "\n    " : ",\n    ");
  indented.reserve(text.size() + text.size() / 8 + 8);
  for (char c : text) {
    indented += c;
    if (c == '\n') indented += "    ";
  }
  if (bytes_ + indented.size() > kCapBytes || !file_) {
    capped_ = true;
    log_.write("sim: the " + what_ + " stops before frame " + std::to_string(frame) + " (a report holds at most " +
               std::to_string(kCapBytes >> 20) + " MB of it)");
    return;
  }
  if (std::fwrite(indented.data(), 1, indented.size(), file_) != indented.size()) {
    capped_ = true;
    log_.write("sim: the " + what_ + " stops before frame " + std::to_string(frame) +
               " (its temporary file cannot be written)");
    return;
  }
  bytes_ += indented.size();
  ++frames_;
}

void TraceStream::reserve(nlohmann::json& report) const { report[name_] = standIn_; }

std::string TraceStream::quotedStandIn() const { return nlohmann::json(standIn_).dump(); }

void TraceStream::writeArray(std::ostream& out) const {
  // Also covers a temporary file that could not be opened: add() then never counts a frame, so
  // file_ is not touched.
  if (frames_ == 0) {
    out << "[]";
    return;
  }
  out << '[';
  std::rewind(file_);
  char buffer[1 << 16];
  size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, file_)) > 0) out.write(buffer, static_cast<std::streamsize>(n));
  out << "\n  ]";
}

bool writeReportText(const std::string& text, std::ostream& out, const std::vector<const TraceStream*>& streams) {
  std::vector<std::pair<size_t, const TraceStream*>> at;
  for (const TraceStream* s : streams)
    if (size_t p = text.find(s->quotedStandIn()); p != std::string::npos) at.emplace_back(p, s);
  // Streams may be given in any order, but the text is copied front to back, so the positions must
  // ascend.
  std::sort(at.begin(), at.end());
  size_t from = 0;
  for (const auto& [p, s] : at) {
    out.write(text.data() + from, static_cast<std::streamsize>(p - from));
    s->writeArray(out);
    from = p + s->quotedStandIn().size();
  }
  out.write(text.data() + from, static_cast<std::streamsize>(text.size() - from));
  return static_cast<bool>(out);
}

}  // namespace wf
