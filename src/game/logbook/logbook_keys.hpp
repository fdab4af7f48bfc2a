#pragma once
// The pilot's logbook in the preference store: medals and best times per level and the
// pilot's statistics, whole numbers under keys of their own ("Logbook.*"), beside the
// game's saved progress (mission/progress.hpp), which they never touch. An absent key
// reads as 0 ("no medal", "no time yet", "none"). docs/progress.md lists them all.
#include <string>

namespace wf::logbook {

// ---- per level (the level index as "CurrentLevel" counts, 0..9) ------------------------
/// "Logbook.Level<N>.Medal": 0 none, 1 bronze, 2 silver, 3 gold; only ever raised.
std::string medalKey(int level);
/// "Logbook.Level<N>.BestTime": the fastest win in milliseconds; absent (0) until a win.
std::string bestTimeKey(int level);

// ---- battles -------------------------------------------------------------------------
inline constexpr const char* kBattles = "Logbook.Battles";  // flown: won + lost + left
inline constexpr const char* kWon = "Logbook.Won";
inline constexpr const char* kLost = "Logbook.Lost";  // a revival that wins moves it to won
inline constexpr const char* kLeft = "Logbook.Left";  // left from the pause screen
inline constexpr const char* kFlightSeconds = "Logbook.FlightSeconds";
/// "Logbook.Jet<N>.Seconds": flight time in jet N (the favourite jet is the most flown).
std::string jetSecondsKey(int jet);

// ---- the fighting ----------------------------------------------------------------------
inline constexpr const char* kKills = "Logbook.Kills";
/// How the player's kills were made; the four add up to kKills.
inline constexpr const char* kKillsGun = "Logbook.Kills.Gun";
inline constexpr const char* kKillsMissile = "Logbook.Kills.Missile";
inline constexpr const char* kKillsRocket = "Logbook.Kills.Rocket";
inline constexpr const char* kKillsOther = "Logbook.Kills.Other";  // a ram, a crash the player caused
/// "Logbook.Kills.<kind>": kills of one kind of enemy ("trainer", "turret", ...).
std::string killsOfKindKey(const std::string& kind);
inline constexpr const char* kRoundsFired = "Logbook.Rounds.Fired";
inline constexpr const char* kRoundsHit = "Logbook.Rounds.Hit";
inline constexpr const char* kMissilesFired = "Logbook.Missiles.Fired";  // missiles and rockets
inline constexpr const char* kMissilesHit = "Logbook.Missiles.Hit";
/// What brought the player's jet down.
inline constexpr const char* kDeathsGround = "Logbook.Deaths.Ground";  // a crash into ground or scenery
inline constexpr const char* kDeathsGun = "Logbook.Deaths.Gun";
inline constexpr const char* kDeathsMissile = "Logbook.Deaths.Missile";
/// Missiles aimed at the player that the jet's flares drew off.
inline constexpr const char* kFlareDodges = "Logbook.FlareDodges";

// ---- bests of single battles (for the achievements) ------------------------------------
inline constexpr const char* kBestLifeKills = "Logbook.Best.LifeKills";      // kills in one life
inline constexpr const char* kBestWinAccuracy = "Logbook.Best.WinAccuracy";  // % hits in a win of 20 shots or more
inline constexpr const char* kFlawlessWins = "Logbook.FlawlessWins";         // wins without a hit taken
inline constexpr const char* kRevivalWins = "Logbook.RevivalWins";           // wins after a revival

/// The enemy kinds the statistics page lists, in its order.
inline constexpr const char* kEnemyKinds[] = {"trainer", "fighter", "interceptor", "heavy", "turret"};
inline constexpr const char* kEnemyKindsPlural[] = {"trainers", "fighters", "interceptors", "heavies", "turrets"};

}  // namespace wf::logbook
