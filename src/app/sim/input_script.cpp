/*
 * Reads a JSON input script into timed actions and plays them into a running engine. parse checks
 * every event, turns it into one action or, for a drag, one per frame and more, and sorts the
 * actions into a list by frame and a list by time. feed then keeps a cursor into each list, merges
 * what is due and passes it to apply. The cursors only move forward, so feed has to be called with
 * frames and times that do not go back. A faulty script ends in a DataError that names the event.
 */
#include "app/sim/input_script.hpp"

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "engine/data/json_excerpt.hpp"
#include "engine/data/loader.hpp"
#include "engine/engine.hpp"
#include "engine/input/input.hpp"
#include "engine/platform/log.hpp"
#include "engine/scene/world.hpp"
#include "engine/ui/ui_system.hpp"

namespace wf {

using json = nlohmann::json;

namespace {

// The index in the message counts from 0, as in the JSON array.
[[noreturn]] void bad(const std::string& label, size_t i, const std::string& what) {
  throw DataError{label + ": event " + std::to_string(i) + ": " + what};
}

// Every read below checks the value's type and range first, so a wrong value is one
// clear message rather than an exception from the JSON library.

float readFloat(const std::string& label, size_t i, const json& j, const std::string& what) {
  // The comparison is negated so that a NaN, for which every comparison is false, is refused too.
  // The limit of 1e30 lies within a float's range, about 3.4e38, so the narrowing below cannot
  // overflow.
  if (!j.is_number() || !(std::abs(j.get<double>()) <= 1e30)) bad(label, i, what + ", got " + excerpt(j));
  return j.get<float>();
}

// Hands its own wording down to readFloat, so a bad coordinate is reported with the shape the
// whole point must have.
Vec2 readPoint(const std::string& label, size_t i, const json& j, const char* key) {
  const std::string what = std::string("'") + key + "' must be [x, y] in pixels";
  if (!j.is_array() || j.size() != 2) bad(label, i, what + ", got " + excerpt(j));
  return {readFloat(label, i, j[0], what), readFloat(label, i, j[1], what)};
}

// A whole number in [lo, hi] under `key` of `obj`, or `fallback` when the key is absent.
int64_t readWhole(const std::string& label, size_t i, const json& obj, const char* key, int64_t fallback, int64_t lo,
                  int64_t hi) {
  if (!obj.contains(key)) return fallback;
  const json& j = obj[key];
  // True for signed and unsigned whole numbers but false for 5.0, which JSON reads as a
  // floating-point number.
  bool ok = j.is_number_integer();
  // A value above the int64_t range would wrap when read as signed: 18446744073709551615 would
  // turn into -1. It is therefore compared as unsigned first, which needs `hi` to be zero or more.
  if (ok && j.is_number_unsigned()) ok = j.get<uint64_t>() <= static_cast<uint64_t>(hi);
  if (ok) ok = j.get<int64_t>() >= lo && j.get<int64_t>() <= hi;
  if (!ok)
    bad(label, i,
        std::string("\"") + key + "\" must be a whole number from " + std::to_string(lo) + " to " + std::to_string(hi) +
            ", got " + excerpt(j));
  return j.get<int64_t>();
}

bool readBool(const std::string& label, size_t i, const json& obj, const char* key, bool fallback) {
  if (!obj.contains(key)) return fallback;
  if (!obj[key].is_boolean())
    bad(label, i, std::string("\"") + key + "\" must be true or false, got " + excerpt(obj[key]));
  return obj[key].get<bool>();
}

// Refuses any key outside the list. Without this a misspelt optional key, such as "frame" for
// "frames" in a drag, would go unnoticed and the fallback would be used.
void onlyKeys(const std::string& label, size_t i, const json& obj, const char* what,
              std::initializer_list<const char*> allowed) {
  for (auto& item : obj.items()) {
    const std::string& k = item.key();
    if (std::find_if(allowed.begin(), allowed.end(), [&](const char* a) { return k == a; }) == allowed.end())
      bad(label, i, std::string("unknown key '") + k + "' in \"" + what + "\"");
  }
}

constexpr int64_t kMaxFrame = 1'000'000'000'000;  // about 500 years at 60 frames per second
constexpr int64_t kMaxFinger = 1000;

}  // namespace

InputScript InputScript::load(const std::filesystem::path& file) { return parse(file.string(), readJsonFile(file)); }

// Checks the limit for a whole batch before any of it is added, so a drag that is too long is
// refused before its loop fills the list.
void InputScript::roomFor(size_t actions, const std::string& label, size_t event) const {
  if (byFrame_.size() + byTime_.size() + actions > kMaxActions)
    bad(label, event,
        "the script holds more than " + std::to_string(kMaxActions) + " actions (a drag counts one a frame)");
}

void InputScript::add(Action a, const std::string& label, size_t event) {
  roomFor(1, label, event);
  // The count of actions so far is this one's place in the script, over both lists; feed uses it
  // to put them back in order. It must be taken before the push. A frame of 0 or more selects the
  // frame list, so an action timed in seconds has to keep a negative frame.
  a.order = byFrame_.size() + byTime_.size();
  (a.frame >= 0 ? byFrame_ : byTime_).push_back(std::move(a));
}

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
    // Equal flags mean both keys or neither, and both cases are refused.
    if (hasFrame == hasTime) bad(label, i, "give exactly one of \"frame\" (from 1) or \"time\" (seconds)");
    if (hasFrame) {
      base.frame = readWhole(label, i, e, "frame", 1, 1, kMaxFrame);
    } else {
      if (!e["time"].is_number() || !(e["time"].get<double>() >= 0 && e["time"].get<double>() <= 1e9))
        bad(label, i, "\"time\" must be a number of seconds, 0 or more");
      base.time = e["time"].get<double>();
    }
    // Each contains() adds 0 or 1, so the sum is the number of actions named in the event. Since
    // it must be 1, the branches below can test the kinds in any order.
    int kinds = e.contains("touch") + e.contains("drag") + e.contains("axis") + e.contains("key") +
                e.contains("acceleration") + e.contains("button") + e.contains("activate");
    if (kinds != 1) bad(label, i, "give exactly one action: touch, drag, axis, key, acceleration, button or activate");
    if (e.contains("touch") || e.contains("drag") || e.contains("acceleration")) {
      // The three share one list of keys. An event that names two of them has already been refused
      // by the count.
      onlyKeys(label, i, e, "event", {"frame", "time", "touch", "drag", "acceleration"});
    } else if (e.contains("axis")) {
      onlyKeys(label, i, e, "event", {"frame", "time", "axis", "value"});
    } else if (e.contains("button")) {
      onlyKeys(label, i, e, "event", {"frame", "time", "button", "down"});
    } else if (e.contains("activate")) {
      onlyKeys(label, i, e, "event", {"frame", "time", "activate", "active"});
    } else {
      onlyKeys(label, i, e, "event", {"frame", "time", "key", "down"});
    }
    if (e.contains("touch")) {
      const json& t = e["touch"];
      if (!t.is_object()) bad(label, i, "\"touch\" must be {\"id\", \"phase\", \"position\"}");
      onlyKeys(label, i, t, "touch", {"id", "phase", "position"});
      Action a = base;
      a.kind = Kind::Touch;
      a.touchId = static_cast<int>(readWhole(label, i, t, "id", 0, 0, kMaxFinger));
      static const char* phases[] = {"began", "moved", "ended", "cancelled"};
      // A missing phase, or one that is not text, becomes an empty string, which matches no name
      // and so gets the same message as a wrong one.
      std::string phase = t.contains("phase") && t["phase"].is_string() ? t["phase"].get<std::string>() : "";
      auto named = std::find(std::begin(phases), std::end(phases), phase);
      if (named == std::end(phases)) bad(label, i, "touch phase must be began, moved, ended or cancelled");
      // The position in `phases` is cast straight to Phase, so the names must stand in the order
      // of the enumerators.
      a.phase = static_cast<Phase>(named - std::begin(phases));
      // Cancelling needs only the finger's id, so a position is neither required nor read.
      if (a.phase != Phase::Cancelled) {
        if (!t.contains("position")) bad(label, i, "touch needs a \"position\" [x, y]");
        a.position = readPoint(label, i, t["position"], "position");
      }
      script.add(a, label, i);
    } else if (e.contains("drag")) {
      // A finger put down at `from`, moved in even steps over `frames` frames to `to`,
      // then lifted (unless "hold": true).
      const json& d = e["drag"];
      if (!d.is_object() || !d.contains("from") || !d.contains("to"))
        bad(label, i, "\"drag\" needs \"from\" and \"to\"");
      // The moves are laid out on successive frame numbers, which a start in seconds does not
      // provide.
      if (!hasFrame) bad(label, i, "a drag is timed by \"frame\"");
      onlyKeys(label, i, d, "drag", {"id", "from", "to", "frames", "hold"});
      Vec2 from = readPoint(label, i, d["from"], "from"), to = readPoint(label, i, d["to"], "to");
      int frames = static_cast<int>(readWhole(label, i, d, "frames", 10, 1, kMaxDragFrames));
      int id = static_cast<int>(readWhole(label, i, d, "id", 0, 0, kMaxFinger));
      bool hold = readBool(label, i, d, "hold", false);
      // One action for the touch down, one per move and one for the lift, which a held drag lacks.
      // With 4 frames that is 6, or 5 when held.
      script.roomFor(static_cast<size_t>(frames) + (hold ? 1 : 2), label, i);
      Action a = base;
      a.kind = Kind::Touch;
      a.touchId = id;
      a.phase = Phase::Began;
      a.position = from;
      script.add(a, label, i);
      // A drag at frame 10 over 4 frames from x 0 to x 100 goes down at frame 10, moves to 25, 50,
      // 75 and 100 at frames 11 to 14, and is lifted at frame 15. Counting k from 1 to `frames`
      // makes the last move land on `to`.
      for (int k = 1; k <= frames; ++k) {
        Action m = a;
        m.frame = base.frame + k;
        m.phase = Phase::Moved;
        m.position = lerp(from, to, static_cast<float>(k) / static_cast<float>(frames));
        script.add(m, label, i);
      }
      if (!hold) {
        Action u = a;
        u.frame = base.frame + frames + 1;
        u.phase = Phase::Ended;
        u.position = to;
        script.add(u, label, i);
      }
    } else if (e.contains("axis")) {
      if (!e["axis"].is_string() || !e.contains("value"))
        bad(label, i, "an axis event is {\"axis\": name, \"value\": -1..1}");
      Action a = base;
      a.kind = Kind::Axis;
      a.name = e["axis"].get<std::string>();
      a.value = readFloat(label, i, e["value"], "\"value\" must be a number from -1 to 1");
      script.add(a, label, i);
    } else if (e.contains("button")) {
      // A press of a UI button by its path: a click, or with "down" the start or end of a hold.
      if (!e["button"].is_string() || e["button"].get<std::string>().empty())
        bad(label, i, "\"button\" must be the path of a button, such as \"Canvas/Pause/Resume\"");
      Action a = base;
      a.kind = Kind::Button;
      a.name = e["button"].get<std::string>();
      // Records whether "down" was written at all, not its value: without it the event is a click,
      // with it the start or the end of a hold.
      a.hold = e.contains("down");
      a.down = readBool(label, i, e, "down", false);
      script.add(a, label, i);
    } else if (e.contains("activate")) {
      if (!e["activate"].is_string() || e["activate"].get<std::string>().empty() || !e.contains("active"))
        bad(label, i, "an activate event is {\"activate\": path, \"active\": true|false}");
      Action a = base;
      a.kind = Kind::Activate;
      a.name = e["activate"].get<std::string>();
      // "active" was required above, so the fallback is not reached; the call is there for its
      // type check.
      a.down = readBool(label, i, e, "active", true);
      script.add(a, label, i);
    } else if (e.contains("key")) {
      if (!e["key"].is_string() || !e.contains("down") || !e["down"].is_boolean())
        bad(label, i, "a key event is {\"key\": name, \"down\": true|false}");
      Action a = base;
      a.kind = Kind::Key;
      a.name = e["key"].get<std::string>();
      a.down = e["down"].get<bool>();
      script.add(a, label, i);
    } else {
      // The only kind left, since exactly one of the seven is present.
      const json& v = e["acceleration"];
      const char* what = "\"acceleration\" must be [x, y, z] in g";
      if (!v.is_array() || v.size() != 3) bad(label, i, std::string(what) + ", got " + excerpt(v));
      Action a = base;
      a.kind = Kind::Acceleration;
      a.acceleration = {readFloat(label, i, v[0], what), readFloat(label, i, v[1], what),
                        readFloat(label, i, v[2], what)};
      script.add(a, label, i);
    }
  }
  // Sorted once: each frame then takes what is due from the front.
  std::stable_sort(script.byFrame_.begin(), script.byFrame_.end(),
                   [](const Action& a, const Action& b) { return a.frame < b.frame; });
  // Stable, so that actions with equal times keep their script order, as those with equal frames
  // do. feed compares only the front actions of the two lists and relies on this.
  std::stable_sort(script.byTime_.begin(), script.byTime_.end(),
                   [](const Action& a, const Action& b) { return a.time < b.time; });
  return script;
}

