#pragma once
// The UI's built-in textures, white shapes to be tinted by their images' colours and
// painted only when the window first draws them:
//
//   ui_rounded   a rounded rectangle (64x64, corner radius 16): 9-slice it with
//                "border": [20, 20, 20, 20] for panels and buttons
//   ui_outline   the same rectangle's 3-pixel outline, for frames over it
//   ui_ring      a ring (128x128, 16 pixels wide), for radial progress circles
//   ui_disc      a filled circle (64x64), for slider handles and dots
// and icons (64x64 unless said):
//   ui_chevron_left, ui_chevron_right   browsing arrows
//   ui_star, ui_gear, ui_tiles, ui_lock  rating, settings, more games, privacy
//   ui_coin      a coin with a grooved rim
//   ui_jet       a jet seen from above, nose up (128x128), the game's emblem
namespace wf {

class AssetLibrary;

/// Adds the UI textures the library does not have yet.
void addUiTextures(AssetLibrary& assets);

}  // namespace wf
