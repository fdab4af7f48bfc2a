// Writes the scene fuzzer's dictionary: every registered component type and field name
// and the keys of scene, object and template files, so mutations speak the data's words.
#include <fstream>
#include <iostream>
#include <set>
#include <string>

#include "app/boot/boot.hpp"
#include "engine/data/registry.hpp"
#include "engine/engine.hpp"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: write_scene_dictionary FILE\n";
    return 2;
  }
  wf::Engine engine;
  wf::registerEveryComponent(engine);
  std::set<std::string> words = {"scene",    "fixedStep", "objects", "templates", "name",     "template", "overrides",
                                 "tag",      "layer",     "active",  "position",  "rotation", "scale",    "components",
                                 "children", "type",      "enabled", "target",    "call",     "argument"};
  for (auto& [name, info] : engine.registry().all()) {
    words.insert(name);
    for (const wf::FieldInfo& f : info->fields) words.insert(f.name);
    for (const wf::OperationInfo& op : info->operations) words.insert(name + "." + op.name);
  }
  std::ofstream out(argv[1]);
  for (const std::string& w : words) out << "\"\\\"" << w << "\\\"\"\n";
  for (const char* n : {"2147483647", "-2147483648", "4294967296", "-1", "0", "1e38", "-1e38", "1e-30", "1e400", "0.5",
                        "[0, 0, 0]", "null", "true"})
    out << "\"" << n << "\"\n";
  return out ? 0 : 1;
}
