/*
 * Keeps the survival table as integers in the preferences. readTable rebuilds the runs, rankOf
 * places a new one by better, and enter turns the result into writes. Neither enter nor rename
 * stores anything itself: they append to the caller's list, which the caller must store.
 */
#include "logbook/survival_table.hpp"

#include <cctype>

namespace wf::survival {

namespace {

std::string key(int rank, const char* field) { return "Logbook.Survival" + std::to_string(rank) + "." + field; }

/// Four 7-bit characters of `name` from `from`, the first in the lowest bits.
int32_t packFour(const std::string& name, size_t from) {
  int32_t v = 0;
  // Seven bits a character fill at most 28 bits, so the value is never negative. "AB" packs to 65
  // + 66 * 128 = 8513.
  for (size_t i = 0; i < 4 && from + i < name.size(); ++i) v |= static_cast<int32_t>(name[from + i] & 0x7f) << (7 * i);
  return v;
}

void unpackFour(int32_t v, std::string& out) {
  for (int i = 0; i < 4; ++i) {
    const char c = static_cast<char>((v >> (7 * i)) & 0x7f);
    // A zero group marks the end of a name shorter than four characters.
    if (c == 0) return;
    out += c;
  }
}

void put(int rank, const Run& run, StoreWrites& writes) {
  writes.emplace_back(key(rank, "Wave"), run.wave);
  writes.emplace_back(key(rank, "Kills"), run.kills);
  writes.emplace_back(key(rank, "Time"), run.tenths);
  writes.emplace_back(key(rank, "Score"), run.score);
  rename(rank, run.name, writes);
}

}  // namespace

// The score takes no part in the order.
bool better(const Run& a, const Run& b) {
  if (a.wave != b.wave) return a.wave > b.wave;
  if (a.kills != b.kills) return a.kills > b.kills;
  return a.tenths < b.tenths;
}

std::vector<Run> readTable(const PrefStore& prefs) {
  std::vector<Run> table;
  for (int r = 0; r < kTableSize; ++r) {
    Run run;
    run.wave = prefs.getInt(key(r, "Wave"), 0);
    if (run.wave <= 0) break;  // the places fill from the top
    run.kills = prefs.getInt(key(r, "Kills"), 0);
    run.tenths = prefs.getInt(key(r, "Time"), 0);
    run.score = prefs.getInt(key(r, "Score"), 0);
    run.name.clear();
    unpackFour(prefs.getInt(key(r, "Name1"), 0), run.name);
    // A first half shorter than four characters is the whole name, so the second is not read.
    if (run.name.size() == 4) unpackFour(prefs.getInt(key(r, "Name2"), 0), run.name);
    run.name = cleanName(run.name);
    table.push_back(run);
  }
  return table;
}

int rankOf(const std::vector<Run>& table, const Run& run) {
  int rank = 0;
  while (rank < static_cast<int>(table.size()) && !better(run, table[static_cast<size_t>(rank)])) ++rank;
  // Ten runs that all stand above or level with this one give rank 10, which is off the table.
  return rank < kTableSize ? rank : -1;
}

int enter(const PrefStore& prefs, const Run& run, StoreWrites& writes) {
  // A stored wave of 0 marks an empty place and would hide every run below it from readTable.
  if (run.wave <= 0) return -1;
  const std::vector<Run> table = readTable(prefs);
  const int rank = rankOf(table, run);
  if (rank < 0) return -1;
  put(rank, run, writes);
  // The old runs come from the copy read above, so no move overwrites another. With ten runs and
  // rank 8, the run at 8 goes to 9 and the old 9 is dropped.
  for (int r = rank; r < static_cast<int>(table.size()) && r + 1 < kTableSize; ++r)
    put(r + 1, table[static_cast<size_t>(r)], writes);
  return rank;
}

void rename(int rank, const std::string& name, StoreWrites& writes) {
  const std::string clean = cleanName(name);
  writes.emplace_back(key(rank, "Name1"), packFour(clean, 0));
  // Written even when it is 0, so the tail of a longer earlier name does not remain.
  writes.emplace_back(key(rank, "Name2"), packFour(clean, 4));
}

std::string cleanName(const std::string& name) {
  std::string out;
  for (char c : name) {
    // The cast matters: toupper is undefined for a negative char other than EOF.
    const char u = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if ((u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == ' ' || u == '-') out += u;
    if (out.size() == kNameLength) break;
  }
  while (!out.empty() && out.back() == ' ') out.pop_back();
  return out.empty() ? kDefaultName : out;
}

}  // namespace wf::survival
