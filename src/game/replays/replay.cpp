/*
 * Turns a recorded run into one checksummed string of bytes and back, throwing ReplayError on
 * input that breaks the format or its limits. The layout is the magic, the format number, the
 * header's size and JSON, the raw and packed sizes of the frames, the zlib-packed frames and a
 * CRC-32 of all before it. encode writes this through Writer; decode goes back through readParts,
 * inflateBytes and decodeFrames, while decodeHeader stops after readParts. Writer and Reader, and
 * the two switches over the input kinds, must agree byte for byte, so a change to one side needs
 * the same change on the other.
 */
#include "replays/replay.hpp"

#include <cmath>
#include <cstring>
#include <fstream>
#include <map>

#include <zlib.h>
#include <nlohmann/json.hpp>

namespace wf {

namespace {

using json = nlohmann::json;
// Eight characters with no terminating zero, so sizeof kMagic is the exact length written and
// compared.
constexpr char kMagic[8] = {'W', 'F', 'R', 'E', 'P', 'L', 'A', 'Y'};

// ---- bytes out ---------------------------------------------------------------------------
struct Writer {
  std::string out;
  void u8(uint8_t v) { out.push_back(static_cast<char>(v)); }
  void u32(uint32_t v) {
    // Lowest byte first whatever the machine's own byte order, which Reader::u32 and the
    // checksum's reading in readParts rely on.
    for (int i = 0; i < 4; ++i) u8(static_cast<uint8_t>(v >> (8 * i)));
  }
  // Seven bits to a byte, lowest first, with the top bit set while more follow: 300 becomes 0xAC
  // 0x02. Values under 128 take one byte.
  void varint(uint64_t v) {
    while (v >= 0x80) {
      u8(static_cast<uint8_t>(v | 0x80));
      v >>= 7;
    }
    u8(static_cast<uint8_t>(v));
  }
  // Folds the sign into the lowest bit so that small negative numbers stay short: 0, -1, 1, -2
  // become 0, 1, 2, 3. A plain cast of -1 would take ten bytes.
  void signedVarint(int64_t v) { varint((static_cast<uint64_t>(v) << 1) ^ static_cast<uint64_t>(v >> 63)); }
  // A float: whole values (most pixel positions, 0, ±1) as a short count, others as their bits.
  void number(float f) {
    // Negative zero compares equal to 0 but would lose its sign as an integer, so it goes out as
    // bits. The limit of a million must match the one in Reader::number.
    if (f == std::floor(f) && std::fabs(f) < 1e6f && !(f == 0 && std::signbit(f))) {
      // Doubling keeps the signed value even: 3.0 goes as 6 and is stored as 12, -1.0 goes as -2
      // and is stored as 3. A stored 1 would mean -1, which is odd, so it is free to mark raw
      // bits.
      signedVarint(static_cast<int64_t>(f) * 2);
    } else {
      uint32_t bits;
      std::memcpy(&bits, &f, 4);
      // The mark that four bytes of raw float follow, five bytes in all.
      varint(1);
      u32(bits);
    }
  }
  void bytes(const std::string& s) {
    varint(s.size());
    out += s;
  }
};

// ---- bytes in ----------------------------------------------------------------------------
struct Reader {
  // Both strings are held by reference and must outlive the Reader.
  const std::string& in;
  const std::string& label;
  size_t at = 0;
  [[noreturn]] void fail(const std::string& what) const { throw ReplayError{"replay " + label + ": " + what}; }
  uint8_t u8() {
    // The other reads come down to this check or to the one in bytes, so at cannot pass the end of
    // the input.
    if (at >= in.size()) fail("truncated");
    return static_cast<uint8_t>(in[at++]);
  }
  uint32_t u32() {
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(u8()) << (8 * i);
    return v;
  }
  uint64_t varint() {
    uint64_t v = 0;
    // At most ten bytes, with shifts 0 to 63; a tenth that still asks for another is refused,
    // which also ends the loop on damaged data.
    for (int shift = 0; shift < 64; shift += 7) {
      uint8_t b = u8();
      v |= static_cast<uint64_t>(b & 0x7f) << shift;
      if (!(b & 0x80)) return v;
    }
    fail("a number runs past 64 bits");
  }
  int64_t signedVarint() {
    uint64_t v = varint();
    // Undoes the folding: 3 gives 1 ^ -1 = -2, and 4 gives 2 ^ 0 = 2.
    return static_cast<int64_t>(v >> 1) ^ -static_cast<int64_t>(v & 1);
  }
  float number() {
    uint64_t v = varint();
    float f;
    // The mark for raw bits. Whole numbers were doubled before folding, so none of them can be
    // stored as 1.
    if (v == 1) {
      uint32_t bits = u32();
      std::memcpy(&f, &bits, 4);
    } else {
      int64_t whole = static_cast<int64_t>(v >> 1) ^ -static_cast<int64_t>(v & 1);
      // Writer makes even values below the limit here, so an odd or larger one means the data did
      // not come from it. 12 unfolds to 6 and gives 3.0.
      if (whole % 2 != 0 || std::llabs(whole / 2) >= 1000000) fail("a bad number");
      f = static_cast<float>(whole / 2);
    }
    // Raw bits can spell infinity or NaN. Writer would store them, but they are refused here,
    // before they reach an event.
    if (!std::isfinite(f)) fail("a number that is not finite");
    return f;
  }
  std::string bytes(size_t most) {
    uint64_t n = varint();
    // Compared with what is left rather than added to at, since a huge n could wrap the sum round
    // and pass.
    if (n > most || n > in.size() - at) fail("a text longer than allowed or than the file");
    std::string s = in.substr(at, n);
    at += n;
    return s;
  }
};

// ---- the header as JSON --------------------------------------------------------------------
json vec2(Vec2 v) { return json::array({v.x, v.y}); }
json vec3(Vec3 v) { return json::array({v.x, v.y, v.z}); }

// nlohmann::json keeps an object's keys sorted, so the order of the assignments does not show in
// the file. headerFrom asks for these keys by the same names, so one added to its reading must be
// written here too.
json headerJson(const ReplayHeader& h) {
  json j;
  j["format"] = kReplayFormat;
  j["build"] = h.build;
  j["scene"] = h.scene;
  j["sceneFile"] = h.sceneFile;
  j["level"] = h.level;
  j["jet"] = h.jet;
  j["startedAt"] = h.startedAt;
  json prefs = json::array();
  // Pairs in an array keep their order and any repeated key, which a JSON object would not.
  for (auto& [k, v] : h.prefs) prefs.push_back(json::array({k, v}));
  j["prefs"] = prefs;
  // Written as decimal text, because many JSON tools read numbers as doubles, which are exact for
  // whole numbers only up to 2^53. readU64Text expects this form.
  j["seed"] = std::to_string(h.seed);
  j["random"] = json::array({h.random.s[0], h.random.s[1], h.random.s[2], h.random.s[3]});
  j["effectSeed"] = std::to_string(h.effectSeed);
  const Time::Saved& t = h.time;
  j["time"] = {{"gameUs", t.gameUs},
               {"realUs", t.realUs},
               {"frameUs", t.frameUs},
               {"unscaledFrameUs", t.unscaledFrameUs},
               {"maxFrameUs", t.maxFrameUs},
               {"stepUs", t.stepUs},
               {"accumulatedUs", t.accumulatedUs},
               {"scaledCarry", t.scaledCarry},
               {"timeScale", t.timeScale},
               {"frame", t.frame}};
  const Input::Snapshot& in = h.input;
  json touches = json::array();
  for (const Touch& tc : in.touches)
    touches.push_back({{"id", tc.fingerId},
                       {"position", vec2(tc.position)},
                       {"delta", vec2(tc.deltaPosition)},
                       {"phase", static_cast<int>(tc.phase)}});
  json carried = json::array();
  // Four plain values, in the order kind, finger, x, y, which headerFrom picks out by position.
  for (auto& p : in.carried) carried.push_back(json::array({p.kind, p.fingerId, p.position.x, p.position.y}));
  json keysCarried = json::array();
  for (auto& [k, d] : in.keysCarried) keysCarried.push_back(json::array({k, d}));
  j["input"] = {{"touches", touches},
                {"carried", carried},
                {"withheld", in.withheld},
                {"acceleration", vec3(in.acceleration)},
                {"axes", in.axes},
                {"stickAxes", in.stickAxes},
                {"keysCarried", keysCarried},
                {"keysHeld", in.keysHeld},
                {"keysDown", in.keysDown},
                {"keysUp", in.keysUp},
                {"codesPressed", in.codesPressed},
                {"pointer", in.pointer ? vec2(*in.pointer) : json(nullptr)},
                {"screen", json::array({in.screenWidth, in.screenHeight})},
                {"captured", in.captured},
                {"motionFed", vec2(in.motionFed)},
                {"motion", vec2(in.motion)},
                {"display", json::array({in.displayWidth, in.displayHeight})},
                {"touchControls", in.touchControls}};
  j["enteredByLoad"] = h.enteredByLoad;
  j["guiPasses"] = h.guiPasses;
  j["hover"] = h.hover;
  j["ads"] = h.ads;
  j["adPacing"] = h.adPacing;
  j["persistent"] = h.persistent;
  j["autopilot"] = h.autopilot;
  j["novice"] = h.novice;
  j["result"] = h.result;
  j["seconds"] = h.seconds;
  j["frames"] = h.frames;
  j["score"] = h.score;
  j["endHash"] = h.endHash;
  j["checkpoints"] = h.checkpoints;
  j["deathFrame"] = h.deathFrame;
  j["retriedAt"] = h.retriedAt;
  return j;
}

// Reading a field: a missing one, or one of the wrong type or out of range, is an error
// naming it (nlohmann's own errors are caught by the caller and given one line too).
template <class T>
T field(const json& j, const char* key) {
  if (!j.is_object() || !j.contains(key)) throw std::runtime_error(std::string("no \"") + key + "\"");
  return j.at(key).get<T>();
}
// Returns a reference into j, so j must stay alive while the result is used.
const json& sub(const json& j, const char* key) {
  if (!j.is_object() || !j.contains(key)) throw std::runtime_error(std::string("no \"") + key + "\"");
  return j.at(key);
}
float finite(float f) {
  if (!std::isfinite(f)) throw std::runtime_error("a number that is not finite");
  return f;
}
Vec2 readVec2(const json& v) { return {finite(v.at(0).get<float>()), finite(v.at(1).get<float>())}; }
Vec3 readVec3(const json& v) {
  return {finite(v.at(0).get<float>()), finite(v.at(1).get<float>()), finite(v.at(2).get<float>())};
}
uint64_t readU64Text(const json& j, const char* key) {
  std::string s = field<std::string>(j, key);
  // stoull alone would take leading spaces, a sign or trailing text. Twenty digits are enough for
  // 18446744073709551615; a larger number of that length makes stoull throw, and readParts reports
  // it as a bad header.
  if (s.empty() || s.size() > 20 || s.find_first_not_of("0123456789") != std::string::npos)
    throw std::runtime_error(std::string("\"") + key + "\" is not a whole number");
  return std::stoull(s);
}

// There are no defaults: an absent field refuses the whole header. Errors leave here as std
// exceptions, and readParts turns them into a ReplayError that carries the file's label.
ReplayHeader headerFrom(const json& j) {
  ReplayHeader h;
  h.build = field<std::string>(j, "build");
  h.scene = field<int>(j, "scene");
  h.sceneFile = field<std::string>(j, "sceneFile");
  h.level = field<int>(j, "level");
  h.jet = field<int>(j, "jet");
  h.startedAt = field<std::string>(j, "startedAt");
  for (const json& p : sub(j, "prefs")) h.prefs.emplace_back(p.at(0).get<std::string>(), p.at(1).get<int32_t>());
  h.seed = readU64Text(j, "seed");
  const json& r = sub(j, "random");
  // Checked for exact size, since the loop below would ignore a fifth number.
  if (!r.is_array() || r.size() != 4) throw std::runtime_error("\"random\" is not four numbers");
  for (int i = 0; i < 4; ++i) h.random.s[i] = r.at(i).get<uint32_t>();
  h.effectSeed = readU64Text(j, "effectSeed");
  const json& t = sub(j, "time");
  h.time.gameUs = field<int64_t>(t, "gameUs");
  h.time.realUs = field<int64_t>(t, "realUs");
  h.time.frameUs = field<int64_t>(t, "frameUs");
  h.time.unscaledFrameUs = field<int64_t>(t, "unscaledFrameUs");
  h.time.maxFrameUs = field<int64_t>(t, "maxFrameUs");
  h.time.stepUs = field<int64_t>(t, "stepUs");
  h.time.accumulatedUs = field<int64_t>(t, "accumulatedUs");
  h.time.scaledCarry = field<double>(t, "scaledCarry");
  h.time.timeScale = finite(field<float>(t, "timeScale"));
  h.time.frame = field<uint64_t>(t, "frame");
  // scaledCarry is a double, so it is tested here; passing it through finite would narrow it to
  // float.
  if (h.time.stepUs <= 0 || h.time.maxFrameUs <= 0 || h.time.gameUs < 0 || h.time.realUs < 0 ||
      !std::isfinite(h.time.scaledCarry))
    throw std::runtime_error("clocks out of range");
  const json& in = sub(j, "input");
  for (const json& tc : sub(in, "touches")) {
    int phase = field<int>(tc, "phase");
    // Checked while still an int, so that no value outside the enum's range is cast to TouchPhase.
    if (phase < 0 || phase > static_cast<int>(TouchPhase::Canceled)) throw std::runtime_error("a bad touch phase");
    h.input.touches.push_back({field<int>(tc, "id"), readVec2(sub(tc, "position")), readVec2(sub(tc, "delta")),
                               static_cast<TouchPhase>(phase)});
  }
  for (const json& p : sub(in, "carried"))
    h.input.carried.push_back(
        {p.at(0).get<int>(), p.at(1).get<int>(), {finite(p.at(2).get<float>()), finite(p.at(3).get<float>())}});
  h.input.withheld = field<bool>(in, "withheld");
  h.input.acceleration = readVec3(sub(in, "acceleration"));
  for (auto& [k, v] : sub(in, "axes").items()) h.input.axes[k] = finite(v.get<float>());
  for (auto& [k, v] : sub(in, "stickAxes").items()) h.input.stickAxes[k] = finite(v.get<float>());
  for (const json& p : sub(in, "keysCarried"))
    h.input.keysCarried.emplace_back(p.at(0).get<std::string>(), p.at(1).get<bool>());
  for (auto& [k, v] : sub(in, "keysHeld").items()) h.input.keysHeld[k] = v.get<bool>();
  for (auto& [k, v] : sub(in, "keysDown").items()) h.input.keysDown[k] = v.get<bool>();
  for (auto& [k, v] : sub(in, "keysUp").items()) h.input.keysUp[k] = v.get<bool>();
  h.input.codesPressed = field<std::vector<int32_t>>(in, "codesPressed");
  // Null leaves the pointer unset, as headerJson wrote it.
  if (const json& p = in.at("pointer"); !p.is_null()) h.input.pointer = readVec2(p);
  const json& screen = sub(in, "screen");
  h.input.screenWidth = screen.at(0).get<int>();
  h.input.screenHeight = screen.at(1).get<int>();
  // The same range, 1 to 16384, that decodeFrames allows for a ScreenSize event.
  if (h.input.screenWidth < 1 || h.input.screenHeight < 1 || h.input.screenWidth > 16384 ||
      h.input.screenHeight > 16384)
    throw std::runtime_error("a bad screen size");
  h.input.captured = field<bool>(in, "captured");
  h.input.motionFed = readVec2(sub(in, "motionFed"));
  h.input.motion = readVec2(sub(in, "motion"));
  const json& display = sub(in, "display");
  h.input.displayWidth = display.at(0).get<int>();
  h.input.displayHeight = display.at(1).get<int>();
  h.input.touchControls = field<bool>(in, "touchControls");
  h.enteredByLoad = field<bool>(j, "enteredByLoad");
  h.guiPasses = field<int>(j, "guiPasses");
  if (h.guiPasses < 1 || h.guiPasses > 2) throw std::runtime_error("\"guiPasses\" is not 1 or 2");
  h.hover = field<bool>(j, "hover");
  h.ads = field<std::string>(j, "ads");
  // A closed set of words, so a new one must be added here before its replays can be read.
  if (h.ads != "none" && h.ads != "fill" && h.ads != "fail" && h.ads != "flaky")
    throw std::runtime_error("a bad \"ads\"");
  h.adPacing = field<bool>(j, "adPacing");
  h.persistent = field<std::vector<std::string>>(j, "persistent");
  if (h.persistent.size() > 1000) throw std::runtime_error("too many kept objects");
  h.autopilot = field<std::string>(j, "autopilot");
  // Empty is a valid value here, unlike in the check on ads above.
  if (!h.autopilot.empty() && h.autopilot != "before" && h.autopilot != "after")
    throw std::runtime_error("a bad \"autopilot\"");
  h.novice = field<bool>(j, "novice");
  h.result = field<std::string>(j, "result");
  h.seconds = field<double>(j, "seconds");
  h.frames = field<uint64_t>(j, "frames");
  h.score = field<int>(j, "score");
  h.endHash = field<std::string>(j, "endHash");
  h.checkpoints = field<std::vector<uint64_t>>(j, "checkpoints");
  h.deathFrame = field<uint64_t>(j, "deathFrame");
  h.retriedAt = field<uint64_t>(j, "retriedAt");
  return h;
}

// ---- the frames ------------------------------------------------------------------------------
std::string encodeFrames(const Replay& r) {
  Writer w;
  // The count comes first, and decodeFrames reads exactly that many frames.
  w.varint(r.frames.size());
  std::map<std::string, uint64_t, std::less<>> names;
  // A name is its index in the order names first appear; a new one is spelt out once.
  auto name = [&](const std::string& n) {
    auto it = names.find(n);
    if (it != names.end()) {
      w.varint(it->second);
      return;
    }
    // Taken before the insertion, so the first name gets 0. The text follows only this first use:
    // A, B, A goes out as 0 "A", 1 "B", 0.
    uint64_t index = names.size();
    if (index >= kReplayMaxNames || n.size() > kReplayMaxNameBytes)
      throw ReplayError{"replay: too many input names, or one too long, to record"};
    names.emplace(n, index);
    w.varint(index);
    w.bytes(n);
  };
  int64_t lastUs = 0;
  for (const ReplayFrame& f : r.frames) {
    // Times are stored as differences, which stay small at a steady rate: 16667 followed by 16666
    // is written as 16667 and then -1, and that -1 takes one byte.
    w.signedVarint(f.us - lastUs);
    lastUs = f.us;
    w.u8(f.check);
    // The same limit that decodeFrames applies, so a frame it would refuse is stopped while
    // recording.
    if (f.eventCount > kReplayMaxEventsPerFrame)
      throw ReplayError{"replay: a frame with more input than a replay holds"};
    w.varint(f.eventCount);
    for (uint32_t i = 0; i < f.eventCount; ++i) {
      // Events of all frames lie in one array; a frame holds its first index and its count.
      const InputEvent& e = r.events[f.firstEvent + i];
      using K = InputEvent::Kind;
      w.u8(static_cast<uint8_t>(e.kind));
      // The fields written for a kind, their order and their widths are the format itself. The
      // switch in decodeFrames must read the same ones in the same order, or the bytes after them
      // are misread.
      switch (e.kind) {
        case K::TouchDown:
        case K::TouchMove:
        case K::TouchUp:
          w.signedVarint(e.id);
          w.number(e.position.x);
          w.number(e.position.y);
          break;
        case K::TouchCancel:
          w.signedVarint(e.id);
          break;
        case K::Acceleration:
          w.number(e.vector.x);
          w.number(e.vector.y);
          w.number(e.vector.z);
          break;
        case K::Axis:
          name(e.name);
          w.number(e.value);
          break;
        case K::Key:
        case K::Activate:
          name(e.name);
          w.u8(e.on);
          break;
        case K::Code:
          w.signedVarint(e.id);
          break;
        case K::Pointer:
          w.u8(e.on);
          // The position is left out when on is false, so the reader must look at the flag before
          // reading further.
          if (e.on) {
            w.number(e.position.x);
            w.number(e.position.y);
          }
          break;
        case K::StickAxis:
          name(e.name);
          w.number(e.value);
          w.u8(e.on);
          break;
        case K::ScreenSize:
        case K::DisplaySize:
          // Through uint32_t, so that a negative int would take five bytes and not be widened to
          // ten; the reader refuses it as too large.
          w.varint(static_cast<uint32_t>(e.id));
          w.varint(static_cast<uint32_t>(e.code));
          break;
        case K::Press:
          name(e.name);
          w.u8(static_cast<uint8_t>(e.id));
          break;
        case K::PointerMotion:
          w.number(e.position.x);
          w.number(e.position.y);
          break;
        case K::PointerCaptured:
        case K::TouchControls:
          w.u8(e.on);
          break;
      }
    }
  }
  return w.out;
}

// Appends to r.frames and r.events, which must start empty for the frame count compared in decode
// to hold. The raw bytes are checked field by field, since a matching checksum says nothing about
// whether the values are in range.
void decodeFrames(const std::string& raw, const std::string& label, Replay& r) {
  Reader in{raw, label};
  uint64_t count = in.varint();
  if (count > raw.size()) in.fail("more frames than the file holds");  // every frame takes at least three bytes
  // Reserved after the check on count, so a damaged count cannot ask for memory out of proportion
  // to the data.
  r.frames.reserve(count);
  std::vector<std::string> names;
  // Returns a copy, because the vector may move its strings as it grows.
  auto name = [&]() -> std::string {
    uint64_t index = in.varint();
    if (index < names.size()) return names[index];
    // A new name must carry the next index: with one name known, 0 repeats it, 1 introduces a
    // second with its text, and 2 is refused.
    if (index != names.size() || names.size() >= kReplayMaxNames) in.fail("a name used before it is given");
    names.push_back(in.bytes(kReplayMaxNameBytes));
    if (names.back().empty()) in.fail("an empty name");
    return names.back();
  };
  auto flag = [&] {
    uint8_t b = in.u8();
    if (b > 1) in.fail("a flag that is neither 0 nor 1");
    return b == 1;
  };
  int64_t us = 0;
  for (uint64_t f = 0; f < count; ++f) {
    ReplayFrame frame;
    int64_t delta = in.signedVarint();
    us += delta;
    // Checked on the running sum, not on the difference, which may rightly be negative. Frames are
    // numbered from 1 in messages.
    if (us < 0 || us > 10'000'000) in.fail("frame " + std::to_string(f + 1) + " has a time out of range");
    frame.us = us;
    frame.check = in.u8();
    uint64_t n = in.varint();
    if (n > kReplayMaxEventsPerFrame) in.fail("frame " + std::to_string(f + 1) + " has too much input");
    // Taken before this frame's events are added, so it is the index the first of them will get.
    frame.firstEvent = static_cast<uint32_t>(r.events.size());
    frame.eventCount = static_cast<uint32_t>(n);
    for (uint64_t i = 0; i < n; ++i) {
      InputEvent e;
      uint8_t kind = in.u8();
      // Tested before the cast, so the switch below sees a known kind.
      if (kind >= InputEvent::kKinds) in.fail("frame " + std::to_string(f + 1) + " has an unknown kind of input");
      e.kind = static_cast<InputEvent::Kind>(kind);
      using K = InputEvent::Kind;
      switch (e.kind) {
        case K::TouchDown:
        case K::TouchMove:
        case K::TouchUp:
          e.id = static_cast<int32_t>(in.signedVarint());
          // Braces guarantee that the reads run left to right, x then y; as the arguments of an
          // ordinary function call they could run in either order.
          e.position = {in.number(), in.number()};
          break;
        case K::TouchCancel:
          e.id = static_cast<int32_t>(in.signedVarint());
          break;
        case K::Acceleration:
          e.vector = {in.number(), in.number(), in.number()};
          break;
        case K::Axis:
          e.name = name();
          e.value = in.number();
          break;
        case K::Key:
        case K::Activate:
          e.name = name();
          e.on = flag();
          break;
        case K::Code:
          e.id = static_cast<int32_t>(in.signedVarint());
          break;
        case K::Pointer:
          e.on = flag();
          if (e.on) e.position = {in.number(), in.number()};
          break;
        case K::StickAxis:
          e.name = name();
          e.value = in.number();
          e.on = flag();
          break;
        case K::ScreenSize:
        case K::DisplaySize: {
          uint64_t w = in.varint(), h = in.varint();
          // A display size may be 0, while a screen size must be at least 1.
          const uint64_t least = e.kind == K::DisplaySize ? 0 : 1;
          if (w < least || h < least || w > 16384 || h > 16384) in.fail("a bad screen size");
          e.id = static_cast<int32_t>(w);
          e.code = static_cast<int32_t>(h);
          break;
        }
        case K::Press:
          e.name = name();
          e.id = in.u8();
          if (e.id > 2) in.fail("a bad press");
          break;
        case K::PointerMotion:
          e.position = {in.number(), in.number()};
          break;
        case K::PointerCaptured:
        case K::TouchControls:
          e.on = flag();
          break;
      }
      r.events.push_back(std::move(e));
    }
    r.frames.push_back(frame);
  }
  // Leftover bytes mean that the writer and the reader disagreed somewhere, even if each value
  // looked valid.
  if (in.at != raw.size()) in.fail("bytes after the last frame");
}

std::string deflateBytes(const std::string& raw) {
  // compressBound gives the largest size the packed data can have, so the buffer cannot prove too
  // small. compress2 then sets size to the length used, and the string is cut to it.
  uLongf size = compressBound(static_cast<uLong>(raw.size()));
  std::string out(size, '\0');
  if (compress2(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(raw.data()),
                static_cast<uLong>(raw.size()), 9) != Z_OK)
    throw ReplayError{"replay: cannot compress the frames"};
  out.resize(size);
  return out;
}

// rawSize comes from the file, so the caller must have limited it before this allocates that much;
// readParts does. The Reader serves only to put the file's label on the error.
std::string inflateBytes(const std::string& packed, size_t rawSize, Reader& in) {
  std::string out(rawSize, '\0');
  uLongf size = static_cast<uLongf>(rawSize);
  uLong used = static_cast<uLong>(packed.size());
  int rc =
      uncompress2(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(packed.data()), &used);
  // Success is not enough: the data must unpack to exactly the stated size and use up the packed
  // bytes, or the sizes in the file are wrong.
  if (rc != Z_OK || size != rawSize || used != packed.size()) in.fail("the frames are damaged");
  return out;
}

// The header already read, with the place and sizes of the frames still packed. framesAt is an
// offset into the bytes given to readParts and means nothing for another string.
struct Parts {
  ReplayHeader header;
  size_t framesAt = 0, rawSize = 0, packedSize = 0;
};

Parts readParts(const std::string& bytes, const std::string& label, Reader& in) {
  if (bytes.size() > kReplayMaxFileBytes) in.fail("larger than a replay can be");
  // The length test also makes the four reads from the end below stay inside the string.
  if (bytes.size() < sizeof kMagic + 4 || std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0)
    in.fail("not a replay file");
  // The whole file is checked against its last four bytes before anything is trusted.
  const uint32_t stored = static_cast<uint32_t>(static_cast<uint8_t>(bytes[bytes.size() - 4])) |
                          static_cast<uint32_t>(static_cast<uint8_t>(bytes[bytes.size() - 3])) << 8 |
                          static_cast<uint32_t>(static_cast<uint8_t>(bytes[bytes.size() - 2])) << 16 |
                          static_cast<uint32_t>(static_cast<uint8_t>(bytes[bytes.size() - 1])) << 24;
  in.at = sizeof kMagic;
  // Looked at before the checksum, so a file of another format is reported as that and not as
  // damaged.
  const uint32_t format = in.u32();
  if (format != kReplayFormat)
    in.fail("format " + std::to_string(format) + ", this build reads format " + std::to_string(kReplayFormat));
  // 28 bytes: 8 of magic, then the format, the header size, the two frame sizes and the checksum
  // at 4 each.
  if (bytes.size() < sizeof kMagic + 4 + 4 + 4 + 4 + 4) in.fail("truncated");
  // Covers all but the last four bytes, which hold the checksum itself.
  if (crc32(0, reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uInt>(bytes.size() - 4)) != stored)
    in.fail("damaged (its checksum does not match)");
  Parts p;
  const uint32_t headerSize = in.u32();
  if (headerSize > kReplayMaxHeaderBytes || headerSize > bytes.size() - in.at) in.fail("truncated header");
  try {
    p.header = headerFrom(json::parse(bytes.substr(in.at, headerSize)));
  } catch (const ReplayError&) {
    // Passed on as it is, so that its message is not wrapped a second time.
    throw;
  } catch (const std::exception& e) {
    // The parser's message can span lines and grow long; line breaks become spaces and 200
    // characters are kept, so the error stays on one line.
    std::string why = e.what();
    for (char& c : why)
      if (c == '\n' || c == '\r') c = ' ';
    in.fail("bad header (" + why.substr(0, 200) + ")");
  }
  in.at += headerSize;
  p.rawSize = in.u32();
  p.packedSize = in.u32();
  if (p.rawSize > kReplayMaxFrameBytes) in.fail("more frames than a replay holds");
  // Must match exactly: the packed frames fill all the space between here and the checksum, with
  // no gap and no extra bytes.
  if (p.packedSize != bytes.size() - 4 - in.at) in.fail("truncated frames");
  p.framesAt = in.at;
  (void)label;
  return p;
}

}  // namespace

std::string Replay::encode() const {
  const std::string raw = encodeFrames(*this);
  // Tested before packing, as readParts refuses a larger raw size however well it packs.
  if (raw.size() > kReplayMaxFrameBytes) throw ReplayError{"replay: too long to record"};
  const std::string packed = deflateBytes(raw);
  const std::string head = headerJson(header).dump();
  Writer w;
  w.out.append(kMagic, sizeof kMagic);
  w.u32(kReplayFormat);
  w.u32(static_cast<uint32_t>(head.size()));
  w.out += head;
  w.u32(static_cast<uint32_t>(raw.size()));
  w.u32(static_cast<uint32_t>(packed.size()));
  w.out += packed;
  // The checksum is worked out as the argument, before u32 adds its four bytes, so it covers all
  // written so far and not itself.
  w.u32(static_cast<uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(w.out.data()), static_cast<uInt>(w.out.size()))));
  if (w.out.size() > kReplayMaxFileBytes) throw ReplayError{"replay: too long to record"};
  return w.out;
}

