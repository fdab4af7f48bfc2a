#include "app/sim/input_script.hpp"

#include <algorithm>

#include "engine/data/loader.hpp"
#include "engine/engine.hpp"

namespace wf {

using json = nlohmann::json;

namespace {

[[noreturn]] void bad(const std::string& label, size_t i, const std::string& what) {
  throw DataError{label + ": event " + std::to_string(i) + ": " + what};
}

Vec2 readPoint(const std::string& label, size_t i, const json& j, const char* key) {
  if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number())
    bad(label, i, std::string("'") + key + "' must be [x, y] in pixels, got " + j.dump());
  return {j[0].get<float>(), j[1].get<float>()};
}

}  // namespace

InputScript InputScript::load(const std::filesystem::path& file) { return parse(file.string(), readJsonFile(file)); }

InputScript InputScript::parse(const std::string& label, const json& doc) {
  InputScript script;
  if (!doc.is_object() || !doc.contains("events") || !doc["events"].is_array())
    throw DataError{label + ": an input script holds {\"events\": [ ... ]}"};
  const json& events = doc["events"];
  for (size_t i = 0; i < events.size(); ++i) {
    const json& e = events[i];
    if (!e.is_object()) bad(label, i, "an event must be a JSON object");
    Action base;
    bool hasFrame = e.contains("frame"), hasTime = e.contains("time");
    if (hasFrame == hasTime) bad(label, i, "give exactly one of \"frame\" (from 1) or \"time\" (seconds)");
    if (hasFrame) {
      if (!e["frame"].is_number_integer() || e["frame"].get<long>() < 1) bad(label, i, "\"frame\" must be a whole number from 1");
      base.frame = e["frame"].get<long>();
    } else {
      if (!e["time"].is_number() || e["time"].get<double>() < 0) bad(label, i, "\"time\" must be a number of seconds, 0 or more");
      base.time = e["time"].get<double>();
    }
    if (e.contains("button")) bad(label, i, "\"button\" presses of named UI buttons come with the retained-mode UI and are not available yet");
    int kinds = e.contains("touch") + e.contains("drag") + e.contains("axis") + e.contains("key") + e.contains("acceleration");
    if (kinds != 1) bad(label, i, "give exactly one action: touch, drag, axis, key or acceleration");
    for (auto& [k, v] : e.items()) {
      static const char* allowed[] = {"frame", "time", "touch", "drag", "axis", "value", "key", "down", "acceleration"};
      if (std::find(std::begin(allowed), std::end(allowed), k) == std::end(allowed)) bad(label, i, "unknown key '" + k + "'");
    }
    if (e.contains("touch")) {
      const json& t = e["touch"];
      if (!t.is_object()) bad(label, i, "\"touch\" must be {\"id\", \"phase\", \"position\"}");
      Action a = base;
      a.kind = Kind::Touch;
      a.touchId = t.value("id", 0);
      a.phase = t.value("phase", "");
      static const char* phases[] = {"began", "moved", "ended", "canceled"};
      if (std::find(std::begin(phases), std::end(phases), a.phase) == std::end(phases))
        bad(label, i, "touch phase must be began, moved, ended or canceled");
      if (a.phase != "canceled") {
        if (!t.contains("position")) bad(label, i, "touch needs a \"position\" [x, y]");
        a.position = readPoint(label, i, t["position"], "position");
      }
      script.actions_.push_back(a);
    } else if (e.contains("drag")) {
      // A finger put down at `from`, moved in even steps over `frames` frames to `to`,
      // then lifted (unless "hold": true).
      const json& d = e["drag"];
      if (!d.is_object() || !d.contains("from") || !d.contains("to")) bad(label, i, "\"drag\" needs \"from\" and \"to\"");
      if (!hasFrame) bad(label, i, "a drag is timed by \"frame\"");
      Vec2 from = readPoint(label, i, d["from"], "from"), to = readPoint(label, i, d["to"], "to");
      int frames = d.value("frames", 10);
      if (frames < 1) bad(label, i, "\"frames\" must be 1 or more");
      int id = d.value("id", 0);
      bool hold = d.value("hold", false);
      Action a = base;
      a.kind = Kind::Touch;
      a.touchId = id;
      a.phase = "began";
      a.position = from;
      script.actions_.push_back(a);
      for (int k = 1; k <= frames; ++k) {
        Action m = a;
        m.frame = base.frame + k;
        m.phase = "moved";
        m.position = lerp(from, to, static_cast<float>(k) / static_cast<float>(frames));
        script.actions_.push_back(m);
      }
      if (!hold) {
        Action u = a;
        u.frame = base.frame + frames + 1;
        u.phase = "ended";
        u.position = to;
        script.actions_.push_back(u);
      }
    } else if (e.contains("axis")) {
      if (!e["axis"].is_string() || !e.contains("value") || !e["value"].is_number())
        bad(label, i, "an axis event is {\"axis\": name, \"value\": -1..1}");
      Action a = base;
      a.kind = Kind::Axis;
      a.name = e["axis"].get<std::string>();
      a.value = e["value"].get<float>();
      script.actions_.push_back(a);
    } else if (e.contains("key")) {
      if (!e["key"].is_string() || !e.contains("down") || !e["down"].is_boolean())
        bad(label, i, "a key event is {\"key\": name, \"down\": true|false}");
      Action a = base;
      a.kind = Kind::Key;
      a.name = e["key"].get<std::string>();
      a.down = e["down"].get<bool>();
      script.actions_.push_back(a);
    } else {
      const json& v = e["acceleration"];
      if (!v.is_array() || v.size() != 3 || !v[0].is_number() || !v[1].is_number() || !v[2].is_number())
        bad(label, i, "\"acceleration\" must be [x, y, z] in g");
      Action a = base;
      a.kind = Kind::Acceleration;
      a.acceleration = {v[0].get<float>(), v[1].get<float>(), v[2].get<float>()};
      script.actions_.push_back(a);
    }
  }
  return script;
}

void InputScript::feed(Engine& engine, uint64_t frame, double t) {
  Input& in = engine.input();
  for (auto& a : actions_) {
    // Actions due at the same moment are fed in file order.
    bool due = a.frame >= 0 ? static_cast<uint64_t>(a.frame) == frame : (!a.done && a.time <= t + 1e-9);
    if (!due) continue;
    a.done = true;
    switch (a.kind) {
      case Kind::Touch:
        if (a.phase == "began") in.touchDown(a.touchId, a.position);
        else if (a.phase == "moved") in.touchMove(a.touchId, a.position);
        else if (a.phase == "ended") in.touchUp(a.touchId, a.position);
        else in.touchCancel(a.touchId);
        break;
      case Kind::Axis: in.setAxis(a.name, a.value); break;
      case Kind::Key: in.setKey(a.name, a.down); break;
      case Kind::Acceleration: in.setAcceleration(a.acceleration); break;
    }
  }
}

}  // namespace wf
