#pragma once
// Physical controls as whole numbers, so a binding can be stored in the preference
// store: a keyboard key is its USB HID usage (what the platform reports as the key's
// place on the keyboard, whatever the layout prints on it), a gamepad button or trigger
// is kPadFirst + its PadButton, a mouse button kMouseFirst + its number. 0 is none.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace wf {

using InputCode = int32_t;

inline constexpr InputCode kNoInput = 0;
inline constexpr InputCode kKeyLast = 511;
inline constexpr InputCode kPadFirst = 1000;
inline constexpr InputCode kMouseFirst = 2000;

/// Gamepad buttons in the standard layout (A at the bottom of the face buttons); the
/// triggers count as buttons once pressed past half way.
enum class PadButton {
  A,
  B,
  X,
  Y,
  Back,
  Guide,
  Start,
  LeftStick,
  RightStick,
  LeftShoulder,
  RightShoulder,
  DpadUp,
  DpadDown,
  DpadLeft,
  DpadRight,
  LeftTrigger,
  RightTrigger,
  Count
};

enum class MouseButton { Left = 1, Middle = 2, Right = 3, Back = 4, Forward = 5 };

constexpr InputCode padCode(PadButton b) { return kPadFirst + static_cast<InputCode>(b); }
constexpr InputCode mouseCode(MouseButton b) { return kMouseFirst + static_cast<InputCode>(b); }
constexpr bool isKeyCode(InputCode c) { return c > 0 && c <= kKeyLast; }
constexpr bool isPadCode(InputCode c) {
  return c >= kPadFirst && c < kPadFirst + static_cast<InputCode>(PadButton::Count);
}
constexpr bool isMouseCode(InputCode c) { return c > kMouseFirst && c <= kMouseFirst + 5; }
constexpr bool isInputCode(InputCode c) { return isKeyCode(c) || isPadCode(c) || isMouseCode(c); }

/// The keys the defaults and the window name (USB HID usages).
namespace key {
constexpr InputCode letter(char c) { return 4 + (c - 'A'); }  // 'A' .. 'Z'
inline constexpr InputCode kReturn = 40, kEscape = 41, kBackspace = 42, kTab = 43, kSpace = 44;
inline constexpr InputCode kF1 = 58, kF11 = 68;
inline constexpr InputCode kRight = 79, kLeft = 80, kDown = 81, kUp = 82;
inline constexpr InputCode kPadEnter = 88;
inline constexpr InputCode kLeftCtrl = 224, kLeftShift = 225, kLeftAlt = 226;
inline constexpr InputCode kRightCtrl = 228, kRightShift = 229, kRightAlt = 230;
}  // namespace key

/// What a player reads for a control: "Space", "Left Shift", "F1", "Mouse Right",
/// "Pad A", "Right Trigger"; "-" for none; "Key 123" for a key without a name of ours.
std::string inputCodeName(InputCode code);

}  // namespace wf
