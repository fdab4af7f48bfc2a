#pragma once
// The player's controls: which keys, mouse buttons and gamepad buttons hold each action.
// Every remappable action has two keyboard-and-mouse slots and two gamepad slots; a slot
// is stored under "Keys.<action>.<1|2>" or "Pad.<action>.<1|2>" as an InputCode (0: left
// empty), and reads as its default while absent. The menu keys (arrows, Enter, Esc and
// their gamepad buttons) are fixed, so a player cannot lock themselves out of the menus.
#include <array>
#include <span>
#include <string>
#include <vector>

#include "engine/input/input_code.hpp"
#include "engine/input/window_input.hpp"

namespace wf {

class PrefStore;

inline constexpr int kBindingSlots = 4;  // keyboard 1, keyboard 2, pad 1, pad 2
constexpr bool isPadSlot(int slot) { return slot >= 2; }

struct ActionInfo {
  const char* action;  // the key name components read ("Fire")
  const char* label;   // what the player reads ("Fire")
  std::array<InputCode, kBindingSlots> defaults;
};

/// The actions a player may bind, in the order the settings screen and the controls
/// overlay list them.
std::span<const ActionInfo> remappableActions();
const ActionInfo* findAction(std::string_view action);

/// The fixed menu keys: action and its controls.
struct FixedAction {
  const char* action;
  const char* label;
  std::vector<InputCode> codes;
};
std::span<const FixedAction> fixedActions();

/// The preference key of a slot: "Keys.Fire.1", "Pad.Fire.2".
std::string bindingKey(std::string_view action, int slot);
/// What a slot holds now (its default while the store has nothing for it; a stored
/// number that is no control, or a control of the other kind, reads as empty).
InputCode binding(const PrefStore& prefs, const ActionInfo& action, int slot);
/// Puts `code` in a slot (kNoInput empties it).
void setBinding(PrefStore& prefs, const ActionInfo& action, int slot, InputCode code);
/// Puts every slot of every action back to its default.
void resetBindings(PrefStore& prefs);
/// Every action with its controls as the store has them, the fixed ones included.
ActionMap currentBindings(const PrefStore& prefs);
/// The remappable actions other than `except` that `code` holds now.
std::vector<const ActionInfo*> actionsBoundTo(const PrefStore& prefs, InputCode code,
                                              const ActionInfo* except = nullptr);
/// The slots of an action as a player reads them ("Space, Mouse Right"; "-" when none);
/// `pad` picks the gamepad slots.
std::string bindingText(const PrefStore& prefs, const ActionInfo& action, bool pad);

}  // namespace wf
