#pragma once
// How a surface is coloured: a base colour (multiplied into the mesh's tintable vertex
// colours), an emissive colour added after lighting (tracers, flashes, lights), and
// flat or smooth shading. Materials are named assets. Besides the built-in palette
// (material.cpp), any name of the form "#rrggbb" is a lit material of that colour and
// "glow:#rrggbb" an emissive one, made on first use.
#include <string>
#include <string_view>
#include <vector>

#include "core/color.hpp"
#include "engine/data/asset_library.hpp"

namespace wf {

struct Material {
  static constexpr const char* kAssetKind = "material";

  Color color = Color::white();
  Color emissive = Color::black();
  bool flatShading = true;
  /// Colour of steep and high ground when the material colours a terrain (rock).
  Color secondaryColor{0.45f, 0.42f, 0.38f, 1};
};

/// A material by name: one added to the library, a built-in one, or a "#rrggbb" /
/// "glow:#rrggbb" colour, made and added now. nullptr when the name means none of them.
Material* findMaterial(AssetLibrary& assets, std::string_view name);
/// The names of the built-in palette.
const std::vector<std::string>& builtinMaterialNames();

/// Material fields read names through findMaterial.
template <>
struct AssetFinder<Material> {
  static constexpr const char* hint = " (a built-in name, \"#rrggbb\" or \"glow:#rrggbb\")";
  static Material* find(AssetLibrary& assets, std::string_view name) { return findMaterial(assets, name); }
};

}  // namespace wf
