#include "game/stress_jets.hpp"

#include <algorithm>
#include <cmath>

#include "engine/scene/world.hpp"
#include "flight/flight_system.hpp"

namespace wf {

namespace {
bool isEnemyJet(const Object& o) { return o.getComponent<FlightSystem>() != nullptr; }

const Object* stressSource(World& world) {
  if (Object* jets = world.find("Jets"); jets && jets->childCount() > 0) return jets->child(0);
  const Object* found = nullptr;
  world.forEachWithTag(internTag("Enemy"), [&](Object& o) {
    if (!found && isEnemyJet(o)) found = &o;
  });
  if (!found) found = world.find("Player");
  return found;
}
}  // namespace

int enemyJets(World& world) {
  int n = 0;
  world.forEachWithTag(internTag("Enemy"), [&](Object& o) { n += isEnemyJet(o); });
  return n;
}

void addStressJets(World& world, int count) {
  const Object* sourcePtr = stressSource(world);
  if (!sourcePtr || count <= 0) return;
  const Object& source = *sourcePtr;
  Vec3 base = source.position();
  Quat rot = source.rotation();
  Vec3 fwd = rot * Vec3::forward(), right = rot * Vec3::right();
  int perRow = std::max(1, static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count)))));
  for (int i = 0; i < count; ++i) {
    int row = i / perRow, col = i % perRow;
    Vec3 at = base + fwd * (40.0f + 30.0f * static_cast<float>(row)) +
              right * (30.0f * (static_cast<float>(col) - static_cast<float>(perRow - 1) * 0.5f)) +
              Vec3{0, 6.0f * static_cast<float>(col % 3), 0};
    world.instantiate(source, at, rot);
  }
}

}  // namespace wf
