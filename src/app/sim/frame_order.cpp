/*
 * Builds a text table of which component callbacks run in which stage of a frame. The types come
 * either from the whole registry or from a walk of a world's object tree; both ways number the
 * types in the order met, split each into rows by stage, and let one function sort and print them.
 */
#include "app/sim/frame_order.hpp"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "engine/data/registry.hpp"
#include "engine/scene/world.hpp"

namespace wf {

namespace {

struct Row {
  Stage stage;
  const TypeInfo* type;
  std::string callbacks;  // "fixedUpdate, update"
  size_t seen;            // the order the scene first made one
};

/// One row per stage a type's hooks run in (most types: one).
void addRows(const TypeInfo& t, size_t seen, std::vector<Row>& rows) {
  // `hooks` has one bit per hook and `stages` gives the stage of each. A type whose two hooks sit
  // in different stages gets two rows; one without hooks gets none.
  for (int s = 0; s < kStageCount; ++s) {
    std::string callbacks;
    for (int h = 0; h < kHookCount; ++h)
      if ((t.hooks & (1u << h)) && static_cast<int>(t.stages[static_cast<size_t>(h)]) == s)
        callbacks += (callbacks.empty() ? "" : ", ") + std::string(kHookNames[h]);
    if (!callbacks.empty()) rows.push_back({static_cast<Stage>(s), &t, callbacks, seen});
  }
}

std::string table(std::vector<Row>& rows) {
  std::stable_sort(rows.begin(), rows.end(),
                   [](const Row& a, const Row& b) { return a.stage != b.stage ? a.stage < b.stage : a.seen < b.seen; });
  // Starts at the length of the heading "type", so the column fits the heading even when there are
  // no rows.
  size_t width = 4;
  for (const Row& r : rows) width = std::max(width, r.type->name.size());
  std::string out;
  char line[256];
  std::snprintf(line, sizeof line, "%-9s %-*s %s\n", "stage", static_cast<int>(width), "type", "callbacks");
  out += line;
  for (const Row& r : rows) {
    std::snprintf(line, sizeof line, "%-9s %-*s %s\n", std::string(stageName(r.stage)).c_str(), static_cast<int>(width),
                  r.type->name.c_str(), r.callbacks.c_str());
    out += line;
  }
  return out;
}

// Visits an object's own components before its children, depth first, and keeps each type at its
// first appearance only. That position becomes the row's `seen`.
void collect(const Object& o, std::vector<const TypeInfo*>& seen) {
  for (const auto& c : o.components())
    if (std::find(seen.begin(), seen.end(), &c->type()) == seen.end()) seen.push_back(&c->type());
  for (const auto& child : o.children()) collect(*child, seen);
}

}  // namespace

std::string frameOrderTable(const ComponentRegistry& registry) {
  std::vector<Row> rows;
  size_t seen = 0;
  for (const auto& [name, type] : registry.all()) addRows(*type, seen++, rows);  // by name
  return table(rows);
}

std::string frameOrderTable(const World& world) {
  std::vector<const TypeInfo*> seen;
  for (const auto& root : world.roots()) collect(*root, seen);
  std::vector<Row> rows;
  for (size_t i = 0; i < seen.size(); ++i) addRows(*seen[i], i, rows);
  return table(rows);
}

}  // namespace wf
