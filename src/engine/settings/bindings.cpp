/*
 * Keeps one table of remappable actions with their default controls and stores each slot as a
 * whole number in the preference store. Reads and writes go through the same slot check, so a
 * control of the wrong kind turns into an empty slot either way. Stored slots and the fixed menu
 * keys come together in the ActionMap that currentBindings builds; that map is a snapshot, so it
 * has to be built again after a binding changes.
 */
#include "engine/settings/bindings.hpp"

#include <array>

#include "engine/prefs/pref_store.hpp"

namespace wf {

namespace {

using P = PadButton;
constexpr InputCode kNone = kNoInput;
constexpr InputCode pad(P b) { return padCode(b); }
constexpr InputCode k(char c) { return key::letter(c); }

// Defaults: the keyboard's usual places, the right trigger fires, the left trigger or
// shoulder boosts; the sticks steer and look (axes, not bindings).
const ActionInfo kActions[] = {
    {"Fire", "Fire", {key::kSpace, mouseCode(MouseButton::Right), pad(P::RightTrigger), pad(P::A)}},
    {"Boost", "Boost", {key::kLeftShift, key::kRightShift, pad(P::LeftTrigger), pad(P::LeftShoulder)}},
    {"Weapon", "Next weapon", {k('Q'), key::kTab, pad(P::X), pad(P::RightShoulder)}},
    {"Camera", "Change camera", {k('C'), kNone, pad(P::Y), pad(P::RightStick)}},
    {"ThrottleUp", "Throttle up", {k('R'), 75 /* Page Up */, kNone, kNone}},
    {"ThrottleDown", "Throttle down", {k('F'), 78 /* Page Down */, kNone, kNone}},
    {WindowInput::kSteerLeft, "Roll left", {k('A'), key::kLeft, pad(P::DpadLeft), kNone}},
    {WindowInput::kSteerRight, "Roll right", {k('D'), key::kRight, pad(P::DpadRight), kNone}},
    {WindowInput::kNoseDown, "Nose down", {k('W'), key::kUp, pad(P::DpadUp), kNone}},
    {WindowInput::kNoseUp, "Nose up", {k('S'), key::kDown, pad(P::DpadDown), kNone}},
    {"Pause", "Pause", {key::kEscape, k('P'), pad(P::Start), kNone}},
    {"Controls", "Show controls", {key::kF1, kNone, pad(P::Back), kNone}},
    {WindowInput::kTiltForward, "Tilt forward", {k('I'), kNone, kNone, kNone}},
    {WindowInput::kTiltBack, "Tilt back", {k('K'), kNone, kNone, kNone}},
    {WindowInput::kTiltLeft, "Tilt left", {k('J'), kNone, kNone, kNone}},
    {WindowInput::kTiltRight, "Tilt right", {k('L'), kNone, kNone, kNone}},
    // Threats and answers.
    {"Flare", "Release flares", {k('X'), kNone, pad(P::B), kNone}},
};

// Built on the first call and kept until the program ends, so the span fixedActions() hands out
// stays valid.
const std::vector<FixedAction>& fixed() {
  static const std::vector<FixedAction> list = {
      {"UiUp", "Menu up", {key::kUp, pad(P::DpadUp)}},
      {"UiDown", "Menu down", {key::kDown, pad(P::DpadDown)}},
      {"UiLeft", "Menu left", {key::kLeft, pad(P::DpadLeft)}},
      {"UiRight", "Menu right", {key::kRight, pad(P::DpadRight)}},
      {"Submit", "Choose", {key::kReturn, key::kPadEnter, key::kSpace, pad(P::A)}},
      {"Cancel", "Back", {key::kEscape, pad(P::B)}},
  };
  return list;
}

// Slots 0 and 1 take keys and mouse buttons, 2 and 3 gamepad buttons. kNoInput needs no case of
// its own: pass or fail, the callers end up with kNoInput.
bool fitsSlot(InputCode c, int slot) { return isPadSlot(slot) ? isPadCode(c) : isKeyCode(c) || isMouseCode(c); }

}  // namespace

std::span<const ActionInfo> remappableActions() { return kActions; }
std::span<const FixedAction> fixedActions() { return fixed(); }

// Returns a pointer into the table itself, which actionsBoundTo can compare by address. Fixed menu
// actions are not found here.
const ActionInfo* findAction(std::string_view action) {
  for (const ActionInfo& a : kActions)
    if (action == a.action) return &a;
  return nullptr;
}

std::string bindingKey(std::string_view action, int slot) {
  // Both kinds number their slots from 1: slot 0 gives "Keys.Fire.1", and slot 3 gives 3 % 2 + 1 =
  // 2, so "Pad.Fire.2".
  return std::string(isPadSlot(slot) ? "Pad." : "Keys.") + std::string(action) + "." + std::to_string(slot % 2 + 1);
}

InputCode binding(const PrefStore& prefs, const ActionInfo& a, int slot) {
  // The default stands in only for an absent key, so a slot the player emptied stays empty. The
  // slot must be 0 to 3, as it indexes the defaults unchecked.
  const InputCode c = prefs.getInt(bindingKey(a.action, slot), a.defaults[static_cast<size_t>(slot)]);
  return fitsSlot(c, slot) ? c : kNoInput;
}

void setBinding(PrefStore& prefs, const ActionInfo& a, int slot, InputCode code) {
  // An emptied slot is stored as kNoInput, since an absent key would bring the default back.
  prefs.setInt(bindingKey(a.action, slot), fitsSlot(code, slot) ? code : kNoInput);
}

void resetBindings(PrefStore& prefs) {
  // Every slot back to its default as one change: a kill never leaves half the old keys.
  PrefStore::Batch batch(prefs);
  // The batch must stay in scope until this loop has written every slot.
  for (const ActionInfo& a : kActions)
    for (int s = 0; s < kBindingSlots; ++s) setBinding(prefs, a, s, a.defaults[static_cast<size_t>(s)]);
}

ActionMap currentBindings(const PrefStore& prefs) {
  ActionMap map;
  for (const ActionInfo& a : kActions) {
    // Added before its codes, so an action with four empty slots still has an entry.
    map.entries.push_back({a.action, {}});
    for (int s = 0; s < kBindingSlots; ++s) map.bind(a.action, binding(prefs, a, s));
  }
  // These codes never come from the store. One may also belong to a remappable action: by default
  // Space both fires and chooses.
  for (const FixedAction& f : fixed())
    for (InputCode c : f.codes) map.bind(f.action, c);
  return map;
}

std::vector<const ActionInfo*> actionsBoundTo(const PrefStore& prefs, InputCode code, const ActionInfo* except) {
  std::vector<const ActionInfo*> out;
  // Without this, every action with a free slot would count as holding the empty code.
  if (code == kNoInput) return out;
  for (const ActionInfo& a : kActions) {
    // Compared by address, so `except` must point into the table, not at a copy.
    if (&a == except) continue;
    for (int s = 0; s < kBindingSlots; ++s)
      if (binding(prefs, a, s) == code) {
        out.push_back(&a);
        // An action that holds the code in two slots is listed once.
        break;
      }
  }
  return out;
}

std::string bindingText(const PrefStore& prefs, const ActionInfo& a, bool padSlots) {
  std::string text;
  for (int s = padSlots ? 2 : 0; s < (padSlots ? 4 : 2); ++s) {
    InputCode c = binding(prefs, a, s);
    if (c == kNoInput) continue;
    // Testing the text rather than the slot number avoids a leading comma when the first slot is
    // empty.
    if (!text.empty()) text += ", ";
    text += inputCodeName(c);
  }
  return text.empty() ? "-" : text;
}

}  // namespace wf
