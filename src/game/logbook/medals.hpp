#pragma once
// Medals for a won level. Each level object carries a MedalRules with three figures for
// each medal: the most seconds the win may take, the fewest hit points left and the
// lowest accuracy (hits of every hundred rounds and missiles fired). A win earns the
// best medal whose three figures it all meets, or none. The figures come from the
// autopilot's runs of each level (docs/progress.md).
#include <string>
#include <vector>

#include "engine/scene/object.hpp"

namespace wf {

enum class Medal { None = 0, Bronze = 1, Silver = 2, Gold = 3 };

/// What a win came to.
struct WinResult {
  double seconds = 0;
  int hitPoints = 0;
  /// Percent of rounds and missiles fired that hit (0 when none were fired).
  int accuracy = 0;
};

class MedalRules : public Component {
 public:
  /// One entry per medal, bronze first.
  std::vector<int> seconds{600, 300, 120};
  std::vector<int> hitPoints{0, 40, 80};
  std::vector<int> accuracy{0, 10, 20};

  static void describe(TypeBuilder& t);

  /// The best medal `win` meets.
  Medal medalFor(const WinResult& win) const;
  /// "SILVER: win within 2:00, keep 40 hit points, hit 10%"; empty after gold.
  std::string nextMedalText(Medal have) const;
};

/// "GOLD", "SILVER", "BRONZE", "" for none.
const char* medalName(Medal m);
/// A time as "m:ss.t" (tenths): 75.36 s is "1:15.3".
std::string formatTime(double seconds);

}  // namespace wf