// Mode 0 is a click, 1 the start of a hold and anything else its end. apply uses the same numbers
// when it notes the press in Input.
void pressButton(Engine& engine, const std::string& path, int mode) {
  engine.ui().queuePress(path, mode == 0   ? UiSystem::PressKind::Click
                               : mode == 1 ? UiSystem::PressKind::Down
                                           : UiSystem::PressKind::Up);
}

// A path that matches nothing is only logged, and the run goes on.
void activateObject(Engine& engine, const std::string& path, bool active) {
  if (Object* o = engine.world().find(path))
    o->setActive(active);
  else
    engine.log().write("activate " + path + ": no such object");
}

// Feeds what is due at this frame and time. Actions for frames already past are skipped without
// being applied: if the first call is for frame 5, an action for frame 3 is dropped. Timed actions
// are never skipped that way; a late one is fed at the next call. The small margin on the time
// lets an action through when rounding leaves `t` a hair below it.
void InputScript::feed(Engine& engine, uint64_t frame, double t) {
  while (nextFrame_ < byFrame_.size() && static_cast<uint64_t>(byFrame_[nextFrame_].frame) < frame) ++nextFrame_;
  size_t frameEnd = nextFrame_, timeEnd = nextTime_;
  while (frameEnd < byFrame_.size() && static_cast<uint64_t>(byFrame_[frameEnd].frame) == frame) ++frameEnd;
  while (timeEnd < byTime_.size() && byTime_[timeEnd].time <= t + 1e-9) ++timeEnd;
  // Actions due at the same moment are fed in script order, whichever way they are timed.
  while (nextFrame_ < frameEnd || nextTime_ < timeEnd) {
    // Merges the two due ranges by script order: with orders 0 and 3 in the frame list and 1 in
    // the time list, they are fed as 0, 1, 3. The tests on the ends come first so that a used-up
    // range is not read.
    bool frameFirst =
        nextTime_ == timeEnd || (nextFrame_ < frameEnd && byFrame_[nextFrame_].order < byTime_[nextTime_].order);
    apply(engine, frameFirst ? byFrame_[nextFrame_++] : byTime_[nextTime_++]);
  }
}

