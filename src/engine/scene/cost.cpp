#include "engine/scene/cost.hpp"

#include "engine/scene/component.hpp"
#include "engine/scene/object.hpp"

namespace wf {

namespace {

// The budgets, and the most any scene of the game holds of each (scenes 0 to 3, the free
// flight, and every level of the battle flown to its end by the autopilot).
constexpr CostBudget kBudgets[kCostKinds] = {
    {"terrain collider cells", 4'200'000, 4},  // four times the largest grid; the island's collider reads its terrain
    {"terrain samples", 40'000'000, 37'636},   // two terrains of the largest size and 16 octaves
    {"particles", 1'000'000, 3'900},           // the 2,000-jet bench's trails fit
    {"cloud puffs", 20'000, 690},              // about 20 ms of a software-rendered frame
    {"text characters", 100'000, 1'685},       // a long page of text many times over
    {"rigid bodies", 20'000, 71},              // the 10,000-round bench fits twice
};

void add(const Object& o, CostTotals& totals) {
  for (const auto& c : o.components())
    for (const auto& [kind, of] : c->type().costs) totals[static_cast<size_t>(kind)] += of(*c);
  for (const auto& child : o.children()) add(*child, totals);
}

}  // namespace

const CostBudget& costBudget(Cost kind) { return kBudgets[static_cast<size_t>(kind)]; }

CostTotals treeCost(const Object& root) {
  CostTotals totals{};
  add(root, totals);
  return totals;
}

Cost passedBudget(const CostTotals& held, const CostTotals& adding) {
  for (size_t k = 0; k < kCostKinds; ++k)
    if (adding[k] > 0 && held[k] + adding[k] > kBudgets[k].budget) return static_cast<Cost>(k);
  return Cost::Count;
}

}  // namespace wf
