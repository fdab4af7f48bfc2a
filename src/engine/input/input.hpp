#pragma once
// Input as components read it: the touch list, device acceleration, named axes, keys,
// the physical controls pressed (for binding capture) and the mouse pointer. The window
// platform and the sim's scripts feed events between frames; the engine applies them at
// the start of each frame, where touch phases advance: a began touch is moved or
// stationary next frame, an ended one is gone the frame after. Keys are events too: a
// press and release fed within one frame are seen as a down in that frame and an up in
// the next, so every press counts once at any frame rate.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/vec2.hpp"
#include "core/vec3.hpp"
#include "engine/input/input_event.hpp"

namespace wf {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  Vec2 position;       // pixels, origin bottom-left
  Vec2 deltaPosition;  // movement since the last frame
  TouchPhase phase = TouchPhase::Began;
};

class Input {
 public:
  // ---- feeding (platform, sim) ----------------------------------------------------------
  void touchDown(int fingerId, Vec2 position);
  void touchMove(int fingerId, Vec2 position);
  void touchUp(int fingerId, Vec2 position);
  void touchCancel(int fingerId);
  void setAcceleration(Vec3 a) {
    if (tap_) {
      InputEvent e = InputEvent::at(InputEvent::Kind::Acceleration);
      e.vector = a;
      tap_(e);
    };
    acceleration_ = a;
  }
  /// A named axis held at a value (keys, gamepad sticks, scripts). Clamped to [-1, 1].
  void setAxis(std::string_view name, float value);
  /// A key (an action such as "Fire") going down or up. Queued: applied in order at the
  /// next frame.
  void setKey(std::string_view name, bool down);
  /// A physical control went down (a key's or button's InputCode): listed for one frame
  /// by codesPressed(), for screens that capture a binding.
  void codePressed(int32_t code) {
    if (tap_) tap_(InputEvent::at(InputEvent::Kind::Code, code));
    codesFed_.push_back(code);
  }
  /// The mouse over the window (screen pixels, origin bottom-left), or none.
  void setPointer(std::optional<Vec2> p) {
    if (tap_ && p != pointer_) tap_(InputEvent::at(InputEvent::Kind::Pointer, 0, p.value_or(Vec2{}), p.has_value()));
    pointer_ = p;
  }
  /// The mouse moved by this much (pixels, y up) while captured; summed until the next
  /// frame, which reads it as pointerMotion().
  void addPointerMotion(Vec2 d) {
    if (tap_) tap_(InputEvent::at(InputEvent::Kind::PointerMotion, 0, d));
    motionFed_ += d;
  }
  /// The platform granted or ended the capture (the window lost its focus, say).
  void setPointerCaptured(bool on) {
    if (tap_) tap_(InputEvent::at(InputEvent::Kind::PointerCaptured, 0, {}, on));
    captured_ = on;
  }
  /// An on-screen stick's reading of an axis: while `held`, it takes the place of the
  /// value fed by keys and gamepads.
  void setStickAxis(std::string_view name, float value, bool held);
  void setScreenSize(int width, int height) {
    if (tap_ && (width != screenWidth_ || height != screenHeight_))
      tap_(sizeEvent(InputEvent::Kind::ScreenSize, width, height));
    screenWidth_ = width;
    screenHeight_ = height;
  }
  /// The display the window is on, pixels (0 x 0: not known, as in the sim).
  void setDisplaySize(int width, int height) {
    if (tap_ && (width != displayWidth_ || height != displayHeight_))
      tap_(sizeEvent(InputEvent::Kind::DisplaySize, width, height));
    displayWidth_ = width;
    displayHeight_ = height;
  }
  /// Whether on-screen touch controls are wanted: true unless the platform says it has
  /// seen no touch screen in use yet (the window, until a finger touches it).
  void setTouchControls(bool on) {
    if (tap_ && on != touchControls_) tap_(InputEvent::at(InputEvent::Kind::TouchControls, 0, {}, on));
    touchControls_ = on;
  }

  /// Feeds one event as its feeding call would (a replay's input). Presses and
  /// activations are not Input's: they go to the tap only, for whoever applies them.
  void feed(const InputEvent& e);
  /// While set, every feeding call (and `note`) is also handed to `tap`: a recorder sets
  /// it between frames only, so what components feed during a frame is left out.
  void setTap(std::function<void(const InputEvent&)> tap) { tap_ = std::move(tap); }
  /// Hands an event fed elsewhere (a scripted press, an activation) to the tap.
  void note(const InputEvent& e) { tap(e); }

