#pragma once
// The stages of a frame. Each callback phase (fixed step, update, late update, GUI) runs
// its components stage by stage, in this order, and within a stage in creation order. A
// component type names its stage in its describe (`t.stage(Stage::Flight)`), so what
// runs before what is read from the types, not from the order of objects in a data
// file; `wingfire sim --frame-order` prints the table (docs/architecture.md).
#include <array>
#include <cstdint>
#include <string_view>

namespace wf {

enum class Stage : uint8_t {
  Services,  // outside services (the advertising network) deliver what came in since the last frame
  Input,     // the player's devices read into actions (keys, pad, the on-screen stick)
  Controls,  // the actions become the jet's stick, throttle and trigger; weapon racks put up the chosen weapon
  Flight,    // the flight model and the scenery's movers
  Camera,    // the camera rig and its shake, after the jet it follows has moved
  Pilots,    // the enemy pilots and turrets decide, the spawners send more (who then decide in turn)
  Weapons,   // launchers (aim, lock, fire, reload) and their rounds
  Battle,    // the battle's rules: bookkeeping, checkpoints, waves, the battle screens
  Damage,    // fuses and explosions of rounds
  Hud,       // the head-up display: read what the frame left, draw it
  Effects,   // particles, trails, the sky following the ground's look
  Ui,        // menus, settings, the screens over the game
  Observer,  // what plays by watching the finished frame, as a player does (the autopilot):
             // its stick and presses reach the controls in the next frame
};

inline constexpr int kStageCount = static_cast<int>(Stage::Observer) + 1;

/// The stage a type runs in when its describe names none (test-only types).
inline constexpr Stage kDefaultStage = Stage::Battle;

inline constexpr std::array<std::string_view, kStageCount> kStageNames = {
    "Services", "Input",  "Controls", "Flight",  "Camera", "Pilots",  "Weapons",
    "Battle",   "Damage", "Hud",      "Effects", "Ui",     "Observer"};

constexpr std::string_view stageName(Stage s) { return kStageNames[static_cast<size_t>(s)]; }

}  // namespace wf
