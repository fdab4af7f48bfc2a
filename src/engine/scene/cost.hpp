#pragma once
// What data can make the engine build or simulate, counted the same way everywhere. Each
// field passes its own range check, but copies multiply: three hundred terrain colliders
// of the largest grid, each in range, would take gigabytes. So a component type says what
// it costs (TypeBuilder::cost), and the world keeps one total per kind over everything it
// holds: a scene file that would pass a budget is refused when it loads, and a copy made
// at run time that would pass one is not made (one log line a scene).
//
// Each budget is several times what the largest scene of the game uses (beside it below),
// so no real level comes near one.
#include <array>
#include <cstddef>
#include <cstdint>

namespace wf {

class Object;

enum class Cost : uint8_t {
  ColliderCells,   // height-field cells of terrain colliders, triangles of mesh colliders
  TerrainSamples,  // height samples a terrain computes (resolution² × octaves)
  Particles,       // particles the particle systems hold at most
  CloudPuffs,      // puffs of the cloud layers
  Glyphs,          // characters of UI texts
  Bodies,          // rigid bodies
  Count
};
inline constexpr size_t kCostKinds = static_cast<size_t>(Cost::Count);

struct CostBudget {
  const char* name;     // "terrain samples"
  uint64_t budget;      // the most a world holds
  uint64_t largestUse;  // what the largest scene of the game uses (docs/data-format.md)
};
const CostBudget& costBudget(Cost kind);

using CostTotals = std::array<uint64_t, kCostKinds>;

/// What the tree below `root` (itself included, inactive objects too) costs.
CostTotals treeCost(const Object& root);
/// The first kind whose budget `held` plus `adding` would pass, or Cost::Count.
Cost passedBudget(const CostTotals& held, const CostTotals& adding);

}  // namespace wf
