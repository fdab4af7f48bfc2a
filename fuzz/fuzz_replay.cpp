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

// A small good header (a one-frame skirmish's, its length set to none): the frames
// decoder reads every frame before the count is compared with it.
constexpr const char* kHeader =
    R"({"adPacing":false,"ads":"none","autopilot":"","build":"97d1df6808c84a01","checkpoints":[],"deathFrame":0,)"
    R"("effectSeed":"1592651788","endHash":"674ce15c9e8aa59c","enteredByLoad":false,"format":1,"frames":0,"guiPasses":1,)"
    R"("hover":false,"input":{"acceleration":[0.0,0.0,-1.0],"axes":{},"captured":false,"carried":[],"codesPressed":[],)"
    R"("keysCarried":[],"keysDown":{},"keysHeld":{},"keysUp":{},"motion":[0.0,0.0],"motionFed":[0.0,0.0],"pointer":null,)"
    R"("display":[0,0],"touchControls":true,)"
    R"("screen":[1280,720],"stickAxes":{},"touches":[],"withheld":false},"jet":0,"level":0,"novice":false,"persistent":["HouseAds"],)"
    R"("prefs":[],"retriedAt":0,"random":[2298633409,2433363436,1703865447,3203108257],"result":"left","scene":3,"sceneFile":"",)"
    R"("score":0,"seconds":0.0,"seed":"1","startedAt":"2027-01-04T03:23:42Z","time":{"accumulatedUs":0,"frame":0,)"
    R"("frameUs":0,"gameUs":0,"maxFrameUs":333333,"realUs":0,"scaledCarry":0.0,"stepUs":20000,"timeScale":1.0,)"
    R"("unscaledFrameUs":0}})";

// A good file's bytes with `frames` (raw) as its frames.
std::string aroundFrames(const std::string& frames) {
  const std::string header = kHeader;
  std::string s = "WFREPLAY";
  put32(s, wf::kReplayFormat);
  put32(s, static_cast<uint32_t>(header.size()));
  s += header;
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
    case 0:
      break;
    case 1:
      withChecksum(rest);
      break;
    case 2:
      rest = aroundFrames(rest);
      break;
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
