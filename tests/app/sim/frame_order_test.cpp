// The order of one frame, read from the component types' stages: every type with a
// per-frame hook names its stage, and `wingfire sim --frame-order` prints the table
// with the player's input ahead of the flight model and the weapons.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "app/boot/boot.hpp"
#include "engine/data/registry.hpp"
#include "engine/engine.hpp"
#include "support/files.hpp"

namespace wf::test {
namespace {

TEST(FrameOrder, EveryTypeWithAFrameHookNamesItsStage) {
  Engine engine;
  registerEveryComponent(engine);
  for (const auto& [name, type] : engine.registry().all()) {
    if (type->hooks != 0) {
      EXPECT_TRUE(type->stageDeclared) << name << ": t.stage(...) missing from its describe";
    }
  }
}

/// The table's rows as "stage type callbacks", one space between the columns.
std::vector<std::string> rows(const std::string& table) {
  std::vector<std::string> out;
  std::istringstream in(table);
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream words(line);
    std::string stage, type, callbacks, more;
    words >> stage >> type;
    while (words >> more) callbacks += (callbacks.empty() ? "" : " ") + more;
    out.push_back(stage + " " + type + " " + callbacks);
  }
  return out;
}

TEST(FrameOrder, TheSimPrintsTheTableInputFirst) {
  TempDir dir;
  struct Case {
    std::vector<std::string> args;
    std::vector<std::string> inOrder;  // rows that must appear, in this order
  };
  const Case cases[] = {
      // Every registered type.
      {{"sim", "--frame-order"},
       {"stage type callbacks", "Input DesktopControls update", "Controls PlayerController update, onGui",
        "Flight FlightSystem fixedUpdate", "Pilots AIController update", "Weapons WeaponLauncher fixedUpdate, update",
        "Hud WeaponLauncher onGui", "Observer Autopilot update"}},
      // The battle's own types only: nothing of the menu.
      {{"sim", "--frame-order", "--scene", "2"},
       {"stage type callbacks", "Input DesktopControls update", "Controls PlayerController update, onGui"}},
  };
  for (const Case& c : cases) {
    RunResult r = runWingfire(c.args, dir.path());
    ASSERT_EQ(r.status, 0) << r.err;
    const std::vector<std::string> table = rows(r.out);
    auto at = table.begin();
    for (const std::string& row : c.inOrder) {
      auto found = std::find(at, table.end(), row);
      EXPECT_NE(found, table.end()) << "'" << row << "' missing or out of order in\n" << r.out;
      if (found != table.end()) at = found;
    }
    if (c.args.size() > 2) {
      EXPECT_EQ(r.out.find("MainMenu"), std::string::npos) << r.out;
    }
  }
}

}  // namespace
}  // namespace wf::test
