#pragma once
// A string drawn in DejaVu Sans (or its bold face) inside its element: a font size in
// canvas units, an alignment in the rectangle, a colour, wrapping between words, and
// shrink-to-fit (the size steps down until the text fits, not below minFontSize).
// Glyphs are rasterised at the size they take on screen, so text stays sharp whatever
// the canvas scale. The layout is kept until the text, its size or its rectangle change.
#include <string>
#include <vector>

#include "engine/data/enum_names.hpp"
#include "engine/gui/skin.hpp"
#include "engine/ui/graphic.hpp"

namespace wf {

class FontFace;

template <>
struct EnumNames<TextAnchor> {
  static constexpr const char* names[] = {"UpperLeft",   "UpperCenter", "UpperRight",  "MiddleLeft", "MiddleCenter",
                                          "MiddleRight", "LowerLeft",   "LowerCenter", "LowerRight"};
};

class Text : public Graphic {
 public:
  Text() { raycastTarget_ = false; }  // labels let pointers through to what they label

  static void describe(TypeBuilder& t);

  const std::string& text() const { return text_; }
  void setText(std::string_view s) {
    if (text_ != s) text_ = s;
  }
  int fontSize() const { return fontSize_; }
  void setFontSize(int s) { fontSize_ = s; }
  TextAnchor alignment() const { return alignment_; }
  void setAlignment(TextAnchor a) { alignment_ = a; }
  /// The size in screen pixels the text was last drawn at (after shrinking); 0 before.
  int pixelSize() const { return laid_.usedPixels; }
  /// The glyphs' extent on screen as last drawn, GUI pixels (empty for no text).
  Rect inkRect() const;

  void draw(UiDrawContext& ctx) override;
  void trace(nlohmann::json& entry) const override;

 private:
  struct Glyph {
    Rect box;  // relative to the element's top-left corner, pixels
    Rect uv;
  };
  // What the kept layout was made for, and what it is.
  struct Layout {
    std::string text;
    int pixels = -1, minPixels = 0;
    float width = -1, height = -1, lineSpacing = 1;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = false, shrink = false, bold = false;
    const FontFace* face = nullptr;
    int usedPixels = 0;
    Rect ink;  // relative to the element's top-left corner
    std::vector<Glyph> glyphs;
  };
  void relayout(UiFonts& fonts, int pixels, int minPixels, float width, float height);

  std::string text_;
  int fontSize_ = 24;
  bool bold_ = false;
  TextAnchor alignment_ = TextAnchor::MiddleCenter;
  bool wrap_ = true;
  bool shrinkToFit_ = false;
  int minFontSize_ = 10;
  float lineSpacing_ = 1.0f;
  Layout laid_;
  Vec2 origin_;                          // where the element's corner was last drawn
  std::vector<std::string_view> lines_;  // scratch
};

}  // namespace wf
