#pragma once
// How a surface is coloured: a base colour (multiplied into the mesh's tintable vertex
// colours), an emissive colour added after lighting (tracers, flashes, lights), and
// flat or smooth shading. Materials are named assets. Besides the built-in palette
// (material.cpp), any name of the form "#rrggbb" is a lit material of that colour and
// "glow:#rrggbb" an emissive one, made on first use. A "look_*" material is a scenery
// look (look.hpp): its colours are the ground's, and it carries the sky, sun, fog, sea
// and clouds that go with it.
#include <string>
#include <string_view>
#include <vector>

#include "core/color.hpp"
#include "engine/data/asset_library.hpp"

namespace wf {

struct Look;

struct Material {
  static constexpr const char* kAssetKind = "material";

  Color color = Color::white();
  Color emissive = Color::black();
  bool flatShading = true;
  /// Colour of steep and high ground when the material colours a terrain (rock).
  Color secondaryColor{0.45f, 0.42f, 0.38f, 1};
  /// Skylight round the silhouette (0..1): jets keep their shape against the sky and the
  /// ground; flat scenery would wash out at grazing angles, so it has none.
  float rim = 0;
  /// The scenery look this material brings, when it is one (a built-in "look_*").
  const Look* look = nullptr;
};

/// A material by name: one added to the library, a built-in one, or a "#rrggbb" /
/// "glow:#rrggbb" colour, made and added now. nullptr when the name means none of them.
Material* findMaterial(AssetLibrary& assets, std::string_view name);
/// The names of the built-in palette (the looks' names besides).
const std::vector<std::string>& builtinMaterialNames();

/// Material fields read names through findMaterial.
template <>
struct AssetFinder<Material> {
  static constexpr const char* hint = " (a built-in name, \"#rrggbb\" or \"glow:#rrggbb\")";
  static Material* find(AssetLibrary& assets, std::string_view name) { return findMaterial(assets, name); }
};

}  // namespace wf
