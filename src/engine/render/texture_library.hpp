#pragma once
// The built-in textures, drawn in code the first time they are drawn: HUD crosshairs, lock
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
// and, white so that the GUI colour gives them theirs:
//   boresight, crosshair_cockpit  the jet's nose in the chase view, the cockpit's gun sight
//   horizon, pitch_ladder         the cockpit's bank-turned horizon bars and the ladder
//                                 step (256x80, repeats: drawn with v running past 1)
//   target_box                    a hollow square over a target, for displays in one colour
//   radar_face, radar_player      a lighter radar face that blips show through, the
//                                 player's icon (points up)
//   radar_contact                 a large red blip (40x40) for radars that shrink their blips
//   waypoint, edge_arrow          a checkpoint's mark, the arrow at the screen's edge
//                                 toward something off screen (points right)
//   shape_triangle, shape_square, shape_diamond, shape_circle
//                                 hollow 24-pixel shapes telling enemy kinds apart
//   hit_confirm, kill_confirm     the ticks round the sight when a round hits, and ringed
//                                 when it kills
//   vignette                      red toward the edges, clear in the middle (stretched
//                                 over the screen when the player is hit)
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
