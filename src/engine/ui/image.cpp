/*
 * Turns an image into textured quads and triangles in the draw list. draw() settles the colour and
 * the rectangle, then the fill method picks the path: whole or nine-sliced, a strip cut from one
 * side, or a radial fan. Rectangles have y running down the screen while texture v runs up from
 * the bottom, so each path converts between the two.
 */
#include "engine/ui/image.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <nlohmann/json.hpp>

#include "core/mathf.hpp"
#include "engine/data/asset_library.hpp"
#include "engine/data/type_builder.hpp"
#include "engine/engine.hpp"
#include "engine/gui/gui_trace.hpp"
#include "engine/render/texture.hpp"
#include "engine/scene/world.hpp"

namespace wf {

void Graphic::describe(TypeBuilder& t) {
  t.field("color", &Graphic::color_);
  t.field("raycastTarget", &Graphic::raycastTarget_);
}

void Image::describe(TypeBuilder& t) {
  t.name("Image");
  Graphic::describe(t);
  t.field("texture", &Image::texture_);
  t.field("fillMethod", &Image::fillMethod_);
  t.field("fillAmount", &Image::fillAmount_);
  t.field("fillOrigin", &Image::fillOrigin_);
  t.field("fillClockwise", &Image::fillClockwise_);
  t.field("border", &Image::border_);
  t.field("preserveAspect", &Image::preserveAspect_);
  t.operation("setFillAmount", &Image::setFillAmount);
}

namespace {

// Indexes by the enum's value, so the names must stay in the order of the enumerators.
const char* fillMethodName(FillMethod m) { return EnumNames<FillMethod>::names[static_cast<size_t>(m)]; }

// The point of `r` that a texture coordinate maps to, and back (v from the bottom).
Vec2 uvAt(const Rect& r, Vec2 p) { return {(p.x - r.x) / r.width, 1.0f - (p.y - r.y) / r.height}; }

}  // namespace

// fillAmount is described as a plain field, so a value set that way has not been through
// setFillAmount; limit it before the first draw.
void Image::onCreate() { fillAmount_ = clamp01(fillAmount_); }

// NaN is caught first and reads as an empty fill.
void Image::setFillAmount(float f) { fillAmount_ = std::isnan(f) ? 0.0f : clamp01(f); }

void Image::draw(UiDrawContext& ctx) {
  Color c = drawColor();
  Rect r = ctx.rect;
  if (c.a <= 0.0f || r.width <= 0 || r.height <= 0) return;
  if (preserveAspect_ && texture_ && texture_->width > 0 && texture_->height > 0) {
    // The largest rectangle of the texture's shape that fits, centred.
    float aspect = static_cast<float>(texture_->width) / static_cast<float>(texture_->height);
    // Width is limited by the height available: a square texture in a 200x100 rectangle gets w =
    // min(200, 100) = 100 and h = 100, then moves 50 to the right to sit in the middle.
    float w = std::min(r.width, r.height * aspect), h = w / aspect;
    r = {std::round(r.x + (r.width - w) * 0.5f), std::round(r.y + (r.height - h) * 0.5f), std::round(w), std::round(h)};
  }
  const float f = fillAmount_;
  switch (fillMethod_) {
    case FillMethod::None:
      if (texture_ && border_.any() && texture_->width > 0 && texture_->height > 0)
        addSlicedQuads(ctx.out, *texture_, r, border_, ctx.scale, c);
      else
        addRectQuad(ctx.out, texture_, r, {0, 0, 1, 1}, c);
      return;
    case FillMethod::Horizontal:
      if (f <= 0) return;
      // The texture is cut along with the rectangle, so the picture is uncovered rather than
      // squeezed: at 0.25 of a 200 wide image the last 50 pixels show u from 0.75 to 1.
      if (fillOrigin_ == FillOrigin::Right)
        addRectQuad(ctx.out, texture_, {r.xMax() - r.width * f, r.y, r.width * f, r.height}, {1 - f, 0, f, 1}, c);
      else
        addRectQuad(ctx.out, texture_, {r.x, r.y, r.width * f, r.height}, {0, 0, f, 1}, c);
      return;
    case FillMethod::Vertical:
      if (f <= 0) return;
      // v counts from the bottom, so a fill from the top starts at v = 1 - f.
      if (fillOrigin_ == FillOrigin::Top)
        addRectQuad(ctx.out, texture_, {r.x, r.y, r.width, r.height * f}, {0, 1 - f, 1, f}, c);
      else
        addRectQuad(ctx.out, texture_, {r.x, r.yMax() - r.height * f, r.width, r.height * f}, {0, 0, 1, f}, c);
      return;
    case FillMethod::Radial360:
      if (f > 0) drawRadial(ctx, r, c);
      return;
  }
}

void addSlicedQuads(GuiDrawList& out, const Texture& texture, Rect r, const Insets& border, float scale, Color c) {
  const float tw = static_cast<float>(texture.width), th = static_cast<float>(texture.height);
  float k = scale;
  // Borders too wide for the rectangle shrink to meet: 20 + 20 at scale 2 needs 80, so a width of
  // 60 lowers k to 1.5. The height check starts from that k, and both axes share the result, which
  // keeps the corners in proportion.
  if (float across = border.left + border.right; across * k > r.width) k = r.width / across;
  if (float down = border.top + border.bottom; down * k > r.height) k = r.height / down;
  // Neighbouring cells share these edges, so rounding them leaves no gap or overlap between cells.
  const float xs[4] = {r.x, std::round(r.x + border.left * k), std::round(r.xMax() - border.right * k), r.xMax()};
  const float ys[4] = {r.y, std::round(r.y + border.top * k), std::round(r.yMax() - border.bottom * k), r.yMax()};
  const float us[4] = {0, border.left / tw, 1 - border.right / tw, 1};
  const float vs[4] = {1, 1 - border.top / th, border.bottom / th, 0};  // top to bottom
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 3; ++col) {
      Rect cell{xs[col], ys[row], xs[col + 1] - xs[col], ys[row + 1] - ys[row]};
      // A zero border, or a middle squeezed to nothing, leaves cells with no area.
      if (cell.width <= 0 || cell.height <= 0) continue;
      addRectQuad(out, &texture, cell, {us[col], vs[row + 1], us[col + 1] - us[col], vs[row] - vs[row + 1]}, c);
    }
}

