/*
 * Immediate-mode GUI: callers issue labels, textures and buttons in every pass, and the calls
 * become quads in drawList_ plus, when tracing, items in trace_. beginFrame clears the last
 * frame's output and updates the pointers from the touches; beginPass then resets colour, matrix
 * and skin before the callers run. Buttons decide presses in the input pass and record them in
 * fired_, which the drawing pass reads to show them pressed. Text goes through the Font, with one
 * quad for each glyph that has ink.
 */
#include "engine/gui/gui.hpp"

#include <cmath>
#include <limits>

#include "engine/data/asset_library.hpp"
#include "engine/input/input.hpp"
#include "engine/platform/log.hpp"
#include "engine/render/texture.hpp"
#include "engine/render/texture_library.hpp"

namespace wf {

namespace {

// Multiplies channel by channel, so white leaves the other colour unchanged and two half alphas
// give 0.25.
Color tint(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

const GuiStyleState& stateStyle(const GuiStyle& s, GuiControlState st) {
  switch (st) {
    case GuiControlState::Hover:
      return s.hover;
    case GuiControlState::Active:
      return s.active;
    case GuiControlState::Normal:
      break;
  }
  return s.normal;
}

// Both helpers rely on TextAnchor being ordered row by row, three to a row: value 5 gives column 2
// and row 1, middle right.
int column(TextAnchor a) { return static_cast<int>(a) % 3; }  // 0 left, 1 centre, 2 right
int row(TextAnchor a) { return static_cast<int>(a) / 3; }     // 0 upper, 1 middle, 2 lower

}  // namespace

// With an asset library the default skin belongs to it, so the library must outlive this Gui;
// without one the Gui owns a standard skin itself.
Gui::Gui(Input& input, Log& log, AssetLibrary* assets) : input_(input), log_(log), assets_(assets) {
  if (assets_) {
    defaultSkin_ = addBuiltinSkins(*assets_);
    addBuiltinTextures(*assets_);
  } else {
    ownSkin_ = std::make_unique<GuiSkin>(GuiSkin::standard());
    defaultSkin_ = ownSkin_.get();
  }
  skin_ = defaultSkin_;
}

Gui::~Gui() = default;

int Gui::screenWidth() const { return input_.screenWidth(); }
int Gui::screenHeight() const { return input_.screenHeight(); }

// ---- frames and passes -----------------------------------------------------------------

void Gui::beginFrame(int passes) {
  // At least one pass is recorded even when the caller asks for none.
  passes_ = passes < 1 ? 1 : passes;
  pass_ = 0;
  inPass_ = false;
  drawList_.clear();
  trace_.clear();
  fired_.clear();

  // Follow the touches: a release is seen for one frame, then the pointer goes.
  std::erase_if(pointers_, [](const Pointer& p) { return !p.down; });
  float h = static_cast<float>(input_.screenHeight());
  std::vector<Pointer> next;
  for (const Touch& t : input_.touches()) {
    // Touches measure y up from the bottom and the GUI measures down from the top: on a 720 high
    // screen, y 700 becomes 20.
    Vec2 pos{t.position.x, h - t.position.y};
    Pointer* known = nullptr;
    for (auto& p : pointers_)
      if (p.fingerId == t.fingerId) known = &p;
    // A cancelled touch is dropped without released being set, so it never clicks a button.
    if (t.phase == TouchPhase::Canceled) continue;
    // A known finger keeps its start point. One first seen in mid-press has startKnown false, so
    // it can hover but can neither hold a button active nor click it.
    Pointer p = known ? *known : Pointer{t.fingerId, pos, pos, t.phase == TouchPhase::Began};
    if (t.phase == TouchPhase::Began) {
      p = Pointer{t.fingerId, pos, pos, true};
    }
    p.pos = pos;
    p.down = t.phase != TouchPhase::Ended;
    p.released = t.phase == TouchPhase::Ended;
    p.consumed = false;
    next.push_back(p);
  }
  // Replacing the whole list also drops pointers whose touch is no longer reported.
  pointers_ = std::move(next);
}

void Gui::beginPass(int index) {
  pass_ = index;
  inPass_ = true;
  resetState();
}

// The engine also calls this between the world's GUI and the save notice, so a colour, matrix or
// skin left set by one does not leak into the other.
void Gui::resetState() {
  color_ = Color::white();
  matrix_ = GuiMatrix::identity();
  skin_ = defaultSkin_;
}

// ---- fonts -----------------------------------------------------------------------------

Font* Gui::font() {
  // fontTried_ limits a failing load to one attempt and one log line, instead of one for each text
  // drawn.
  if (!font_ && !fontTried_) {
    fontTried_ = true;
    std::string error;
    font_ = Font::load(kDefaultFontPath, &error);
    if (!font_) log_.notice("gui: " + error + "; labels draw no text");
  }
  return font_.get();
}

// Marking the font as tried means a null font switches text off rather than bringing back the
// default. The old font's atlases go with it, and quads hold pointers to them, so change fonts
// only when no filled draw list is still to be drawn.
void Gui::setFont(std::unique_ptr<Font> font) {
  font_ = std::move(font);
  fontTried_ = true;
}

// ---- drawing ---------------------------------------------------------------------------

GuiTraceItem& Gui::traceItem(GuiItemKind kind, Rect rect) {
  GuiTraceItem& item = trace_.items.emplace_back();
  item.kind = kind;
  item.rect = rect;
  item.color = color_;
  item.matrix = matrix_;
  return item;
}

// The matrix is applied to the corners here, so later matrix changes do not move quads already
// listed. Corners run clockwise on screen from the top left.
void Gui::addQuad(const Texture* t, Rect r, Rect uv, Color c) {
  GuiQuad& q = drawList_.quads.emplace_back();
  q.texture = t;
  q.corners[0] = matrix_.apply({r.x, r.y});
  q.corners[1] = matrix_.apply({r.xMax(), r.y});
  q.corners[2] = matrix_.apply({r.xMax(), r.yMax()});
  q.corners[3] = matrix_.apply({r.x, r.yMax()});
  // v grows upwards while the rectangle's y grows downwards, so the top corners take the larger v.
  q.uv[0] = {uv.x, uv.y + uv.height};
  q.uv[1] = {uv.x + uv.width, uv.y + uv.height};
  q.uv[2] = {uv.x + uv.width, uv.y};
  q.uv[3] = {uv.x, uv.y};
  q.color = c;
}

// With t0 0.25 and t1 0.5 the uv rectangle starts at v 0.5 and is 0.25 high, so the glyph's top
// edge samples v 0.75, which is 1 - t0.
void Gui::addGlyph(const Texture& atlas, const PlacedGlyph& g, Color c) {
  // Atlas rows run bottom to top, so stb's t (down from the top) becomes v = 1 - t.
  addQuad(&atlas, {g.x0, g.y0, g.x1 - g.x0, g.y1 - g.y0}, {g.s0, 1.0f - g.t1, g.s1 - g.s0, g.t1 - g.t0}, c);
}

void Gui::drawTexture(Rect rect, const Texture* texture) { drawTextureWithTexCoords(rect, texture, {0, 0, 1, 1}); }

void Gui::drawTextureWithTexCoords(Rect rect, const Texture* texture, Rect uv) {
  if (!texture || !isDrawingPass()) return;
  addQuad(texture, rect, uv, color_);
  if (tracing_) {
    GuiTraceItem& item = traceItem(GuiItemKind::Texture, rect);
    item.uv = uv;
    if (assets_) item.texture = assets_->nameOf<Texture>(texture);
  }
}

void Gui::label(Rect rect, std::string_view text) { label(rect, text, skin_->label); }

void Gui::label(Rect rect, std::string_view text, const GuiStyle& style) {
  if (!isDrawingPass()) return;
  // The background is listed before the text so that the text lies over it. Empty text still gets
  // its background and its trace item.
  drawBackground(rect, style.normal);
  drawText(rect, text, style, tint(color_, style.normal.textColor));
  if (tracing_) {
    GuiTraceItem& item = traceItem(GuiItemKind::Label, rect);
    item.text = text;
    item.fontSize = style.fontSize;
    item.alignment = style.alignment;
  }
}

// A background alpha of 0 means different things: with a texture, draw it untinted; without one,
// draw nothing. A null texture makes a plain coloured quad.
void Gui::drawBackground(Rect rect, const GuiStyleState& s) {
  if (s.backgroundTexture) {
    addQuad(s.backgroundTexture, rect, {0, 0, 1, 1}, tint(color_, s.background.a > 0 ? s.background : Color::white()));
  } else if (s.background.a > 0) {
    addQuad(nullptr, rect, {0, 0, 1, 1}, tint(color_, s.background));
  }
}

void Gui::drawText(Rect rect, std::string_view text, const GuiStyle& style, Color c) {
  if (text.empty()) return;
  Font* f = font();
  if (!f) return;
  const FontFace& face = f->face(std::max(style.fontSize, minTextPixels_));
  // calcSize applies the same minimum size, so a box measured there matches the text drawn here.
  const GuiOffset& pad = style.padding;
  Rect inner{rect.x + pad.left, rect.y + pad.top, rect.width - pad.left - pad.right,
             rect.height - pad.top - pad.bottom};
  float wrapWidth = style.wordWrap ? inner.width : std::numeric_limits<float>::infinity();
  // lines_ is a buffer shared with calcSize and reused to spare allocations; its views are good
  // only while this call's text is alive.
  std::vector<std::string_view>& lines = lines_;
  wrapLines(text, face, wrapWidth, lines);
  float blockHeight = static_cast<float>(lines.size()) * face.lineHeight();
  float y = inner.y;
  // For a box at y 10, 40 high, with a 20 pixel block, middle starts at 20 and lower at 30. Text
  // taller than the box spills over its edges, as nothing here clips it.
  if (row(style.alignment) == 1) y = inner.y + (inner.height - blockHeight) * 0.5f;
  if (row(style.alignment) == 2) y = inner.yMax() - blockHeight;
  y = std::floor(y + 0.5f);
  for (std::string_view line : lines) {
    float w = face.lineWidth(line);
    float x = inner.x;
    if (column(style.alignment) == 1) x = inner.x + (inner.width - w) * 0.5f;
    if (column(style.alignment) == 2) x = inner.xMax() - w;
    float pen = std::floor(x + 0.5f);
    float baseline = y + std::floor(face.ascent() + 0.5f);
    PlacedGlyph g;
    for (size_t i = 0; i < line.size();)
      if (face.place(nextCodepoint(line, i), pen, baseline, g)) addGlyph(face.atlas(), g, c);
    y += face.lineHeight();
  }
}

// Ignores the style's word wrap and breaks only at '\n'. Empty text still measures one line high,
// and without a font only the padding is returned.
Vec2 Gui::calcSize(std::string_view text, const GuiStyle& style) {
  float w = 0, h = 0;
  if (Font* f = font()) {
    const FontFace& face = f->face(std::max(style.fontSize, minTextPixels_));
    std::vector<std::string_view>& lines = lines_;
    wrapLines(text, face, std::numeric_limits<float>::infinity(), lines);
    for (auto l : lines) w = std::max(w, face.lineWidth(l));
    h = static_cast<float>(lines.size()) * face.lineHeight();
  }
  return {w + style.padding.left + style.padding.right, h + style.padding.top + style.padding.bottom};
}

// ---- buttons ---------------------------------------------------------------------------

GuiControlState Gui::stateOf(Rect rect) const {
  bool hover = false;
  for (const Pointer& p : pointers_) {
    if (!p.down) continue;
    if (!rect.contains(toLocal(p.pos))) continue;
    if (p.startKnown && rect.contains(toLocal(p.start))) return GuiControlState::Active;
    hover = true;
  }
  if (hoverPoint_ && rect.contains(toLocal(*hoverPoint_))) hover = true;
  return hover ? GuiControlState::Hover : GuiControlState::Normal;
}

bool Gui::button(Rect rect, std::string_view text) { return doButton(rect, text, skin_->button, false); }
bool Gui::button(Rect rect, std::string_view text, const GuiStyle& style) { return doButton(rect, text, style, false); }
bool Gui::repeatButton(Rect rect, std::string_view text) { return doButton(rect, text, skin_->button, true); }
bool Gui::repeatButton(Rect rect, std::string_view text, const GuiStyle& style) {
  return doButton(rect, text, style, true);
}

// The result can be true only in the input pass, so a button's action does not run again in the
// drawing passes. Outside a pass nothing happens.
bool Gui::doButton(Rect rect, std::string_view text, const GuiStyle& style, bool repeat) {
  if (!inPass_) return false;
  bool result = false;
  if (isInputPass()) {
    if (repeat) {
      // A repeat button reports true in each frame it is held, not on release.
      result = stateOf(rect) == GuiControlState::Active;
    } else {
      for (Pointer& p : pointers_) {
        if (!p.released || p.consumed || !p.startKnown) continue;
        if (rect.contains(toLocal(p.start)) && rect.contains(toLocal(p.pos))) {
          // One release clicks at most one button: where buttons overlap, the first one called
          // takes it.
          p.consumed = true;
          result = true;
          break;
        }
      }
    }
    if (result) fired_.push_back(rect);
  }
  if (isDrawingPass()) {
    bool firedNow = false;
    // Matched by rectangle: the button's own action may change its text in between.
    for (auto& f : fired_)
      if (f == rect) firedNow = true;
    // On the frame of a click the finger is already up, so stateOf would not say Active; the
    // record in fired_ keeps the pressed look for that frame.
    GuiControlState st = firedNow ? GuiControlState::Active : stateOf(rect);
    const GuiStyleState& look = stateStyle(style, st);
    drawBackground(rect, look);
    drawText(rect, text, style, tint(color_, look.textColor));
    if (tracing_) {
      GuiTraceItem& item = traceItem(GuiItemKind::Button, rect);
      item.text = text;
      item.fontSize = style.fontSize;
      item.alignment = style.alignment;
      item.state = st;
      item.fired = firedNow;
    }
  }
  return result;
}

}  // namespace wf