// Touches, axes, keys and acceleration go to Input directly. Presses and activations act on the UI
// and the world instead, so they are also noted in Input, before they take effect.
void InputScript::apply(Engine& engine, const Action& a) const {
  Input& in = engine.input();
  switch (a.kind) {
    case Kind::Touch:
      switch (a.phase) {
        case Phase::Began:
          in.touchDown(a.touchId, a.position);
          break;
        case Phase::Moved:
          in.touchMove(a.touchId, a.position);
          break;
        case Phase::Ended:
          in.touchUp(a.touchId, a.position);
          break;
        case Phase::Cancelled:
          in.touchCancel(a.touchId);
          break;
      }
      break;
    case Kind::Axis:
      in.setAxis(a.name, a.value);
      break;
    case Kind::Key:
      in.setKey(a.name, a.down);
      break;
    case Kind::Acceleration:
      in.setAcceleration(a.acceleration);
      break;
    case Kind::Button: {
      // `down` matters only for a hold: a plain click gives 0 whatever it contains.
      const int mode = !a.hold ? 0 : a.down ? 1 : 2;
      in.note(InputEvent::named(InputEvent::Kind::Press, a.name, 0, false, mode));
      pressButton(engine, a.name, mode);
      break;
    }
    case Kind::Activate:
      in.note(InputEvent::named(InputEvent::Kind::Activate, a.name, 0, a.down));
      activateObject(engine, a.name, a.down);
      break;
  }
}

}  // namespace wf
