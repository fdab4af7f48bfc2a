/*
 * Lays a string out into glyph boxes and draws them as textured quads. draw() runs relayout() only
 * when an input of the kept layout differs, and otherwise reuses the glyphs. Boxes are stored
 * relative to the element's corner and origin_ is added when drawing, so an element that merely
 * moves keeps its layout. The pixel size and ink extent reported to others come from that same
 * kept layout.
 */
#include "engine/ui/text.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/data/type_builder.hpp"
#include "engine/gui/font.hpp"
#include "engine/gui/gui_trace.hpp"

namespace wf {

void Text::describe(TypeBuilder& t) {
  t.name("Text");
  Graphic::describe(t);
  t.field("text", &Text::text_);
  // Counts bytes, so a character encoded in several bytes counts more than once.
  t.cost<Text>(Cost::Glyphs, [](const Text& c) { return uint64_t{c.text_.size()}; });
  t.field("fontSize", &Text::fontSize_);
  t.field("bold", &Text::bold_);
  t.field("alignment", &Text::alignment_);
  t.field("wrap", &Text::wrap_);
  t.field("shrinkToFit", &Text::shrinkToFit_);
  t.field("minFontSize", &Text::minFontSize_);
  t.field("lineSpacing", &Text::lineSpacing_);
  t.operation("setText", &Text::setText);
}

namespace {
int column(TextAnchor a) { return static_cast<int>(a) % 3; }  // 0 left, 1 centre, 2 right
int row(TextAnchor a) { return static_cast<int>(a) / 3; }     // 0 upper, 1 middle, 2 lower
constexpr float kInf = std::numeric_limits<float>::infinity();
}  // namespace

void Text::draw(UiDrawContext& ctx) {
  Color c = drawColor();
  origin_ = {ctx.rect.x, ctx.rect.y};
  // Canvas units become whole screen pixels: size 24 at scale 1.5 gives 36. At least 1 is kept, so
  // a tiny scale cannot ask for a face of size 0.
  const int pixels = std::max(1, static_cast<int>(std::lround(static_cast<float>(fontSize_) * ctx.scale)));
  const int minPixels = std::max(1, static_cast<int>(std::lround(static_cast<float>(minFontSize_) * ctx.scale)));
  const Layout& l = laid_;
  if (l.text != text_ || l.pixels != pixels || l.minPixels != minPixels || l.width != ctx.rect.width ||
      l.height != ctx.rect.height || l.alignment != alignment_ || l.wrap != wrap_ || l.shrink != shrinkToFit_ ||
      l.bold != bold_ || l.lineSpacing != lineSpacing_)
    relayout(ctx.fonts, pixels, minPixels, ctx.rect.width, ctx.rect.height);
  // Checked after the layout, so pixelSize() and inkRect() stay current for fully transparent text
  // too.
  if (c.a <= 0.0f || !l.face) return;
  for (const Glyph& g : l.glyphs)
    addRectQuad(ctx.out, &l.face->atlas(), {g.box.x + origin_.x, g.box.y + origin_.y, g.box.width, g.box.height}, g.uv,
                c);
}

// Records all the inputs before anything can return early, so empty text or a missing font also
// counts as laid out and is not tried again every frame. In those cases face stays null, and
// draw() stops there.
void Text::relayout(UiFonts& fonts, int pixels, int minPixels, float width, float height) {
  Layout& l = laid_;
  l.text = text_;
  l.pixels = pixels;
  l.minPixels = minPixels;
  l.width = width;
  l.height = height;
  l.alignment = alignment_;
  l.wrap = wrap_;
  l.shrink = shrinkToFit_;
  l.bold = bold_;
  l.lineSpacing = lineSpacing_;
  l.glyphs.clear();
  l.ink = {};
  l.face = nullptr;
  l.usedPixels = 0;
  Font* font = fonts.font(bold_);
  if (!font || text_.empty()) return;

  int used = pixels;
  if (shrinkToFit_) {
    // Glyph advances grow in proportion to the size, so one face measures them all.
    const FontFace& big = font->face(pixels);
    for (; used > minPixels; --used) {
      float k = static_cast<float>(used) / static_cast<float>(pixels);
      wrapLines(text_, big, wrap_ ? width : kInf, lines_, k);
      float widest = 0;
      for (auto line : lines_) widest = std::max(widest, big.lineWidth(line) * k);
      float tall = static_cast<float>(lines_.size()) * big.lineHeight() * k * lineSpacing_;
      if (widest <= width + 0.5f && tall <= height + 0.5f) break;
    }
  }
  const FontFace& face = font->face(used);
  l.face = &face;
  l.usedPixels = face.pixelSize();
  // Wraps again with the face really drawn, as lines_ may still hold the breaks of the last scaled
  // trial.
  wrapLines(text_, face, wrap_ ? width : kInf, lines_);
  const float lineStep = face.lineHeight() * lineSpacing_;
  // Spacing applies between lines only: three lines of height 20 at spacing 1.5 take 2 * 30 + 20 =
  // 80.
  const float block = static_cast<float>(lines_.size() - 1) * lineStep + face.lineHeight();
  float y = 0;
  if (row(alignment_) == 1) y = (height - block) * 0.5f;
  if (row(alignment_) == 2) y = height - block;
  // Rounds to a whole pixel, as is done below for the pen, the baseline and the line step. A block
  // taller than the element gives a negative y here when centred or bottom-aligned, and so starts
  // above the top edge.
  y = std::floor(y + 0.5f);
  float x0 = kInf, y0 = kInf, x1 = -kInf, y1 = -kInf;
  for (std::string_view line : lines_) {
    float w = face.lineWidth(line);
    float x = 0;
    if (column(alignment_) == 1) x = (width - w) * 0.5f;
    if (column(alignment_) == 2) x = width - w;
    float pen = std::floor(x + 0.5f);
    float baseline = std::floor(y + face.ascent() + 0.5f);
    PlacedGlyph g;
    // nextCodepoint moves i forward, so the loop has no step of its own; a character that place()
    // gives no box for adds no quad.
    for (size_t i = 0; i < line.size();) {
      if (!face.place(nextCodepoint(line, i), pen, baseline, g)) continue;
      // Atlas rows run bottom to top, so stb's t (down from the top) becomes v = 1 - t.
      l.glyphs.push_back({{g.x0, g.y0, g.x1 - g.x0, g.y1 - g.y0}, {g.s0, 1.0f - g.t1, g.s1 - g.s0, g.t1 - g.t0}});
      x0 = std::min(x0, g.x0), y0 = std::min(y0, g.y0), x1 = std::max(x1, g.x1), y1 = std::max(y1, g.y1);
    }
    y += std::floor(lineStep + 0.5f);
  }
  // Without a glyph the bounds are still infinite, so ink keeps the empty rectangle set above.
  if (!l.glyphs.empty()) l.ink = {x0, y0, x1 - x0, y1 - y0};
}

Rect Text::inkRect() const {
  if (laid_.glyphs.empty()) return {};
  return {laid_.ink.x + origin_.x, laid_.ink.y + origin_.y, laid_.ink.width, laid_.ink.height};
}

void Text::trace(nlohmann::json& entry) const {
  nlohmann::json j;
  j["text"] = text_;
  j["fontSize"] = fontSize_;
  if (laid_.usedPixels > 0) j["pixelSize"] = laid_.usedPixels;
  j["color"] = traceColor(drawColor());
  entry["text"] = std::move(j);
}

}  // namespace wf