  /// Everything the devices left in Input: where a replay's battle began.
  struct Snapshot {
    struct Pending {
      int kind;
      int fingerId;
      Vec2 position;
    };
    std::vector<Touch> touches;
    std::vector<Pending> carried;
    bool withheld = false;
    Vec3 acceleration;
    std::map<std::string, float, std::less<>> axes, stickAxes;
    std::vector<std::pair<std::string, bool>> keysCarried;
    std::map<std::string, bool, std::less<>> keysHeld, keysDown, keysUp;
    std::vector<int32_t> codesPressed;
    std::optional<Vec2> pointer;
    int screenWidth = 1280, screenHeight = 720;
    bool captured = false;
    Vec2 motionFed, motion;
    int displayWidth = 0, displayHeight = 0;
    bool touchControls = true;
  };
  Snapshot snapshot() const;
  void restore(const Snapshot& s);

  /// Applies the events fed since the last frame and advances touch phases.
  void beginFrame();

  /// While withheld (a modal screen such as an advertisement is up) the game reads no
  /// touches, axes at 0, no key held or going down and the device at rest; a key going
  /// up still reads, so nothing stays pressed. The UI reads the devices as they are.
  void setWithheld(bool on) { withheld_ = on; }
  bool withheld() const { return withheld_; }

  // ---- reading (components) -------------------------------------------------------------
  const std::vector<Touch>& touches() const { return withheld_ ? none_ : touches_; }
  int touchCount() const { return static_cast<int>(touches().size()); }
  const Touch& touch(int i) const { return touches()[static_cast<size_t>(i)]; }
  Vec3 acceleration() const { return withheld_ ? kRestAcceleration : acceleration_; }
  float axis(std::string_view name) const;
  /// Held down now.
  bool key(std::string_view name) const { return !withheld_ && rawKey(name); }
  /// Went down this frame.
  bool keyDown(std::string_view name) const { return !withheld_ && rawKeyDown(name); }
  /// Went up this frame.
  bool keyUp(std::string_view name) const;

  // ---- the devices as they are, withheld or not (the UI) --------------------------------
  const std::vector<Touch>& rawTouches() const { return touches_; }
  bool rawKey(std::string_view name) const;
  bool rawKeyDown(std::string_view name) const;
  /// A person acted this frame: a touch (or click) went down or up, a key or button went
  /// down or up, or a physical control was pressed. Held or moving input does not count.
  bool personPressed() const;
  /// A key or a gamepad button has gone down at some time in this run.
  bool keysOrPadUsed() const { return keysOrPadUsed_; }
  /// The physical controls that went down since the last frame, in order.
  const std::vector<int32_t>& codesPressed() const { return codesPressed_; }
  std::optional<Vec2> pointer() const { return pointer_; }
  /// The game asks for the mouse to be held by the window (hidden, moving a reticle
  /// instead of a pointer) or let go. Headless, the capture holds as soon as asked; the
  /// window applies it between frames and lets go itself when it loses the focus.
  void capturePointer(bool on) { captured_ = on; }
  bool pointerCaptured() const { return captured_; }
  /// The captured mouse's movement in this frame (pixels, y up); zero while withheld.
  Vec2 pointerMotion() const { return withheld_ ? Vec2{} : motion_; }
  int displayWidth() const { return displayWidth_; }
  int displayHeight() const { return displayHeight_; }
  bool touchControls() const { return touchControls_; }
  int screenWidth() const { return screenWidth_; }
  int screenHeight() const { return screenHeight_; }

 private:
  enum class EventKind { Down, Move, Up, Cancel };
  struct Event {
    EventKind kind;
    int fingerId;
    Vec2 position;
  };
  struct KeyEvent {
    std::string name;
    bool down;
  };
  Touch* find(int fingerId);
  void applyKeys();
  static InputEvent sizeEvent(InputEvent::Kind k, int width, int height) {
    InputEvent e = InputEvent::at(k, width);
    e.code = height;
    return e;
  }
  void tap(const InputEvent& e) {
    if (tap_) tap_(e);
  }

  std::vector<Event> events_;
  std::vector<Event> carried_;  // an up for a touch that began this frame waits a frame
  static constexpr Vec3 kRestAcceleration{0, 0, -1};
  std::vector<Touch> touches_;
  const std::vector<Touch> none_{};
  bool withheld_ = false;
  Vec3 acceleration_ = kRestAcceleration;
  std::map<std::string, float, std::less<>> axes_;
  std::map<std::string, float, std::less<>> stickAxes_;  // present only while held
  std::vector<KeyEvent> keyEvents_, keysCarried_;
  std::map<std::string, bool, std::less<>> keysHeld_;
  std::map<std::string, bool, std::less<>> keysDown_, keysUp_;
  std::vector<int32_t> codesFed_, codesPressed_;
  std::optional<Vec2> pointer_;
  bool captured_ = false;
  bool keysOrPadUsed_ = false;
  Vec2 motionFed_, motion_;
  int screenWidth_ = 1280, screenHeight_ = 720;
  int displayWidth_ = 0, displayHeight_ = 0;
  bool touchControls_ = true;
  std::function<void(const InputEvent&)> tap_;
};

}  // namespace wf