void Image::drawRadial(UiDrawContext& ctx, Rect r, Color c) const {
  // Angles are degrees clockwise from straight up. Between an edge's middle and a
  // corner the rim is one straight line, so the fill is one triangle from the centre
  // per eighth of the rim it covers (cut short in the last one).
  const Vec2 centre = r.center();
  const float hw = r.width * 0.5f, hh = r.height * 0.5f;
  // The angle from straight up to the top right corner: 45 for a square, about 63.4 when the width
  // is twice the height.
  const float corner = std::atan2(hw, hh) * kRadToDeg;
  const std::array<float, 9> rim = {0, corner, 90, 180 - corner, 180, 180 + corner, 270, 360 - corner, 360};
  float start = 0;
  switch (fillOrigin_) {
    case FillOrigin::Right:
      start = 90;
      break;
    case FillOrigin::Bottom:
      start = 180;
      break;
    case FillOrigin::Left:
      start = 270;
      break;
    default:
      break;
  }
  const float dir = fillClockwise_ ? 1.0f : -1.0f;
  auto point = [&](float angle) {
    float rad = angle * kDegToRad, dx = std::sin(rad), dy = -std::cos(rad);
    // A ray from the centre leaves through whichever edge it meets first, so take the smaller
    // distance. A ray nearly parallel to a pair of edges gets a huge distance to them, which
    // avoids dividing by zero.
    float k = std::min(std::fabs(dx) > 1e-6f ? hw / std::fabs(dx) : 1e30f,
                       std::fabs(dy) > 1e-6f ? hh / std::fabs(dy) : 1e30f);
    return Vec2{centre.x + dx * k, centre.y + dy * k};
  };
  // The rim's corners as steps of the fill: 0 at the start, 360 all the way round.
  std::array<float, 10> steps{};
  size_t n = 0;
  // The last rim entry is left out because 360 is the same direction as 0; the closing 360 is
  // added after the sort. Starting at the right and going clockwise, the rim angle 90 becomes step
  // 0 and 180 becomes step 90.
  for (size_t i = 0; i + 1 < rim.size(); ++i) steps[n++] = wrapDegrees360(dir * (rim[i] - start));
  std::sort(steps.begin(), steps.begin() + static_cast<long>(n));
  steps[n++] = 360;
  // On a square filled 0.3 from the top, end is 108, giving triangles over 0 to 45, 45 to 90 and
  // 90 to 108.
  const float end = 360.0f * fillAmount_;
  float from = 0;
  for (size_t i = 0; i < n && from < end; ++i) {
    float to = std::min(steps[i], end);
    if (to > from) {
      Vec2 p[3] = {centre, point(start + dir * from), point(start + dir * to)};
      Vec2 uv[3] = {uvAt(r, p[0]), uvAt(r, p[1]), uvAt(r, p[2])};
      addTriangle(ctx.out, texture_, p, uv, c);
    }
    from = std::max(from, steps[i]);
  }
}

void Image::trace(nlohmann::json& entry) const {
  nlohmann::json j;
  World* w = object().world();
  // An image outside a world with an engine has no library to name its texture, so a fixed word
  // stands in.
  const AssetLibrary* lib = w && w->hasEngine() ? &w->engine().assets() : nullptr;
  if (texture_)
    j["texture"] = lib ? lib->nameOf<Texture>(texture_) : std::string("texture");
  else
    j["texture"] = nullptr;
  j["color"] = traceColor(drawColor());
  if (fillMethod_ != FillMethod::None) {
    j["fillMethod"] = fillMethodName(fillMethod_);
    j["fill"] = traceNumber(fillAmount_);
  }
  entry["image"] = std::move(j);
}

}  // namespace wf
