/*
 * Names the text anchors for reports and builds the two built-in skins. debug() starts from
 * standard() and overrides part of it, and addBuiltinSkins() puts both into an asset library
 * unless their names are taken.
 */
#include "engine/gui/skin.hpp"

#include "engine/data/asset_library.hpp"

namespace wf {

const char* textAnchorName(TextAnchor a) {
  switch (a) {
    case TextAnchor::UpperLeft:
      return "upperLeft";
    case TextAnchor::UpperCenter:
      return "upperCenter";
    case TextAnchor::UpperRight:
      return "upperRight";
    case TextAnchor::MiddleLeft:
      return "middleLeft";
    case TextAnchor::MiddleCenter:
      return "middleCenter";
    case TextAnchor::MiddleRight:
      return "middleRight";
    case TextAnchor::LowerLeft:
      return "lowerLeft";
    case TextAnchor::LowerCenter:
      return "lowerCenter";
    case TextAnchor::LowerRight:
      return "lowerRight";
  }
  return "upperLeft";
}

GuiSkin GuiSkin::standard() {
  GuiSkin s;
  s.label.fontSize = 16;
  s.label.alignment = TextAnchor::UpperLeft;
  s.label.wordWrap = true;
  s.button.fontSize = 16;
  s.button.alignment = TextAnchor::MiddleCenter;
  // Left, right, top, bottom: 6 pixels at the sides, 3 above and below.
  s.button.padding = {6, 6, 3, 3};
  s.button.normal.background = {0.18f, 0.20f, 0.24f, 0.85f};
  s.button.hover.background = {0.28f, 0.31f, 0.36f, 0.90f};
  s.button.active.background = {0.10f, 0.11f, 0.13f, 0.95f};
  s.button.active.textColor = {0.85f, 0.92f, 1.0f, 1.0f};
  return s;
}

// What is not set here comes from standard(), so a change there also reaches this skin: centred
// button text, padding, label wrapping and the active text colour.
GuiSkin GuiSkin::debug() {
  GuiSkin s = standard();
  s.label.fontSize = 18;
  s.button.fontSize = 18;
  s.button.normal.background = {0.05f, 0.05f, 0.05f, 0.80f};
  s.button.hover.background = {0.20f, 0.20f, 0.05f, 0.90f};
  s.button.active.background = {0.45f, 0.40f, 0.05f, 0.95f};
  s.button.normal.textColor = {1.0f, 0.92f, 0.3f, 1.0f};
  s.button.hover.textColor = {1.0f, 1.0f, 0.6f, 1.0f};
  return s;
}

GuiSkin* addBuiltinSkins(AssetLibrary& assets) {
  // A skin already stored under either name is kept, so a second call adds nothing and returns the
  // stored "default".
  GuiSkin* d = assets.find<GuiSkin>("default");
  if (!d) d = assets.add<GuiSkin>("default", std::make_unique<GuiSkin>(GuiSkin::standard()));
  if (!assets.find<GuiSkin>("debug")) assets.add<GuiSkin>("debug", std::make_unique<GuiSkin>(GuiSkin::debug()));
  return d;
}

}  // namespace wf
