/*
 * Keeps the table of ready-made scenery looks and finds one of them by name. The table is built on
 * the first call of builtinLooks and shared from then on: later calls hand back the same vector,
 * and findLook walks it and returns a pointer into it. findMaterial in material.cpp stores such a
 * pointer in Material::look and copies out the ground and rock colours, so a look's name is also a
 * material name. The table must stay unchanged and in place for as long as materials point at it.
 */
#include "engine/render/look.hpp"

namespace wf {

namespace {

// Takes the components as fractions and stores them as given, with no clamping, while the rgb
// calls in the table take 0..255 integers. Alpha is opaque unless given; the table gives it for
// the clouds, so c3(1, 1, 1, 0.85f) is white cloud at 85 percent opacity.
constexpr Color c3(float r, float g, float b, float a = 1) { return {r, g, b, a}; }

}  // namespace

// The table is a function-local static rather than a global, so it exists as soon as someone asks
// for it, even from another file's static initializer, and C++ guarantees that it is built once
// when threads race to the first call. The vector is const and does not grow, which keeps the
// addresses findLook hands out valid.
const std::vector<Look>& builtinLooks() {
  // Designated initializers must follow the order in which Look declares its fields, so a new
  // field has to go in the same place in both. A field left out keeps the header's default:
  // seaAtHorizon is 0.4 in look_noon, and stars is 0 except in look_night. A new entry needs a
  // name of its own, as the first match wins, and one that no palette swatch has, as findMaterial
  // tries the palette first. Sun disc and light are separate: look_storm has a nearly black
  // sunColor (0.08) under cloudCover 3, yet still lights the world through light at intensity 0.5.
  static const std::vector<Look> looks = {
      {.name = "look_noon",
       .ground = rgb(104, 150, 72), .rock = rgb(128, 118, 100), .foliage = rgb(58, 108, 54),
       .skyTop = c3(0.2f, 0.42f, 0.78f), .skyHorizon = c3(0.62f, 0.76f, 0.92f), .haze = c3(0.74f, 0.84f, 0.94f),
       .sunColor = c3(1, 0.96f, 0.85f), .sunSize = 3, .sunElevation = 60, .sunAzimuth = 200,
       .light = c3(1, 0.96f, 0.9f), .lightIntensity = 1,
       .ambientSky = c3(0.42f, 0.47f, 0.56f), .ambientGround = c3(0.34f, 0.34f, 0.36f), .fogStart = 400, .fogEnd = 2700,
       .sea = c3(0.12f, 0.38f, 0.6f), .seaDeep = c3(0.05f, 0.2f, 0.4f),
       .cloud = c3(1, 1, 1, 0.85f), .cloudShade = c3(0.72f, 0.76f, 0.84f), .cloudCover = 0.8f},
      {.name = "look_morning",
       .ground = rgb(110, 150, 82), .rock = rgb(130, 120, 104), .foliage = rgb(62, 112, 60),
       .skyTop = c3(0.3f, 0.5f, 0.82f), .skyHorizon = c3(0.75f, 0.82f, 0.9f), .haze = c3(0.86f, 0.87f, 0.88f),
       .sunColor = c3(1, 0.9f, 0.7f), .sunSize = 3.2f, .sunElevation = 22, .sunAzimuth = 130,
       .light = c3(1, 0.88f, 0.72f), .lightIntensity = 0.95f,
       .ambientSky = c3(0.45f, 0.5f, 0.6f), .ambientGround = c3(0.36f, 0.35f, 0.36f), .fogStart = 250, .fogEnd = 2300,
       .sea = c3(0.16f, 0.4f, 0.58f), .seaDeep = c3(0.06f, 0.22f, 0.38f),
       .cloud = c3(1, 0.97f, 0.92f, 0.8f), .cloudShade = c3(0.7f, 0.72f, 0.8f), .cloudCover = 0.6f},
      {.name = "look_dawn",
       .ground = rgb(96, 124, 72), .rock = rgb(124, 106, 100), .foliage = rgb(56, 96, 58),
       .skyTop = c3(0.16f, 0.24f, 0.5f), .skyHorizon = c3(0.95f, 0.62f, 0.45f), .haze = c3(0.96f, 0.72f, 0.56f),
       .sunColor = c3(1, 0.75f, 0.45f), .sunSize = 4, .sunElevation = 7, .sunAzimuth = 20,
       .light = c3(1, 0.72f, 0.5f), .lightIntensity = 0.9f,
       .ambientSky = c3(0.44f, 0.43f, 0.56f), .ambientGround = c3(0.34f, 0.3f, 0.34f), .fogStart = 300, .fogEnd = 2400,
       .sea = c3(0.18f, 0.28f, 0.46f), .seaDeep = c3(0.08f, 0.14f, 0.3f), .seaAtHorizon = 0.5f,
       .cloud = c3(1, 0.8f, 0.7f, 0.85f), .cloudShade = c3(0.52f, 0.46f, 0.62f), .cloudCover = 0.7f},
      {.name = "look_dusk",
       .ground = rgb(96, 110, 86), .rock = rgb(96, 84, 96), .foliage = rgb(58, 84, 58),
       .skyTop = c3(0.12f, 0.14f, 0.36f), .skyHorizon = c3(0.98f, 0.5f, 0.28f), .haze = c3(0.9f, 0.54f, 0.38f),
       .sunColor = c3(1, 0.55f, 0.25f), .sunSize = 4.5f, .sunElevation = 6, .sunAzimuth = 250,
       .light = c3(1, 0.58f, 0.38f), .lightIntensity = 0.95f,
       .ambientSky = c3(0.46f, 0.4f, 0.56f), .ambientGround = c3(0.36f, 0.3f, 0.32f), .fogStart = 300, .fogEnd = 2400,
       .sea = c3(0.16f, 0.2f, 0.38f), .seaDeep = c3(0.07f, 0.1f, 0.24f), .seaAtHorizon = 0.55f,
       .cloud = c3(1, 0.66f, 0.5f, 0.85f), .cloudShade = c3(0.42f, 0.34f, 0.5f), .cloudCover = 0.7f},
      {.name = "look_overcast",
       .ground = rgb(96, 128, 76), .rock = rgb(116, 112, 104), .foliage = rgb(54, 92, 56),
       .skyTop = c3(0.62f, 0.65f, 0.7f), .skyHorizon = c3(0.74f, 0.76f, 0.78f), .haze = c3(0.76f, 0.78f, 0.8f),
       .sunColor = c3(0.12f, 0.12f, 0.12f), .sunSize = 10, .sunElevation = 50, .sunAzimuth = 200,
       .light = c3(0.85f, 0.86f, 0.88f), .lightIntensity = 0.5f,
       .ambientSky = c3(0.6f, 0.62f, 0.66f), .ambientGround = c3(0.42f, 0.42f, 0.44f), .fogStart = 200, .fogEnd = 1900,
       .sea = c3(0.16f, 0.25f, 0.3f), .seaDeep = c3(0.08f, 0.14f, 0.2f), .seaAtHorizon = 0.55f,
       .cloud = c3(0.88f, 0.89f, 0.92f, 0.9f), .cloudShade = c3(0.52f, 0.54f, 0.58f), .cloudCover = 2.6f},
      {.name = "look_storm",
       .ground = rgb(74, 100, 66), .rock = rgb(92, 92, 94), .foliage = rgb(44, 74, 48),
       .skyTop = c3(0.2f, 0.23f, 0.28f), .skyHorizon = c3(0.38f, 0.42f, 0.46f), .haze = c3(0.44f, 0.47f, 0.5f),
       .sunColor = c3(0.08f, 0.08f, 0.08f), .sunSize = 12, .sunElevation = 40, .sunAzimuth = 160,
       .light = c3(0.72f, 0.76f, 0.82f), .lightIntensity = 0.5f,
       .ambientSky = c3(0.44f, 0.47f, 0.54f), .ambientGround = c3(0.3f, 0.31f, 0.33f), .fogStart = 150, .fogEnd = 1600,
       .sea = c3(0.12f, 0.2f, 0.22f), .seaDeep = c3(0.05f, 0.1f, 0.12f), .seaAtHorizon = 0.6f,
       .cloud = c3(0.56f, 0.59f, 0.63f, 0.95f), .cloudShade = c3(0.26f, 0.28f, 0.31f), .cloudCover = 3},
      {.name = "look_night",
       .ground = rgb(92, 112, 98), .rock = rgb(98, 102, 114), .foliage = rgb(52, 82, 62),
       .skyTop = c3(0.02f, 0.04f, 0.1f), .skyHorizon = c3(0.1f, 0.14f, 0.26f), .haze = c3(0.15f, 0.19f, 0.31f),
       .sunColor = c3(0.85f, 0.9f, 1), .sunSize = 2.5f, .sunElevation = 35, .sunAzimuth = 200, .stars = 1,
       .light = c3(0.55f, 0.65f, 0.9f), .lightIntensity = 0.7f,
       .ambientSky = c3(0.3f, 0.34f, 0.48f), .ambientGround = c3(0.2f, 0.22f, 0.3f), .fogStart = 250, .fogEnd = 2200,
       .sea = c3(0.05f, 0.1f, 0.2f), .seaDeep = c3(0.02f, 0.05f, 0.12f), .seaAtHorizon = 0.8f,
       .cloud = c3(0.36f, 0.41f, 0.54f, 0.7f), .cloudShade = c3(0.12f, 0.14f, 0.22f), .cloudCover = 0.6f},
      {.name = "look_desert",
       .ground = rgb(214, 178, 112), .rock = rgb(176, 120, 82), .foliage = rgb(112, 122, 62),
       .skyTop = c3(0.3f, 0.5f, 0.78f), .skyHorizon = c3(0.8f, 0.78f, 0.7f), .haze = c3(0.87f, 0.81f, 0.67f),
       .sunColor = c3(1, 0.95f, 0.8f), .sunSize = 3, .sunElevation = 70, .sunAzimuth = 190,
       .light = c3(1, 0.95f, 0.85f), .lightIntensity = 1.05f,
       .ambientSky = c3(0.45f, 0.46f, 0.5f), .ambientGround = c3(0.42f, 0.38f, 0.32f), .fogStart = 300, .fogEnd = 2400,
       .sea = c3(0.1f, 0.45f, 0.55f), .seaDeep = c3(0.04f, 0.24f, 0.36f),
       .cloud = c3(1, 0.98f, 0.95f, 0.6f), .cloudShade = c3(0.8f, 0.76f, 0.72f), .cloudCover = 0.25f},
      {.name = "look_autumn",
       .ground = rgb(170, 130, 60), .rock = rgb(120, 92, 70), .foliage = rgb(190, 92, 40),
       .skyTop = c3(0.28f, 0.44f, 0.72f), .skyHorizon = c3(0.78f, 0.78f, 0.76f), .haze = c3(0.85f, 0.81f, 0.73f),
       .sunColor = c3(1, 0.86f, 0.6f), .sunSize = 3.2f, .sunElevation = 28, .sunAzimuth = 140,
       .light = c3(1, 0.84f, 0.62f), .lightIntensity = 0.95f,
       .ambientSky = c3(0.42f, 0.44f, 0.52f), .ambientGround = c3(0.36f, 0.32f, 0.3f), .fogStart = 350, .fogEnd = 2600,
       .sea = c3(0.12f, 0.32f, 0.46f), .seaDeep = c3(0.05f, 0.16f, 0.3f),
       .cloud = c3(1, 0.95f, 0.88f, 0.85f), .cloudShade = c3(0.66f, 0.64f, 0.7f), .cloudCover = 0.9f},
      {.name = "look_winter",
       .ground = rgb(226, 232, 238), .rock = rgb(132, 140, 152), .foliage = rgb(40, 72, 62),
       .skyTop = c3(0.36f, 0.52f, 0.74f), .skyHorizon = c3(0.78f, 0.84f, 0.9f), .haze = c3(0.84f, 0.88f, 0.92f),
       .sunColor = c3(1, 0.96f, 0.9f), .sunSize = 3, .sunElevation = 14, .sunAzimuth = 150,
       .light = c3(1, 0.94f, 0.86f), .lightIntensity = 0.85f,
       .ambientSky = c3(0.5f, 0.55f, 0.65f), .ambientGround = c3(0.45f, 0.46f, 0.5f), .fogStart = 300, .fogEnd = 2400,
       .sea = c3(0.14f, 0.26f, 0.36f), .seaDeep = c3(0.06f, 0.14f, 0.22f), .seaAtHorizon = 0.5f,
       .cloud = c3(0.96f, 0.97f, 1, 0.8f), .cloudShade = c3(0.66f, 0.7f, 0.78f), .cloudCover = 1},
      {.name = "look_tropic",
       .ground = rgb(48, 104, 52), .rock = rgb(92, 104, 72), .foliage = rgb(34, 96, 44),
       .skyTop = c3(0.12f, 0.4f, 0.82f), .skyHorizon = c3(0.6f, 0.8f, 0.95f), .haze = c3(0.7f, 0.86f, 0.96f),
       .sunColor = c3(1, 0.96f, 0.85f), .sunSize = 3, .sunElevation = 65, .sunAzimuth = 220,
       .light = c3(1, 0.97f, 0.9f), .lightIntensity = 0.95f,
       .ambientSky = c3(0.4f, 0.48f, 0.58f), .ambientGround = c3(0.34f, 0.36f, 0.36f), .fogStart = 400, .fogEnd = 2700,
       .sea = c3(0.05f, 0.5f, 0.6f), .seaDeep = c3(0.02f, 0.26f, 0.42f),
       .cloud = c3(1, 1, 1, 0.9f), .cloudShade = c3(0.7f, 0.76f, 0.86f), .cloudCover = 1.3f},
      {.name = "look_volcanic",
       .ground = rgb(96, 86, 80), .rock = rgb(58, 52, 52), .foliage = rgb(62, 72, 50),
       .skyTop = c3(0.3f, 0.26f, 0.28f), .skyHorizon = c3(0.7f, 0.5f, 0.36f), .haze = c3(0.66f, 0.5f, 0.4f),
       .sunColor = c3(1, 0.5f, 0.25f), .sunSize = 5, .sunElevation = 18, .sunAzimuth = 60,
       .light = c3(1, 0.64f, 0.44f), .lightIntensity = 1.0f,
       .ambientSky = c3(0.5f, 0.43f, 0.42f), .ambientGround = c3(0.38f, 0.31f, 0.28f), .fogStart = 200, .fogEnd = 1900,
       .sea = c3(0.12f, 0.16f, 0.2f), .seaDeep = c3(0.05f, 0.07f, 0.1f), .seaAtHorizon = 0.55f,
       .cloud = c3(0.56f, 0.5f, 0.5f, 0.85f), .cloudShade = c3(0.28f, 0.24f, 0.24f), .cloudCover = 1.2f},
  };
  // Handed out by reference to the one shared table. Bind it to a const reference: a pointer taken
  // into a copy of the vector would dangle once that copy is gone, while a pointer into this one
  // lasts until static objects are destroyed at exit.
  return looks;
}

// A plain linear scan, enough for a table of a dozen entries. The match is exact and
// case-sensitive and takes in the prefix: "look_dusk" finds an entry, "dusk" does not. The caller
// does not own the result and must not delete it.
const Look* findLook(std::string_view name) {
  // The loop variable has to be a reference, because its address is what gets returned; with a
  // copy, the pointer would refer to a local that dies with the loop. Comparing a string_view with
  // the entry's C string compares characters, so the caller's text need not end in a null.
  for (const Look& l : builtinLooks())
    if (name == l.name) return &l;
  // An unknown name is an ordinary outcome: findMaterial takes the null as its cue to try the name
  // as a hex colour.
  return nullptr;
}

}  // namespace wf
