/*
 * Builds the store keys that carry a number or a kind; changing a string here would leave values
 * already stored under it unread.
 */
#include "logbook/logbook_keys.hpp"

namespace wf::logbook {

std::string medalKey(int level) { return "Logbook.Level" + std::to_string(level) + ".Medal"; }
std::string bestTimeKey(int level) { return "Logbook.Level" + std::to_string(level) + ".BestTime"; }
std::string jetSecondsKey(int jet) { return "Logbook.Jet" + std::to_string(jet) + ".Seconds"; }
std::string killsOfKindKey(const std::string& kind) { return "Logbook.Kills." + kind; }

}  // namespace wf::logbook
