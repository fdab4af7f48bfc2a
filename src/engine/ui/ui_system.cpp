// The UI's element list, layout, button states, draw list and trace. Input is in
// ui_input.cpp.
#include "engine/ui/ui_system.hpp"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/data/asset_library.hpp"
#include "engine/gui/font.hpp"
#include "engine/gui/gui.hpp"
#include "engine/gui/gui_trace.hpp"
#include "engine/input/input.hpp"
#include "engine/platform/log.hpp"
#include "engine/scene/object.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/panel.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/render/texture.hpp"
#include "engine/ui/selectable.hpp"

namespace wf {

// ---- drawing helpers ----------------------------------------------------------------------

void addRectQuad(GuiDrawList& out, const Texture* texture, Rect r, Rect uv, Color color) {
  GuiQuad& q = out.quads.emplace_back();
  q.texture = texture;
  q.corners[0] = {r.x, r.y};
  q.corners[1] = {r.xMax(), r.y};
  q.corners[2] = {r.xMax(), r.yMax()};
  q.corners[3] = {r.x, r.yMax()};
  q.uv[0] = {uv.x, uv.y + uv.height};
  q.uv[1] = {uv.x + uv.width, uv.y + uv.height};
  q.uv[2] = {uv.x + uv.width, uv.y};
  q.uv[3] = {uv.x, uv.y};
  q.color = color;
}

void addTriangle(GuiDrawList& out, const Texture* texture, const Vec2 (&p)[3], const Vec2 (&uv)[3], Color color) {
  GuiQuad& q = out.quads.emplace_back();
  q.texture = texture;
  for (int i = 0; i < 4; ++i) {
    q.corners[i] = p[std::min(i, 2)];
    q.uv[i] = uv[std::min(i, 2)];
  }
  q.color = color;
}

// ---- fonts ---------------------------------------------------------------------------------

struct UiSystem::Fonts : UiFonts {
  explicit Fonts(Gui& gui, Log& log) : gui(gui), log(log) {}
  Font* font(bool bold) override {
    if (!bold) return gui.font();
    if (!boldTried) {
      boldTried = true;
      std::string error;
      boldFont = Font::load(kDefaultBoldFontPath, &error);
      if (!boldFont) log.write("ui: " + error + "; bold texts use the regular face");
    }
    return boldFont ? boldFont.get() : gui.font();
  }
  Gui& gui;
  Log& log;
  std::unique_ptr<Font> boldFont;
  bool boldTried = false;
};

UiSystem::UiSystem(Input& input, Log& log, Gui& gui, AssetLibrary* assets)
    : input_(input),
      log_(log),
      gui_(gui),
      assets_(assets),
      fonts_(std::make_unique<Fonts>(gui, log)),
      trace_(std::make_unique<nlohmann::json>(nlohmann::json::array())) {}

UiSystem::~UiSystem() = default;

UiFonts& UiSystem::fonts() { return *fonts_; }

// ---- canvases and the element list -------------------------------------------------------

void UiSystem::addCanvas(Canvas* c) {
  for (auto& e : canvases_)
    if (e.canvas == c) return;
  c->serial_ = ++canvasSerial_;
  canvases_.push_back({c, c->object().id()});
  dirty_ = true;
}

void UiSystem::removeCanvas(Canvas* c) {
  std::erase_if(canvases_, [&](const CanvasEntry& e) { return e.canvas == c; });
  dirty_ = true;
}

void UiSystem::refresh() {
  if (dirty_) rebuild();
  layout();
}

void UiSystem::rebuild() {
  dirty_ = false;
  nodes_.clear();
  drawn_.clear();
  // A world torn down without hooks leaves entries whose objects are gone: drop them
  // without touching them.
  std::erase_if(canvases_, [](const CanvasEntry& e) { return !e.id.alive(); });
  std::vector<Canvas*>& order = canvasOrder_;
  order.clear();
  for (auto& e : canvases_) {
    if (!e.canvas->isActiveAndEnabled()) continue;
    // A canvas below another one is laid out as one of its elements.
    bool nested = false;
    for (Object* p = e.canvas->object().parent(); p && !nested; p = p->parent())
      if (Canvas* outer = p->getComponent<Canvas>(); outer && outer->isActiveAndEnabled()) nested = true;
    if (!nested) order.push_back(e.canvas);
  }
  std::sort(order.begin(), order.end(), [](const Canvas* a, const Canvas* b) {
    return a->sortOrder() != b->sortOrder() ? a->sortOrder() < b->sortOrder() : a->serial_ < b->serial_;
  });
  for (Canvas* c : order) {
    int first = static_cast<int>(nodes_.size());
    drawn_.push_back({c, 1.0f, {}, first, first});
    walk(c->object(), -1, static_cast<int>(drawn_.size()) - 1);
    drawn_.back().end = static_cast<int>(nodes_.size());
  }
  for (Node& n : nodes_) {
    if (n.selectable || n.handler)
      n.receiver = static_cast<int>(&n - nodes_.data());
    else
      n.receiver = n.parent >= 0 ? nodes_[static_cast<size_t>(n.parent)].receiver : -1;
  }
}

void UiSystem::walk(Object& o, int parent, int canvas) {
  if (!o.activeInHierarchy()) return;
  Node n;
  n.object = &o;
  n.parent = parent;
  n.canvas = canvas;
  bool any = parent < 0;  // the canvas's own object is always a node
  UiParts parts;
  for (auto& c : o.components()) {
    if (!c->isActiveAndEnabled()) continue;
    if (auto* u = dynamic_cast<UiComponent*>(c.get())) {
      u->joinParts(parts);
      any = true;
    } else if (dynamic_cast<PointerHandler*>(c.get())) {
      n.handler = true;
    }
  }
  n.rect = parts.rect;
  n.graphic = parts.graphic;
  n.selectable = parts.selectable;
  n.button = parts.button;
  n.panel = parts.panel;
  int me = parent;
  if (any) {
    me = static_cast<int>(nodes_.size());
    nodes_.push_back(n);
  }
  for (auto& child : o.children()) walk(*child, me, canvas);
  if (any) nodes_[static_cast<size_t>(me)].end = static_cast<int>(nodes_.size());
}

void UiSystem::layout() {
  const Vec2 screen{static_cast<float>(input_.screenWidth()), static_cast<float>(input_.screenHeight())};
  for (Drawn& d : drawn_) {
    d.scale = canvasScale(screen, d.canvas->referenceResolution(), d.canvas->screenMatch(), d.canvas->matchWidthOrHeight());
    d.canvas->scale_ = d.scale;
    d.units = {0, 0, screen.x / d.scale, screen.y / d.scale};
  }
  for (Node& n : nodes_) {
    const Drawn& d = drawn_[static_cast<size_t>(n.canvas)];
    if (n.parent < 0) {
      n.units = d.units;
    } else {
      const Rect& parent = nodes_[static_cast<size_t>(n.parent)].units;
      n.units = n.rect ? n.rect->place(parent) : parent;
    }
    // Whole pixels, so edges and text stay crisp.
    float x0 = std::round(n.units.x * d.scale), y0 = std::round(n.units.y * d.scale);
    float x1 = std::round(n.units.xMax() * d.scale), y1 = std::round(n.units.yMax() * d.scale);
    n.screen = {x0, y0, x1 - x0, y1 - y0};
    for (UiComponent* c : {static_cast<UiComponent*>(n.rect), static_cast<UiComponent*>(n.graphic),
                           static_cast<UiComponent*>(n.selectable), static_cast<UiComponent*>(n.panel)})
      if (c) c->screenRect_ = n.screen;
    if (n.parent < 0) d.canvas->screenRect_ = n.screen;
  }
}

int UiSystem::nodeOf(const Object& o) const {
  for (size_t i = 0; i < nodes_.size(); ++i)
    if (nodes_[i].object == &o) return static_cast<int>(i);
  return -1;
}

std::optional<Rect> UiSystem::screenRectOf(const Object& element) {
  if (dirty_) refresh();  // shown or hidden since the last layout
  int i = nodeOf(element);
  if (i >= 0) return nodes_[static_cast<size_t>(i)].screen;
  return std::nullopt;
}

int UiSystem::hitTest(Vec2 p) const {
  // Topmost first: the last drawn.
  for (size_t i = nodes_.size(); i-- > 0;) {
    const Node& n = nodes_[i];
    bool catches = n.selectable || (n.graphic && n.graphic->raycastTarget());
    if (catches && n.screen.contains(p)) return n.receiver;
  }
  return -1;
}

bool UiSystem::interactableNow(const Selectable& s) { return s.interactable() && s.isActiveAndEnabled(); }

bool UiSystem::eligible(const Object& receiver) const {
  if (!receiver.activeInHierarchy()) return false;
  Selectable* s = receiver.getComponent<Selectable>();
  return !s || interactableNow(*s);
}

// ---- states ---------------------------------------------------------------------------------

void UiSystem::updateStates() {
  Selectable* focus = focused();
  for (const Node& n : nodes_) {
    Selectable* s = n.selectable;
    if (!s) continue;
    const Object& o = *n.object;
    SelectionState st = SelectionState::Normal;
    auto held = [&](const std::vector<Ref<Object>>& list) {
      return std::find(list.begin(), list.end(), &o) != list.end();
    };
    bool pressed = held(scriptHeld_) || held(hotkeyHeld_);
    for (const Pointer& p : pointers_)
      if (p.down && p.press == &o && p.hit == &o) pressed = true;
    if (!s->interactable())
      st = SelectionState::Disabled;
    else if (pressed)
      st = SelectionState::Pressed;
    else if (isOver(o) || (focusVisible_ && focus == s))
      st = SelectionState::Highlighted;
    s->applyState(st);
  }
}

// ---- drawing --------------------------------------------------------------------------------

void UiSystem::buildDrawList() {
  scratch_.clear();
  runs_.clear();
  overGuiList_.clear();
  Selectable* focus = focusVisible_ ? focused() : nullptr;
  auto addRun = [&](size_t before, Rect element) {
    if (scratch_.quads.size() == before) return;
    Run r{static_cast<uint32_t>(before), static_cast<uint32_t>(scratch_.quads.size() - before), scratch_.quads[before].texture, {}};
    // The element's rectangle counts too, so a bar filling up or a counter ticking keeps
    // its box and the drawing order found for it.
    float x0 = element.x, y0 = element.y, x1 = element.xMax(), y1 = element.yMax();
    for (size_t i = before; i < scratch_.quads.size(); ++i)
      for (const Vec2& c : scratch_.quads[i].corners) {
        x0 = std::min(x0, c.x), y0 = std::min(y0, c.y);
        x1 = std::max(x1, c.x), y1 = std::max(y1, c.y);
      }
    r.box = {x0, y0, x1 - x0, y1 - y0};
    runs_.push_back(r);
  };
  for (const Drawn& d : drawn_) {
    // A canvas over the GUI keeps its own list, in plain element order (such screens are
    // small); the others are batched together.
    GuiDrawList& into = d.canvas->overGui() ? overGuiList_ : scratch_;
    auto added = [&](size_t before, Rect element) {
      if (&into == &scratch_) addRun(before, element);
    };
    for (int i = d.first; i < d.end; ++i) {
      const Node& n = nodes_[static_cast<size_t>(i)];
      if (!n.graphic) continue;
      size_t before = into.quads.size();
      UiDrawContext ctx{into, n.screen, d.scale, *fonts_};
      n.graphic->draw(ctx);
      added(before, n.screen);
    }
    // The focus ring, a rounded frame round the focus, over everything of its canvas.
    int f = focus ? nodeOf(focus->object()) : -1;
    if (f >= d.first && f < d.end) {
      Rect r = nodes_[static_cast<size_t>(f)].screen;
      float gap = std::max(3.0f, std::round(5.0f * d.scale));
      Rect o{r.x - gap, r.y - gap, r.width + 2 * gap, r.height + 2 * gap};
      Color c = d.canvas->focusColor();
      size_t before = into.quads.size();
      const Texture* ring = assets_ ? assets_->find<Texture>("ui_outline") : nullptr;
      if (ring && ring->width > 0) {
        addSlicedQuads(into, *ring, o, {20, 20, 20, 20}, d.scale, c);
      } else {
        float t = std::max(2.0f, std::round(3.0f * d.scale));
        addRectQuad(into, nullptr, {o.x, o.y, o.width, t}, {0, 0, 1, 1}, c);
        addRectQuad(into, nullptr, {o.x, o.yMax() - t, o.width, t}, {0, 0, 1, 1}, c);
        addRectQuad(into, nullptr, {o.x, o.y + t, t, o.height - 2 * t}, {0, 0, 1, 1}, c);
        addRectQuad(into, nullptr, {o.xMax() - t, o.y + t, t, o.height - 2 * t}, {0, 0, 1, 1}, c);
      }
      added(before, o);
    }
  }
  batch();
}

void UiSystem::batch() {
  // The drawing order is worked out again only when a run's box or texture changed;
  // the quads themselves are copied afresh every frame.
  bool same = orderedFor_.size() == runs_.size();
  for (size_t i = 0; same && i < runs_.size(); ++i) same = orderedFor_[i] == RunKey{runs_[i].box, runs_[i].texture};
  if (!same) {
    orderedFor_.clear();
    for (const Run& r : runs_) orderedFor_.push_back({r.box, r.texture});
    orderRuns();
  }
  drawList_.clear();
  drawBatches_ = 0;
  const Texture* last = nullptr;
  for (uint32_t k : order_) {
    const Run& r = runs_[k];
    if (drawBatches_ == 0 || r.texture != last) ++drawBatches_;
    last = r.texture;
    drawList_.quads.insert(drawList_.quads.end(), scratch_.quads.begin() + r.first, scratch_.quads.begin() + r.first + r.count);
  }
}

void UiSystem::orderRuns() {
  // Each graphic's quads are one run on one texture. A run must come after every
  // earlier run it overlaps that uses another texture, so it lies one layer above the
  // highest of them (and on the same layer as an overlapped run of its own texture).
  // Drawing layer by layer, texture by texture, keeps every overlap in order with few
  // texture changes.
  textures_.clear();
  prefixLayer_.clear();
  for (size_t i = 0; i < runs_.size(); ++i) {
    Run& r = runs_[i];
    auto it = std::find(textures_.begin(), textures_.end(), r.texture);
    r.textureKey = static_cast<int>(it - textures_.begin());
    if (it == textures_.end()) textures_.push_back(r.texture);
    int layer = 0;
    for (size_t j = i; j-- > 0;) {
      if (prefixLayer_[j] + 1 <= layer) break;  // nothing earlier can raise it further
      const Run& o = runs_[j];
      bool overlap = o.box.x < r.box.xMax() && r.box.x < o.box.xMax() && o.box.y < r.box.yMax() && r.box.y < o.box.yMax();
      if (overlap) layer = std::max(layer, o.layer + (o.texture != r.texture ? 1 : 0));
    }
    r.layer = layer;
    prefixLayer_.push_back(std::max(layer, i > 0 ? prefixLayer_[i - 1] : 0));
  }
  order_.resize(runs_.size());
  for (size_t i = 0; i < order_.size(); ++i) order_[i] = static_cast<uint32_t>(i);
  std::sort(order_.begin(), order_.end(), [&](uint32_t a, uint32_t b) {
    const Run &ra = runs_[a], &rb = runs_[b];
    if (ra.layer != rb.layer) return ra.layer < rb.layer;
    if (ra.textureKey != rb.textureKey) return ra.textureKey < rb.textureKey;
    return a < b;
  });
}

// ---- trace ------------------------------------------------------------------------------------

void UiSystem::buildTrace() {
  nlohmann::json& trace = *trace_;
  trace = nlohmann::json::array();
  Selectable* focus = focused();
  for (const Node& n : nodes_) {
    if (!n.graphic && !n.selectable) continue;
    nlohmann::json e;
    e["path"] = n.object->path();
    e["rect"] = traceRect(n.screen);
    if (n.graphic) n.graphic->trace(e);
    if (n.selectable) {
      n.selectable->trace(e);
      if (focus == n.selectable && focusVisible_) e["focused"] = true;
    }
    trace.push_back(std::move(e));
  }
}

void UiSystem::endFrame() {
  refresh();
  updateStates();
  if (drawing_ || tracing_) buildDrawList();
  if (tracing_) buildTrace();
}

}  // namespace wf
