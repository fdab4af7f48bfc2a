#include "engine/render/material.hpp"

#include <cstdlib>
#include <memory>

namespace wf {

namespace {

struct Swatch {
  const char* name;
  Color color;
  Color emissive = Color::black();
  Color secondary{0.45f, 0.42f, 0.38f, 1};
};

constexpr Color rgb(int r, int g, int b) { return {r / 255.0f, g / 255.0f, b / 255.0f, 1.0f}; }

const std::vector<Swatch>& palette() {
  static const std::vector<Swatch> p = {
      // General.
      {"default", rgb(200, 200, 200)},
      {"white", rgb(240, 240, 240)},
      {"black", rgb(30, 30, 34)},
      {"rock", rgb(120, 112, 102)},
      // Scenery: the colour of low ground, then (secondary) rock and high ground.
      {"terrain_meadow", rgb(104, 150, 72), Color::black(), rgb(128, 118, 100)},
      {"terrain_forest", rgb(62, 112, 64), Color::black(), rgb(104, 100, 92)},
      {"terrain_desert", rgb(214, 178, 112), Color::black(), rgb(176, 120, 82)},
      {"terrain_canyon", rgb(196, 120, 76), Color::black(), rgb(150, 84, 60)},
      {"terrain_snow", rgb(226, 232, 238), Color::black(), rgb(132, 140, 152)},
      {"terrain_tundra", rgb(150, 156, 120), Color::black(), rgb(210, 216, 222)},
      {"terrain_autumn", rgb(170, 130, 60), Color::black(), rgb(120, 92, 70)},
      {"terrain_volcanic", rgb(78, 70, 68), Color::black(), rgb(44, 40, 40)},
      {"terrain_jungle", rgb(52, 130, 60), Color::black(), rgb(90, 110, 70)},
      {"terrain_dusk", rgb(96, 110, 92), Color::black(), rgb(86, 80, 96)},
      // Airport.
      {"asphalt", rgb(62, 64, 68)},
      {"concrete", rgb(168, 166, 158)},
      {"marking", rgb(236, 236, 228)},
      {"hangar", rgb(150, 160, 150)},
      {"hangar_roof", rgb(120, 70, 60)},
      {"glass", rgb(70, 110, 140), rgb(10, 20, 30)},
      {"runway_light", rgb(255, 220, 120), rgb(255, 200, 90)},
      // Jets (the body colour; canopies and nozzles keep their own).
      {"jet_white", rgb(232, 232, 228)},
      {"jet_grey", rgb(150, 158, 166)},
      {"jet_blue", rgb(60, 110, 200)},
      {"jet_navy", rgb(40, 58, 104)},
      {"jet_red", rgb(200, 56, 48)},
      {"jet_orange", rgb(232, 128, 40)},
      {"jet_yellow", rgb(236, 200, 60)},
      {"jet_green", rgb(72, 150, 80)},
      {"jet_olive", rgb(110, 118, 72)},
      {"jet_sand", rgb(196, 172, 120)},
      {"jet_purple", rgb(120, 76, 160)},
      {"jet_black", rgb(46, 48, 54)},
      {"enemy_grey", rgb(110, 112, 118)},
      {"enemy_dark", rgb(64, 64, 70)},
      {"enemy_red", rgb(150, 40, 40)},
      {"enemy_camo", rgb(96, 104, 84)},
      // Weapons and effects.
      {"missile", rgb(220, 220, 214)},
      {"tracer", rgb(255, 230, 120), rgb(255, 200, 80)},
      {"brass", rgb(200, 160, 70)},
      {"debris", rgb(58, 54, 52)},
      {"checkpoint", rgb(60, 240, 120), rgb(40, 200, 90)},
      {"sea", rgb(36, 96, 150)},
  };
  return p;
}

bool parseHex(std::string_view s, Color& out) {
  if (s.size() != 7 || s[0] != '#') return false;
  int v[3];
  for (int i = 0; i < 3; ++i) {
    char buf[3] = {s[1 + 2 * i], s[2 + 2 * i], 0};
    char* end = nullptr;
    long x = std::strtol(buf, &end, 16);
    if (end != buf + 2) return false;
    v[i] = static_cast<int>(x);
  }
  out = rgb(v[0], v[1], v[2]);
  return true;
}

}  // namespace

const std::vector<std::string>& builtinMaterialNames() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> n;
    for (auto& s : palette()) n.push_back(s.name);
    return n;
  }();
  return names;
}

Material* findMaterial(AssetLibrary& assets, std::string_view name) {
  if (Material* m = assets.find<Material>(name)) return m;
  auto mat = std::make_unique<Material>();
  bool found = false;
  for (auto& s : palette())
    if (name == s.name) {
      mat->color = s.color;
      mat->emissive = s.emissive;
      mat->secondaryColor = s.secondary;
      found = true;
      break;
    }
  if (!found) {
    Color c;
    if (parseHex(name, c)) {
      mat->color = c;
      found = true;
    } else if (name.rfind("glow:", 0) == 0 && parseHex(name.substr(5), c)) {
      mat->color = c;
      mat->emissive = c;
      found = true;
    }
  }
  if (!found) return nullptr;
  return assets.add<Material>(std::string(name), std::move(mat));
}

}  // namespace wf
