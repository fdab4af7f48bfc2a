#pragma once
// What the game remembers between runs: the preference keys, their encodings and the
// rules their writers follow. Every reader reads the store at the moment it needs a
// value (default 0) and every writer writes at once; nothing is cached across scenes.
#include <string>

namespace wf {

class Engine;
class PrefStore;

namespace progress {

inline constexpr const char* kCoins = "lnxGkvcg659";
inline constexpr const char* kCurrentLevel = "CurrentLevel";
inline constexpr const char* kLevelsUnlocked = "LevelsUnlocked";
inline constexpr const char* kCurrentPlane = "CurrentPlane";
inline constexpr const char* kControlsInvert = "ControlsInvert";
inline constexpr const char* kIsJoyStick = "IsJoyStick";

/// The encodings are equalities: any other stored value reads as not owned, normal
/// controls and the touch pad.
inline constexpr int kOwned = 10;
inline constexpr int kInverted = 1001;
inline constexpr int kJoystick = 10;

/// The last level of the list; "CurrentLevel" and "LevelsUnlocked" stay within 0..9.
inline constexpr int kLastLevel = 9;
/// Coins a completed level adds to the saved total (and a double-coins reward again).
inline constexpr int kLevelCoins = 1500;

/// The ownership key of jet `index`: "Plane" and the index in decimal ("Plane12").
std::string planeKey(int index);
/// The analytics tag of a level: "Level", the index in decimal, then the digit 1
/// (level 0 gives "Level01", level 9 "Level91").
std::string levelTag(int level);

/// A stored list index ("CurrentLevel", "CurrentPlane") for a list of `count` entries.
/// A number outside the list (only an edit of the store from outside makes one) is
/// taken as the nearest index inside it, with one log line; with an empty list the
/// stored number is returned as it is.
int readIndex(Engine& engine, const char* key, size_t count);
/// Adds `coins` to the saved total (read, add, write).
void addCoins(PrefStore& prefs, int coins);
/// The level advance of the battle's Next: levels 0..8 move on by one and unlock one
/// more level (never past 9), whatever level was played; level 9 wraps to 0 and
/// unlocks nothing.
void advanceLevel(PrefStore& prefs);

}  // namespace progress
}  // namespace wf
