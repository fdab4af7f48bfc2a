#pragma once
// The built-in textures, drawn in code when the engine starts: HUD crosshairs, lock
// marks, enemy markers, radar, weapon icons and the on-screen stick. Each is white or
// coloured on a clear background, so the GUI colour tints it further.
//
//   crosshair, crosshair_seeker   the gun sight and the seeker's wide circle (green)
//   target_mark, locked_mark      corner brackets round a target (yellow), the lock (red)
//   marker, marker_arrow          the mark over an enemy and the arrow at the screen's
//                                 edge toward one off screen (red; the arrow points right)
//   radar_disc, radar_blip        the radar's face and a dot on it
//   icon_gun, icon_missile, icon_rocket   weapon icons (64x32)
//   joystick_base, joystick_knob  the on-screen stick
//   white                         a plain white square
#include <string>
#include <vector>

namespace wf {

class AssetLibrary;
struct Texture;

const std::vector<std::string>& builtinTextureNames();
/// Draws a built-in texture; false when the name is not one.
bool makeBuiltinTexture(const std::string& name, Texture& out);
/// Adds every built-in texture the library does not have yet.
void addBuiltinTextures(AssetLibrary& assets);

}  // namespace wf
