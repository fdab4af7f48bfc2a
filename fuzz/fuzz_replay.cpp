// Fuzz target: the replay reader. The first byte chooses how the rest is read: as a whole
// file; as a file whose checksum is made right (so mutations reach the header and the
// compressed frames); or as the frames themselves, packed into a good file around them.
// An accepted replay's input is fed to an Input over its frames.
#include <cstddef>
#include <cstdint>
#include <string>

#include <zlib.h>

#include "engine/input/input.hpp"
#include "replays/replay.hpp"

namespace {

void put32(std::string& s, uint32_t v) {
  for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>(v >> (8 * i)));
}

void withChecksum(std::string& s) {
  put32(s, static_cast<uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(s.data()), static_cast<uInt>(s.size()))));
}

// A good file's bytes with `frames` (raw) as its frames.
std::string aroundFrames(const std::string& frames) {
  static const std::string head = [] {
    wf::Replay r;
    std::string file = r.encode();
    return file;
  }();
  // The header of an empty replay, then the given frames compressed.
  const size_t headerEnd = 8 + 4 + 4 + (static_cast<uint8_t>(head[12]) | static_cast<uint8_t>(head[13]) << 8);
  std::string s = head.substr(0, headerEnd);
  uLongf size = compressBound(static_cast<uLong>(frames.size()));
  std::string packed(size, '\0');
  compress2(reinterpret_cast<Bytef*>(packed.data()), &size, reinterpret_cast<const Bytef*>(frames.data()),
            static_cast<uLong>(frames.size()), 1);
  packed.resize(size);
  put32(s, static_cast<uint32_t>(frames.size()));
  put32(s, static_cast<uint32_t>(packed.size()));
  s += packed;
  withChecksum(s);
  return s;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  std::string rest(reinterpret_cast<const char*>(data + 1), size - 1);
  switch (data[0] % 3) {
    case 0: break;
    case 1: withChecksum(rest); break;
    case 2: rest = aroundFrames(rest); break;
  }
  try {
    wf::Replay r = wf::Replay::decode(rest, "fuzz.wfreplay");
    wf::Input input;
    for (const wf::ReplayFrame& f : r.frames) {
      for (uint32_t i = 0; i < f.eventCount; ++i) input.feed(r.events[f.firstEvent + i]);
      input.beginFrame();
    }
  } catch (const wf::ReplayError& e) {
    if (e.message.find('\n') != std::string::npos) __builtin_trap();  // one line, always
  }
  return 0;
}
