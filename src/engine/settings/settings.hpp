#pragma once
// The player's settings beside the game's own saved keys: volumes, steering, the HUD,
// the window and the picture. Each is a whole number in the preference store under a
// key of its own ("Settings.MasterVolume", ...), read where it is used at the moment it
// is needed, like every other saved value; an absent key reads as the setting's
// default, and a value outside its range (an edit from outside) as the nearest inside.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace wf {

class PrefStore;

enum class Setting {
  MasterVolume,
  EffectsVolume,
  EngineVolume,         // percent
  SteeringSensitivity,  // percent of the jet's own sensitivity
  MouseFlying,          // MouseFlyingMode
  HudScale,             // percent
  Radar,                // RadarPlace
  Fullscreen,           // 0 window, 1 fullscreen
  WindowWidth,
  WindowHeight,   // pixels, when in a window
  Vsync,          // 0 off, 1 on
  DrawDistance,   // 0 near, 1 medium, 2 far
  Particles,      // 0 few, 1 some, 2 all
  ShowFrameRate,  // 0 off, 1 on
  // Desktop flight: how the keys and the mouse fly the jet, and the chase camera's roll.
  KeyboardFlying,  // KeyboardFlyingMode
  CameraRoll,      // 0 off, 1 on: the chase camera rolls with the jet
  // Threats and answers: how hard the battle is, and the warning tones' volumes.
  Difficulty,            // 0 Easy, 1 Normal, 2 Hard, 3 Ace
  LockWarningVolume,     // percent of the effects channel
  MissileWarningVolume,  // percent of the effects channel
  SeekerToneVolume,      // percent of the effects channel
  // The picture's cost: a lighter shading for slow GPUs and batteries.
  GraphicsQuality,  // 0 low (lit per vertex), 1 high
  // The render scale: the 3D views at a share of the screen's pixels (engine/render/render_scale.hpp).
  RenderScale,  // 0 auto, 1 100 %, 2 75 %, 3 50 %
  // Sound that tells the story: the menu and battle themes' own volume.
  MusicVolume,  // percent
  Count
};

/// What the mouse does in flight: nothing, the nose follows the pointer wherever it is,
/// or (once a click has captured the pointer) it moves an aim reticle the nose follows.
enum class MouseFlyingMode : int32_t { Off = 0, FollowPointer = 1, AimReticle = 2 };

/// How the steering keys fly the jet: straight onto the flight model's commands (as a
/// stick held hard over), eased in over a moment and turning at a set pace, or that
/// and the wings and nose brought level while no key is held.
enum class KeyboardFlyingMode : int32_t { Direct = 0, Smooth = 1, SmoothAutoLevel = 2 };

/// Where the radar goes: where the jet puts it, a corner of the screen, or nowhere.
enum class RadarPlace : int32_t { AsDesigned = 0, TopLeft = 1, TopRight = 2, BottomLeft = 3, BottomRight = 4, Off = 5 };

struct SettingInfo {
  Setting setting;
  const char* key;    // in the preference store
  const char* label;  // on the settings screen
  int32_t defaultValue, min, max, step;
  std::span<const char* const> choices;  // names of the values min..max; empty for numbers
  const char* unit;                      // after a number ("%"), or ""
};

const SettingInfo& settingInfo(Setting s);
std::span<const SettingInfo> allSettings();
/// The setting whose key is "Settings." + `name` ("MasterVolume"), or null.
const SettingInfo* findSetting(std::string_view name);

/// The stored value, or the default when absent, kept inside the setting's range.
int32_t readSetting(const PrefStore& prefs, Setting s);
/// Stores a value (kept inside the range).
void writeSetting(PrefStore& prefs, Setting s, int32_t value);
/// A percent setting as a factor (100 -> 1.0).
float settingFactor(const PrefStore& prefs, Setting s);
/// What the settings screen shows for a value: its choice name, or the number and unit.
std::string settingText(Setting s, int32_t value);

/// The window sizes the settings screen offers, smallest first.
struct WindowSize {
  int width, height;
};
std::span<const WindowSize> windowSizes();

}  // namespace wf