// Leaves the frames packed, which makes it cheaper than decode, but the checksum still needs the
// bytes of the whole file and not just its start.
ReplayHeader Replay::decodeHeader(const std::string& bytes, const std::string& label) {
  Reader in{bytes, label};
  return readParts(bytes, label, in).header;
}

Replay Replay::decode(const std::string& bytes, const std::string& label) {
  Reader in{bytes, label};
  Parts p = readParts(bytes, label, in);
  Replay r;
  r.header = std::move(p.header);
  // The unpacked string is a temporary that lives until this call ends, which is long enough
  // because decodeFrames copies what it keeps.
  decodeFrames(inflateBytes(bytes.substr(p.framesAt, p.packedSize), p.rawSize, in), label, r);
  // The header states the length separately from the frames' own count; a caller that read the
  // header alone can rely on it once this has passed.
  if (r.header.frames != r.frames.size()) in.fail("its header and its frames disagree on the length");
  return r;
}

Replay Replay::load(const std::filesystem::path& file) {
  const std::string label = file.string();
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) throw ReplayError{"replay " + label + ": no such file"};
  // Asked of the file system first, so that an oversized file is turned away without being read
  // into memory.
  if (std::filesystem::file_size(file, ec) > kReplayMaxFileBytes)
    throw ReplayError{"replay " + label + ": larger than a replay can be"};
  std::ifstream f(file, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  // A file that cannot be opened leaves the stream failed but not at its end, and bytes empty.
  // Without this test, decode would call it not a replay file.
  if (!f && !f.eof()) throw ReplayError{"replay " + label + ": cannot be read"};
  return decode(bytes, label);
}

}  // namespace wf
