/*
 * Turns a control's number into the text shown to a player. Pad and mouse codes index small
 * arrays, runs of letters, digits and function keys are computed from their offset, and the
 * remaining keys are searched for in a table, with a numbered name as the last resort.
 */
#include "engine/input/input_code.hpp"

#include <array>
#include <utility>

namespace wf {

namespace {

// Keys other than letters, digits and F1-F12, by HID usage.
constexpr std::pair<InputCode, const char*> kKeyNames[] = {
    {40, "Enter"},
    {41, "Esc"},
    {42, "Backspace"},
    {43, "Tab"},
    {44, "Space"},
    {45, "Minus"},
    {46, "Equals"},
    {47, "["},
    {48, "]"},
    {49, "\\"},
    {51, ";"},
    {52, "'"},
    {53, "`"},
    {54, ","},
    {55, "."},
    {56, "/"},
    {57, "Caps Lock"},
    {70, "Print Screen"},
    {71, "Scroll Lock"},
    {72, "Pause"},
    {73, "Insert"},
    {74, "Home"},
    {75, "Page Up"},
    {76, "Delete"},
    {77, "End"},
    {78, "Page Down"},
    {79, "Right"},
    {80, "Left"},
    {81, "Down"},
    {82, "Up"},
    {83, "Num Lock"},
    {84, "Keypad /"},
    {85, "Keypad *"},
    {86, "Keypad -"},
    {87, "Keypad +"},
    {88, "Keypad Enter"},
    {99, "Keypad ."},
    {100, "\\"},
    {101, "Menu"},
    {224, "Left Ctrl"},
    {225, "Left Shift"},
    {226, "Left Alt"},
    {227, "Left Super"},
    {228, "Right Ctrl"},
    {229, "Right Shift"},
    {230, "Right Alt"},
    {231, "Right Super"},
};

// Indexed by PadButton, so the order must follow that enum. A button added there needs a name
// here: a missing one leaves a null pointer at the end, which std::string cannot be built from.
constexpr std::array<const char*, static_cast<size_t>(PadButton::Count)> kPadNames = {"Pad A",
                                                                                      "Pad B",
                                                                                      "Pad X",
                                                                                      "Pad Y",
                                                                                      "Pad Back",
                                                                                      "Pad Guide",
                                                                                      "Pad Start",
                                                                                      "Left Stick Press",
                                                                                      "Right Stick Press",
                                                                                      "Left Shoulder",
                                                                                      "Right Shoulder",
                                                                                      "D-pad Up",
                                                                                      "D-pad Down",
                                                                                      "D-pad Left",
                                                                                      "D-pad Right",
                                                                                      "Left Trigger",
                                                                                      "Right Trigger"};

// In MouseButton order, starting from Left = 1; the length must match the five codes isMouseCode()
// accepts.
constexpr const char* kMouseNames[] = {"Mouse Left", "Mouse Middle", "Mouse Right", "Mouse Back", "Mouse Forward"};

}  // namespace

// Names are for reading only and cannot be turned back into codes, as 49 and 100 both give a
// backslash.
std::string inputCodeName(InputCode c) {
  if (c == kNoInput) return "-";
  // The range check keeps the index within the array: 1015 gives index 15, "Left Trigger", while
  // 1017 falls through to "Key 1017".
  if (isPadCode(c)) return kPadNames[static_cast<size_t>(c - kPadFirst)];
  // Mouse numbers start at 1, hence the extra step down: 2003 gives index 2, "Mouse Right".
  if (isMouseCode(c)) return kMouseNames[c - kMouseFirst - 1];
  // Letters run in alphabetical order from 4, so 22 is 'A' + 18, "S".
  if (c >= 4 && c <= 29) return std::string(1, static_cast<char>('A' + (c - 4)));
  // HID places 0 after 9, on the main row and the keypad alike, so both zeros are handled apart
  // from their runs.
  if (c >= 30 && c <= 38) return std::string(1, static_cast<char>('1' + (c - 30)));
  if (c == 39) return "0";
  // 58 gives "F1" and 69 gives "F12".
  if (c >= 58 && c <= 69) return "F" + std::to_string(c - 57);
  if (c >= 89 && c <= 97) return "Keypad " + std::to_string(c - 88);
  if (c == 98) return "Keypad 0";
  for (auto& [code, name] : kKeyNames)
    if (code == c) return name;
  return "Key " + std::to_string(c);
}

}  // namespace wf
