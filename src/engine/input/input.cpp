/*
 * Holds the devices' state for one frame at a time. Touch, key and code feeds only join queues,
 * while axes, stick readings and sizes change their fields at once, so those are readable before
 * the next frame. beginFrame() drains the queues: it ages the touches, replays touch events in
 * order, then lets applyKeys() do the same for keys. An event that comes too early for its finger
 * or key moves to carried_ or keysCarried_, which is read ahead of the new queue in the following
 * frame.
 */
#include "engine/input/input.hpp"

#include <algorithm>

#include "core/mathf.hpp"
#include "engine/input/input_code.hpp"

namespace wf {

// The tap gets the event when it is fed, not when it is applied; touches_ stays as it was until
// beginFrame().
void Input::touchDown(int id, Vec2 p) {
  if (tap_) tap_(InputEvent::at(InputEvent::Kind::TouchDown, id, p));
  events_.push_back({EventKind::Down, id, p});
}
void Input::touchMove(int id, Vec2 p) {
  if (tap_) tap_(InputEvent::at(InputEvent::Kind::TouchMove, id, p));
  events_.push_back({EventKind::Move, id, p});
}
void Input::touchUp(int id, Vec2 p) {
  if (tap_) tap_(InputEvent::at(InputEvent::Kind::TouchUp, id, p));
  events_.push_back({EventKind::Up, id, p});
}
// A cancel has no position, so an empty one is queued; beginFrame() leaves the touch at its last
// place.
void Input::touchCancel(int id) {
  if (tap_) tap_(InputEvent::at(InputEvent::Kind::TouchCancel, id));
  events_.push_back({EventKind::Cancel, id, {}});
}

// Goes through the public calls, so replayed values are clamped, queued and tapped just as live
// ones are. The size kinds carry the width in id and the height in code.
void Input::feed(const InputEvent& e) {
  using K = InputEvent::Kind;
  switch (e.kind) {
    case K::TouchDown:
      touchDown(e.id, e.position);
      break;
    case K::TouchMove:
      touchMove(e.id, e.position);
      break;
    case K::TouchUp:
      touchUp(e.id, e.position);
      break;
    case K::TouchCancel:
      touchCancel(e.id);
      break;
    case K::Acceleration:
      setAcceleration(e.vector);
      break;
    case K::Axis:
      setAxis(e.name, e.value);
      break;
    case K::Key:
      setKey(e.name, e.on);
      break;
    case K::Code:
      codePressed(e.id);
      break;
    case K::Pointer:
      setPointer(e.on ? std::optional<Vec2>(e.position) : std::nullopt);
      break;
    case K::StickAxis:
      setStickAxis(e.name, e.value, e.on);
      break;
    case K::ScreenSize:
      setScreenSize(e.id, e.code);
      break;
    case K::PointerMotion:
      addPointerMotion(e.position);
      break;
    case K::PointerCaptured:
      setPointerCaptured(e.on);
      break;
    case K::DisplaySize:
      setDisplaySize(e.id, e.code);
      break;
    case K::TouchControls:
      setTouchControls(e.on);
      break;
    case K::Press:
    case K::Activate:
      note(e);
      break;
  }
}

// Pending events are merged with the carried ones first, the order in which beginFrame() reads
// them, so a restored Input applies them alike. Kinds are stored as plain numbers because
// EventKind is private.
Input::Snapshot Input::snapshot() const {
  Snapshot s;
  s.touches = touches_;
  for (const Event& e : carried_) s.carried.push_back({static_cast<int>(e.kind), e.fingerId, e.position});
  for (const Event& e : events_) s.carried.push_back({static_cast<int>(e.kind), e.fingerId, e.position});
  s.withheld = withheld_;
  s.acceleration = acceleration_;
  s.axes = axes_;
  s.stickAxes = stickAxes_;
  for (const KeyEvent& k : keysCarried_) s.keysCarried.emplace_back(k.name, k.down);
  for (const KeyEvent& k : keyEvents_) s.keysCarried.emplace_back(k.name, k.down);
  s.keysHeld = keysHeld_;
  s.keysDown = keysDown_;
  s.keysUp = keysUp_;
  s.codesPressed = codesPressed_;
  for (int32_t c : codesFed_) s.codesPressed.push_back(c);
  s.pointer = pointer_;
  s.screenWidth = screenWidth_;
  s.screenHeight = screenHeight_;
  s.captured = captured_;
  s.motionFed = motionFed_;
  s.motion = motion_;
  s.displayWidth = displayWidth_;
  s.displayHeight = displayHeight_;
  s.touchControls = touchControls_;
  return s;
}

// Writes the fields directly, so the tap hears nothing of a restore. Events still queued here are
// dropped in favour of the snapshot's.
void Input::restore(const Snapshot& s) {
  touches_ = s.touches;
  carried_.clear();
  events_.clear();
  // The kind is a bare int in the snapshot, so one outside the enum is skipped before the cast.
  for (const auto& p : s.carried)
    if (p.kind >= 0 && p.kind <= static_cast<int>(EventKind::Cancel))
      carried_.push_back({static_cast<EventKind>(p.kind), p.fingerId, p.position});
  withheld_ = s.withheld;
  acceleration_ = s.acceleration;
  axes_ = s.axes;
  stickAxes_ = s.stickAxes;
  keyEvents_.clear();
  keysCarried_.clear();
  for (const auto& [name, down] : s.keysCarried) keysCarried_.push_back({name, down});
  keysHeld_ = s.keysHeld;
  keysDown_ = s.keysDown;
  keysUp_ = s.keysUp;
  codesPressed_ = s.codesPressed;
  codesFed_.clear();
  pointer_ = s.pointer;
  screenWidth_ = s.screenWidth;
  screenHeight_ = s.screenHeight;
  captured_ = s.captured;
  motionFed_ = s.motionFed;
  motion_ = s.motion;
  displayWidth_ = s.displayWidth;
  displayHeight_ = s.displayHeight;
  touchControls_ = s.touchControls;
}

// The tap receives the value before clamping: feeding 1.5 taps 1.5 and stores 1.
void Input::setAxis(std::string_view name, float value) {
  if (tap_) tap_(InputEvent::named(InputEvent::Kind::Axis, name, value));
  auto it = axes_.find(name);
  float v = clamp(value, -1.0f, 1.0f);
  if (it == axes_.end())
    axes_.emplace(std::string(name), v);
  else
    it->second = v;
}

void Input::setKey(std::string_view name, bool down) {
  if (tap_) tap_(InputEvent::named(InputEvent::Kind::Key, name, 0, down));
  keyEvents_.push_back({std::string(name), down});
}

// The pointer leads into touches_, so it holds only until that vector grows or loses an element;
// beginFrame() looks it up afresh for each event.
Touch* Input::find(int id) {
  for (auto& t : touches_)
    if (t.fingerId == id) return &t;
  return nullptr;
}

void Input::beginFrame() {
  // Movement summed while the mouse is not captured is discarded, not saved for a later capture.
  motion_ = captured_ ? motionFed_ : Vec2{};
  motionFed_ = {};
  // Touches that ended last frame are gone; the rest hold still unless moved below.
  std::erase_if(touches_,
                [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
  for (auto& t : touches_) {
    t.phase = TouchPhase::Stationary;
    t.deltaPosition = {};
  }
  // Emptied into a local list because the loop below refills carried_ while it reads.
  std::vector<Event> events = std::move(carried_);
  carried_.clear();
  events.insert(events.end(), events_.begin(), events_.end());
  events_.clear();
  // Every touch is seen as began for one frame and as ended for one frame. An event that
  // would cut that short (a lift in the frame the finger went down, a new touch of a
  // finger that lifted in this frame) waits for the next frame, and so does every later
  // event of that finger, in order.
  std::vector<int> begunNow, waiting;
  auto has = [](const std::vector<int>& ids, int id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); };
  auto wait = [&](const Event& e) {
    carried_.push_back(e);
    if (!has(waiting, e.fingerId)) waiting.push_back(e.fingerId);
  };
  // Two quick taps of one finger fed in one frame (down, up, down, up) take four frames: began;
  // ended; began again once the old touch is erased; ended. Other fingers are not held back, since
  // waiting lists finger ids.
  for (const Event& e : events) {
    if (has(waiting, e.fingerId)) {
      carried_.push_back(e);
      continue;
    }
    Touch* t = find(e.fingerId);
    bool began = has(begunNow, e.fingerId);
    bool over = t && (t->phase == TouchPhase::Ended || t->phase == TouchPhase::Canceled);
    switch (e.kind) {
      case EventKind::Down:
        // An ended touch still sits in touches_ until the next frame, so its finger's new down has
        // to wait; t is set here too, and the line below leaves the case.
        if (over) wait(e);
        if (t) break;  // already down: ignore the repeat
        touches_.push_back({e.fingerId, e.position, {}, TouchPhase::Began});
        begunNow.push_back(e.fingerId);
        break;
      case EventKind::Move:
        if (!t || over) break;
        // The delta is added before the position is overwritten, so several moves add up: from x
        // 10 to 14 and then 12 gives 4 - 2 = 2. A finger that began in this frame moves too but
        // keeps its Began phase.
        t->deltaPosition += e.position - t->position;
        t->position = e.position;
        if (!began) t->phase = TouchPhase::Moved;
        break;
      case EventKind::Up:
      case EventKind::Cancel:
        // A lift without a live touch, such as a second up, is dropped.
        if (!t || over) break;
        if (began) {
          wait(e);
          break;
        }
        if (e.kind == EventKind::Up) {
          t->deltaPosition += e.position - t->position;
          t->position = e.position;
        }
        t->phase = e.kind == EventKind::Up ? TouchPhase::Ended : TouchPhase::Canceled;
        break;
    }
  }
  applyKeys();
  codesPressed_.swap(codesFed_);
  // Mouse codes do not count here, and once set the flag stays set.
  for (int32_t code : codesPressed_) keysOrPadUsed_ = keysOrPadUsed_ || isKeyCode(code) || isPadCode(code);
  codesFed_.clear();
}

void Input::applyKeys() {
  // As with touches: a key is seen down for at least one frame and up for at least one.
  // An event that would undo an edge of this frame (the release of a key pressed in it,
  // a new press of a key released in it) waits for the next frame, and so does every
  // later event of that key, in order.
  keysDown_.clear();
  // The two edge maps double as the record of which keys have changed in this frame, so both must
  // be empty before the loop. For a key that is up, down, up, down fed together spreads over three
  // frames, one edge in each.
  keysUp_.clear();
  std::vector<KeyEvent> events = std::move(keysCarried_);
  keysCarried_.clear();
  for (KeyEvent& e : keyEvents_) events.push_back(std::move(e));
  keyEvents_.clear();
  auto edged = [&](const std::string& name) { return keysDown_.count(name) > 0 || keysUp_.count(name) > 0; };
  std::vector<std::string> waiting;
  for (KeyEvent& e : events) {
    if (std::find(waiting.begin(), waiting.end(), e.name) != waiting.end()) {
      keysCarried_.push_back(std::move(e));
      continue;
    }
    auto it = keysHeld_.find(e.name);
    // A key never seen counts as up, so its release is taken for a repeat and ignored.
    const bool was = it != keysHeld_.end() && it->second;
    if (e.down == was) continue;  // a repeat
    if (edged(e.name)) {
      // The name is copied before the event is moved, since the move may empty it.
      waiting.push_back(e.name);
      keysCarried_.push_back(std::move(e));
      continue;
    }
    (e.down ? keysDown_ : keysUp_)[e.name] = true;
    if (it == keysHeld_.end())
      keysHeld_.emplace(e.name, e.down);
    else
      it->second = e.down;
  }
}

// Letting go erases the entry and ignores the value, which uncovers whatever setAxis() last
// stored. Releasing an axis that is not held does nothing.
void Input::setStickAxis(std::string_view name, float value, bool held) {
  if (tap_) tap_(InputEvent::named(InputEvent::Kind::StickAxis, name, value, held));
  auto it = stickAxes_.find(name);
  if (!held) {
    if (it != stickAxes_.end()) stickAxes_.erase(it);
    return;
  }
  float v = clamp(value, -1.0f, 1.0f);
  if (it == stickAxes_.end())
    stickAxes_.emplace(std::string(name), v);
  else
    it->second = v;
}

float Input::axis(std::string_view name) const {
  if (withheld_) return 0.0f;
  // Presence decides, not size: a held stick resting at 0 still hides a key axis at 1.
  if (auto s = stickAxes_.find(name); s != stickAxes_.end()) return s->second;
  auto it = axes_.find(name);
  return it == axes_.end() ? 0.0f : it->second;
}

bool Input::rawKey(std::string_view name) const {
  auto it = keysHeld_.find(name);
  return it != keysHeld_.end() && it->second;
}

// Reads the raw lists, so it answers while input is withheld as well. A canceled touch is not
// counted.
bool Input::personPressed() const {
  for (const Touch& t : touches_)
    if (t.phase == TouchPhase::Began || t.phase == TouchPhase::Ended) return true;
  return !keysDown_.empty() || !keysUp_.empty() || !codesPressed_.empty();
}

bool Input::rawKeyDown(std::string_view name) const { return keysDown_.count(name) > 0; }
bool Input::keyUp(std::string_view name) const { return keysUp_.count(name) > 0; }

}  // namespace wf
