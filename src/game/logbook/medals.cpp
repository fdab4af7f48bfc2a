/*
 * Judges a win against a level's medal limits and puts medals and times into words. seconds,
 * hitPoints and accuracy are parallel lists, one entry per medal from bronze up; figure reads them
 * and gives -1 for a missing entry, which rules that medal out in both medalFor and nextMedalText.
 */
#include "logbook/medals.hpp"

#include <algorithm>
#include <cmath>

#include "engine/data/type_builder.hpp"

namespace wf {

void MedalRules::describe(TypeBuilder& t) {
  t.name("MedalRules");
  t.field("seconds", &MedalRules::seconds);
  t.field("hitPoints", &MedalRules::hitPoints);
  t.field("accuracy", &MedalRules::accuracy);
  t.onePerObject();
}

namespace {
constexpr int kMedals = 3;

int figure(const std::vector<int>& list, int medal) {
  // A shorter list leaves the rest of the medals unreachable.
  return medal < static_cast<int>(list.size()) ? list[static_cast<size_t>(medal)] : -1;
}
}  // namespace

Medal MedalRules::medalFor(const WinResult& win) const {
  Medal best = Medal::None;
  for (int m = 0; m < kMedals; ++m) {
    const int limit = figure(seconds, m), hp = figure(hitPoints, m), acc = figure(accuracy, m);
    if (limit < 0 || hp < 0 || acc < 0) continue;
    // Each medal is judged alone and the highest that fits stays. With seconds {180, 120, 90} and
    // the rest met, 100 s passes the first two: silver.
    if (win.seconds <= limit && win.hitPoints >= hp && win.accuracy >= acc) best = static_cast<Medal>(m + 1);
  }
  return best;
}

std::string MedalRules::nextMedalText(Medal have) const {
  const int m = static_cast<int>(have);  // the index of the next medal up
  if (m >= kMedals) return "";
  const int limit = figure(seconds, m), hp = figure(hitPoints, m), acc = figure(accuracy, m);
  if (limit < 0 || hp < 0 || acc < 0) return "";
  std::string text = std::string(medalName(static_cast<Medal>(m + 1))) + ": win within " + formatTime(limit);
  if (hp > 0) text += ", keep " + std::to_string(hp) + " hit points";
  if (acc > 0) text += ", hit " + std::to_string(acc) + "%";
  return text;
}

const char* medalName(Medal m) {
  switch (m) {
    case Medal::Gold:
      return "GOLD";
    case Medal::Silver:
      return "SILVER";
    case Medal::Bronze:
      return "BRONZE";
    case Medal::None:
      break;
  }
  return "";
}

std::string formatTime(double seconds) {
  // Tenths are cut, not rounded up, so 75.38 s is 753 tenths, or 1:15.3; the 1e-6 saves a product
  // just short of a whole tenth.
  const long tenths = std::lround(std::floor(std::max(0.0, seconds) * 10.0 + 1e-6));
  const long minutes = tenths / 600, rest = tenths % 600;
  std::string s = std::to_string(minutes) + ":";
  // Less than 10 seconds need a leading zero: 61 s leaves 10 tenths and gives 1:01.0.
  if (rest < 100) s += "0";
  s += std::to_string(rest / 10) + "." + std::to_string(rest % 10);
  return s;
}

}  // namespace wf
