/*
 * Turns a material name into a Material, making it on first request and handing it to the asset
 * library, which answers from then on. A name is tried in a fixed order: the library, the palette
 * of swatches, the scenery looks, then a hex colour with or without the glow prefix. The earlier
 * source wins when two know the same name. The palette and the name list are built once and stay
 * unchanged.
 */
#include "engine/render/material.hpp"

#include <cstdlib>
#include <memory>

#include "engine/render/look.hpp"

namespace wf {

namespace {

// A palette row. Trailing fields left out take the defaults here, and findMaterial copies all four
// values over the Material's own, so for palette materials these defaults are the ones that count.
struct Swatch {
  const char* name;
  Color color;
  Color emissive = Color::black();
  Color secondary{0.45f, 0.42f, 0.38f, 1};
  float rim = 0;
};

// A jet's body: lit round its silhouette so it reads against the sky and the ground.
Swatch vehicle(const char* name, Color c) { return {name, c, Color::black(), {0.45f, 0.42f, 0.38f, 1}, 0.8f}; }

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
      {"foliage", rgb(58, 108, 54)},
      {"house_white", rgb(226, 220, 206)},
      {"house_cream", rgb(222, 204, 160)},
      {"house_ochre", rgb(200, 150, 90)},
      {"house_grey", rgb(170, 172, 176)},
      {"house_pink", rgb(214, 166, 150)},
      // Airport.
      {"asphalt", rgb(62, 64, 68)},
      {"concrete", rgb(168, 166, 158)},
      {"marking", rgb(236, 236, 228)},
      {"hangar", rgb(150, 160, 150)},
      {"hangar_roof", rgb(120, 70, 60)},
      {"glass", rgb(70, 110, 140), rgb(10, 20, 30)},
      {"runway_light", rgb(255, 220, 120), rgb(255, 200, 90)},
      // Jets (the body colour; canopies and nozzles keep their own).
      vehicle("jet_white", rgb(232, 232, 228)),
      vehicle("jet_grey", rgb(150, 158, 166)),
      vehicle("jet_blue", rgb(60, 110, 200)),
      vehicle("jet_navy", rgb(40, 58, 104)),
      vehicle("jet_red", rgb(200, 56, 48)),
      vehicle("jet_orange", rgb(232, 128, 40)),
      vehicle("jet_yellow", rgb(236, 200, 60)),
      vehicle("jet_green", rgb(72, 150, 80)),
      vehicle("jet_olive", rgb(110, 118, 72)),
      vehicle("jet_sand", rgb(196, 172, 120)),
      vehicle("jet_purple", rgb(120, 76, 160)),
      vehicle("jet_black", rgb(46, 48, 54)),
      vehicle("enemy_grey", rgb(110, 112, 118)),
      vehicle("enemy_dark", rgb(80, 82, 90)),
      vehicle("enemy_red", rgb(150, 40, 40)),
      vehicle("enemy_camo", rgb(96, 104, 84)),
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

// Writes out only after the three pairs have parsed, so a failed try leaves it untouched.
// "#3c6ec8" gives 60, 110, 200, the same colour as jet_blue.
bool parseHex(std::string_view s, Color& out) {
  if (s.size() != 7 || s[0] != '#') return false;
  int v[3];
  for (int i = 0; i < 3; ++i) {
    // strtol needs a terminated string and would run on into the following digits, so each pair is
    // copied out alone: s[1], s[2], then s[3], s[4], then s[5], s[6].
    char buf[3] = {s[1 + 2 * i], s[2 + 2 * i], 0};
    char* end = nullptr;
    long x = std::strtol(buf, &end, 16);
    // strtol stops at the first character it cannot use; for "1g" it stops after one, so the pair
    // is refused rather than read as 1.
    if (end != buf + 2) return false;
    v[i] = static_cast<int>(x);
  }
  out = rgb(v[0], v[1], v[2]);
  return true;
}

}  // namespace

// Palette names come first, then the looks, in table order. Hex colours are not listed, as they
// are open-ended. The lambda runs once, on the first call.
const std::vector<std::string>& builtinMaterialNames() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> n;
    for (auto& s : palette()) n.push_back(s.name);
    for (auto& l : builtinLooks()) n.push_back(l.name);
    return n;
  }();
  return names;
}

Material* findMaterial(AssetLibrary& assets, std::string_view name) {
  // Looking here first lets a material added under a built-in name replace the built-in one, and
  // makes repeated requests share one object.
  if (Material* m = assets.find<Material>(name)) return m;
  auto mat = std::make_unique<Material>();
  bool found = false;
  for (auto& s : palette())
    if (name == s.name) {
      mat->color = s.color;
      mat->emissive = s.emissive;
      mat->secondaryColor = s.secondary;
      mat->rim = s.rim;
      found = true;
      break;
    }
  // The looks are searched only when the palette had no match. The material keeps a pointer into
  // the static look table and does not own it; foliage, sky and the rest are read through that
  // pointer.
  if (const Look* look = found ? nullptr : findLook(name)) {
    mat->color = look->ground;
    mat->secondaryColor = look->rock;
    mat->look = look;
    found = true;
  }
  if (!found) {
    Color c;
    if (parseHex(name, c)) {
      mat->color = c;
      found = true;
    } else if (name.rfind("glow:", 0) == 0 && parseHex(name.substr(5), c)) {
      // The rfind from position 0 is a prefix test, and substr(5) leaves the "#rrggbb" part. The
      // colour goes in twice, so the surface is both lit in it and glows with it.
      mat->color = c;
      mat->emissive = c;
      found = true;
    }
  }
  // Nothing is added for an unknown name, so a material registered under it later can still be
  // found.
  if (!found) return nullptr;
  return assets.add<Material>(std::string(name), std::move(mat));
}

}  // namespace wf
