/*
 * Describes each setting in one table row (key, label, default, range, step, choice names, unit)
 * and does all reading, writing and display from that row. Values are clamped to the row's range
 * on the way in, on the way out and before they are shown, so callers get a usable number whatever
 * the store holds. Nothing is cached: a written value is seen by the next readSetting on the same
 * store.
 */
#include "engine/settings/settings.hpp"

#include <algorithm>
#include <array>

#include "engine/prefs/pref_store.hpp"

namespace wf {

namespace {

// In these lists a name's position is the number stored for it, so reordering one changes what
// saved values mean. The row's maximum must be the count of names less one, as with kRadar's six
// names and its range 0 to 5; a larger maximum would let settingText read past the end.
constexpr const char* kOffOn[] = {"Off", "On"};
constexpr const char* kRadar[] = {"As the jet has it", "Top left", "Top right", "Bottom left", "Bottom right", "Off"};
constexpr const char* kWindow[] = {"Window", "Fullscreen"};
constexpr const char* kDistance[] = {"Near", "Medium", "Far"};
constexpr const char* kParticles[] = {"Few", "Some", "All"};
constexpr const char* kQuality[] = {"Low", "High"};
constexpr const char* kMouse[] = {"Off", "On", "Aim reticle"};  // "On": the nose follows the pointer
constexpr const char* kKeyFlying[] = {"Direct", "Smooth", "Smooth + auto-level"};
constexpr const char* kDifficulty[] = {"Easy", "Normal", "Hard", "Ace"};
constexpr const char* kRenderScale[] = {"Auto", "100 %", "75 %", "50 %"};

// Marks a row as a plain number: settingText then prints the value and its unit.
constexpr std::span<const char* const> none{};

// In the order of Setting.
const std::array<SettingInfo, static_cast<size_t>(Setting::Count)> kSettings = {{
    {Setting::MasterVolume, "Settings.MasterVolume", "Master volume", 100, 0, 100, 5, none, "%"},
    {Setting::EffectsVolume, "Settings.EffectsVolume", "Effects volume", 100, 0, 100, 5, none, "%"},
    {Setting::EngineVolume, "Settings.EngineVolume", "Engine volume", 100, 0, 100, 5, none, "%"},
    {Setting::SteeringSensitivity, "Settings.SteeringSensitivity", "Steering sensitivity", 100, 25, 200, 5, none, "%"},
    {Setting::MouseFlying, "Settings.MouseFlying", "Mouse flying", 0, 0, 2, 1, kMouse, ""},
    {Setting::HudScale, "Settings.HudScale", "HUD scale", 100, 50, 150, 5, none, "%"},
    {Setting::Radar, "Settings.Radar", "Radar", 0, 0, 5, 1, kRadar, ""},
    {Setting::Fullscreen, "Settings.Fullscreen", "Display", 0, 0, 1, 1, kWindow, ""},
    {Setting::WindowWidth, "Settings.WindowWidth", "Window width", 1280, 640, 16384, 1, none, ""},
    {Setting::WindowHeight, "Settings.WindowHeight", "Window height", 720, 480, 16384, 1, none, ""},
    {Setting::Vsync, "Settings.Vsync", "Vertical sync", 1, 0, 1, 1, kOffOn, ""},
    {Setting::DrawDistance, "Settings.DrawDistance", "Draw distance", 2, 0, 2, 1, kDistance, ""},
    {Setting::Particles, "Settings.Particles", "Particles", 2, 0, 2, 1, kParticles, ""},
    {Setting::ShowFrameRate, "Settings.ShowFrameRate", "Show frame rate", 0, 0, 1, 1, kOffOn, ""},
    // Desktop flight.
    {Setting::KeyboardFlying, "Settings.KeyboardFlying", "Keyboard flying", 2, 0, 2, 1, kKeyFlying, ""},
    {Setting::CameraRoll, "Settings.CameraRoll", "Camera rolls with the jet", 0, 0, 1, 1, kOffOn, ""},
    // Threats and answers.
    {Setting::Difficulty, "Settings.Difficulty", "Difficulty", 1, 0, 3, 1, kDifficulty, ""},
    {Setting::LockWarningVolume, "Settings.LockWarningVolume", "Lock warning", 100, 0, 100, 5, none, "%"},
    {Setting::MissileWarningVolume, "Settings.MissileWarningVolume", "Missile warning", 100, 0, 100, 5, none, "%"},
    {Setting::SeekerToneVolume, "Settings.SeekerToneVolume", "Seeker tone", 100, 0, 100, 5, none, "%"},
    // The picture's cost.
    {Setting::GraphicsQuality, "Settings.GraphicsQuality", "Graphics quality", 1, 0, 1, 1, kQuality, ""},
    // The render scale (the browser page starts a new player on Auto).
    {Setting::RenderScale, "Settings.RenderScale", "Render scale", 1, 0, 3, 1, kRenderScale, ""},
    // Sound that tells the story.
    {Setting::MusicVolume, "Settings.MusicVolume", "Music volume", 70, 0, 100, 5, none, "%"},
}};

// Each size lies within the ranges of WindowWidth and WindowHeight, so storing one keeps it as it
// is. A width under 640 or a height under 480 would be raised by writeSetting.
constexpr WindowSize kSizes[] = {{800, 600},  {1024, 768},  {1280, 720}, {1366, 768},
                                 {1600, 900}, {1920, 1080}, {2560, 1440}};

}  // namespace

// The enum value is the row index, so a row out of enum order would hand out another setting's key
// and range. Setting::Count is one past the last row and must not be passed.
const SettingInfo& settingInfo(Setting s) { return kSettings[static_cast<size_t>(s)]; }
std::span<const SettingInfo> allSettings() { return kSettings; }
std::span<const WindowSize> windowSizes() { return kSizes; }

const SettingInfo* findSetting(std::string_view name) {
  constexpr std::string_view prefix = "Settings.";
  for (const SettingInfo& s : kSettings) {
    const std::string_view key = s.key;
    // Cuts the first nine characters without comparing them, so each key in the table must begin
    // with the prefix. The caller passes the name alone: "Radar" is found, "Settings.Radar" is
    // not.
    if (key.substr(prefix.size()) == name) return &s;
  }
  return nullptr;
}

int32_t readSetting(const PrefStore& prefs, Setting s) {
  const SettingInfo& info = settingInfo(s);
  // Only the returned value is clamped; the store keeps its number. The step is not applied, so a
  // volume stored as 73 reads as 73.
  return std::clamp(prefs.getInt(info.key, info.defaultValue), info.min, info.max);
}

void writeSetting(PrefStore& prefs, Setting s, int32_t value) {
  const SettingInfo& info = settingInfo(s);
  // A window width of 500 is stored as 640. Values between steps are stored unrounded.
  prefs.setInt(info.key, std::clamp(value, info.min, info.max));
}

// Divides by 100 whatever the unit, so it suits percent settings only: steering gives 0.25 to 2.0,
// while Vsync switched on would give 0.01.
float settingFactor(const PrefStore& prefs, Setting s) { return static_cast<float>(readSetting(prefs, s)) / 100.0f; }

std::string settingText(Setting s, int32_t value) {
  const SettingInfo& info = settingInfo(s);
  // Must come before the lookup below, where the value becomes an index: a render scale of 9
  // becomes 3 and shows "50 %".
  value = std::clamp(value, info.min, info.max);
  if (!info.choices.empty()) return info.choices[static_cast<size_t>(value - info.min)];
  return std::to_string(value) + info.unit;
}

}  // namespace wf
