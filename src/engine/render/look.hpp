#pragma once
// A scenery look: how the whole world reads for a level (time of day, weather, season).
// A look rides on a material: giving a terrain the material "look_dusk" colours its
// ground, and the scene's SceneryLook takes the sky, sun, fog, sea and clouds from it
// (scenery_look.hpp). The looks are built in, named "look_*"; docs/looks.md lists
// them and what each is for.
#include <string>
#include <string_view>
#include <vector>

#include "core/color.hpp"

namespace wf {

struct Look {
  const char* name = "";
  // The ground: low land, rock and high ground, and what grows on it.
  Color ground, rock, foliage;
  // The sky from the zenith to the horizon, the haze over the horizon (also the fog's
  // colour), and the sun (or the moon) seen in it.
  Color skyTop, skyHorizon, haze, sunColor;
  float sunSize = 3;        // degrees across
  float sunElevation = 45;  // degrees above the horizon
  float sunAzimuth = 180;   // degrees from +z toward +x, where the sun stands
  float stars = 0;          // 0..1, the night sky
  // The light the sun gives, and the light from the sky (above) and the ground (below).
  Color light;
  float lightIntensity = 1;
  Color ambientSky, ambientGround;
  float fogStart = 300, fogEnd = 2600;
  // The sea, and how much of its own colour it keeps at the horizon.
  Color sea, seaDeep;
  float seaAtHorizon = 0.4f;
  // Clouds: sunlit tops (alpha is their opacity), undersides, and how many (1 = as the
  // layers are authored).
  Color cloud, cloudShade;
  float cloudCover = 1;
};

/// The built-in look of that name, or nullptr.
const Look* findLook(std::string_view name);
/// Every built-in look, in the order docs/looks.md gives them.
const std::vector<Look>& builtinLooks();

}  // namespace wf
