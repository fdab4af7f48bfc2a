#pragma once
// The look of labels and buttons: font size, alignment, text colour and backgrounds per
// state. A GuiSkin is an asset ("skin"): components name one in their fields, and the
// engine provides "default" (the shared skin every pass starts with) and "debug".
#include <memory>

#include "core/color.hpp"

namespace wf {

struct Texture;
class AssetLibrary;

enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};

/// Short names for reports: "upperLeft", "middleCenter" ...
const char* textAnchorName(TextAnchor a);

struct GuiOffset {
  float left = 0, right = 0, top = 0, bottom = 0;
};

/// What one state of a control looks like. A background texture is tinted by
/// `background`; without one, `background` is a flat fill (alpha 0: none).
struct GuiStyleState {
  Color textColor = Color::white();
  Color background = Color::clear();
  const Texture* backgroundTexture = nullptr;
};

struct GuiStyle {
  GuiStyleState normal, hover, active;
  int fontSize = 16;  // pixels per em
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool wordWrap = false;
  GuiOffset padding;  // text inset from the rectangle
};

struct GuiSkin {
  static constexpr const char* kAssetKind = "skin";

  GuiStyle label;
  GuiStyle button;

  /// The engine's shared look: 16-pixel white labels, grey buttons with centred text.
  static GuiSkin standard();
  /// Larger, high-contrast buttons for debug overlays.
  static GuiSkin debug();
};

/// Adds the built-in skins ("default", "debug") to a library; returns "default".
GuiSkin* addBuiltinSkins(AssetLibrary& assets);

}  // namespace wf
