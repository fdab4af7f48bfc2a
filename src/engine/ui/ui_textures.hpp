#pragma once
// The UI's built-in textures, white shapes to be tinted by their images' colours and
// painted only when the window first draws them:
//
//   ui_rounded   a rounded rectangle (64x64, corner radius 16): 9-slice it with
//                "border": [20, 20, 20, 20] for panels and buttons
//   ui_outline   the same rectangle's 3-pixel outline, for frames over it
//   ui_ring      a ring (128x128, 16 pixels wide), for radial progress circles
//   ui_disc      a filled circle (64x64), for slider handles and dots
namespace wf {

class AssetLibrary;

/// Adds the UI textures the library does not have yet.
void addUiTextures(AssetLibrary& assets);

}  // namespace wf
