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
#include "engine/render/texture.hpp"
#include "engine/scene/object.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/panel.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/selectable.hpp"

namespace wf {

// ---- drawing helpers ----------------------------------------------------------------------

void addRectQuad(GuiDrawList& out, const Texture* texture, Rect r, Rect uv, Color color) {
  // Corners run clockwise from the top left with y down, while v runs up from the texture's
  // bottom, so the two top corners take the larger v. With uv {0, 0, 1, 1} the top edge gets v = 1
  // and the bottom edge v = 0.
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
    // Index 3 is clamped to 2, so the fourth corner falls on the third and the quad's second half
    // has no area.
    q.corners[i] = p[std::min(i, 2)];
    q.uv[i] = uv[std::min(i, 2)];
  }
  q.color = color;
}

// ---- fonts ---------------------------------------------------------------------------------

struct UiSystem::Fonts : UiFonts {
  explicit Fonts(Gui& g, Log& l) : gui(g), log(l) {}
  Font* font(bool bold) override {
    if (!bold) return gui.font();
    // The flag is set before the load, so a font that fails is tried and logged once; later calls
    // go straight to the regular face.
    if (!boldTried) {
      boldTried = true;
      std::string error;
      boldFont = Font::load(kDefaultBoldFontPath, &error);
      if (!boldFont) log.notice("ui: " + error + "; bold texts use the regular face");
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

// Defined here because the header merely declares Fonts and the JSON type, and unique_ptr needs
// the complete types to delete them.
UiSystem::~UiSystem() = default;

UiFonts& UiSystem::fonts() { return *fonts_; }

// ---- canvases and the element list -------------------------------------------------------

void UiSystem::addCanvas(Canvas* c) {
  for (auto& e : canvases_)
    if (e.canvas == c) return;
  // A canvas removed and added again gets a higher serial, so it then sorts above the others that
  // share its sort order.
  c->serial_ = ++canvasSerial_;
  // The id is kept beside the raw pointer so that rebuild() can tell that the object is gone
  // without following the pointer.
  canvases_.push_back({c, c->object().id()});
  dirty_ = true;
}

void UiSystem::removeCanvas(Canvas* c) {
  std::erase_if(canvases_, [&](const CanvasEntry& e) { return e.canvas == c; });
  dirty_ = true;
}

void UiSystem::refresh() {
  // Layout runs even when the structure is unchanged, since the screen size, canvas scale or
  // rectangles may have changed. The rebuild has to come first, because layout follows the raw
  // pointers held in the nodes.
  if (dirty_) rebuild();
  layout();
}

void UiSystem::rebuild() {
  // Cleared before the work, so a change reported during the rebuild stays marked for the next
  // refresh.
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
    // Equal sort orders fall back to the serial, because std::sort does not keep the order of
    // equal entries by itself.
    return a->sortOrder() != b->sortOrder() ? a->sortOrder() < b->sortOrder() : a->serial_ < b->serial_;
  });
  for (Canvas* c : order) {
    int first = static_cast<int>(nodes_.size());
    // Added before the walk because the nodes store this entry's index; its end is a placeholder
    // until the walk has added them.
    drawn_.push_back({c, 1.0f, {}, first, first});
    walk(c->object(), -1, static_cast<int>(drawn_.size()) - 1);
    drawn_.back().end = static_cast<int>(nodes_.size());
  }
  modalFrom_ = -1;
  for (const Drawn& d : drawn_)
    if (d.canvas->modal()) {
      // Canvases lie in nodes_ in drawing order, so one index splits what is behind the modal from
      // the rest. If the first canvas has 10 nodes and the second is modal, this is 10: nodes 0 to
      // 9 are behind it, and a later canvas is not, modal or otherwise.
      modalFrom_ = d.first;
      break;
    }
  noteAppearances();
  // Parents come before their children in nodes_, so one forward pass can copy a receiver that the
  // parent has already settled.
  for (Node& n : nodes_) {
    if (n.selectable || n.handler)
      n.receiver = static_cast<int>(&n - nodes_.data());
    else
      n.receiver = n.parent >= 0 ? nodes_[static_cast<size_t>(n.parent)].receiver : -1;
  }
}

namespace {
constexpr double kScreenJustShown = 0.5;  // a card this soon after a screen is lenient
constexpr double kCardGrace = 0.3;        // for this long (real time) ...
constexpr uint64_t kCardGraceFrames = 2;  // ... and this many frames
}  // namespace

// Carries appearance times from one rebuild to the next. What was already up keeps its entry; what
// is gone gets none, so it counts as new when it returns. Plain panels are handled first, because
// whether a new card is lenient depends on the newest of them.
void UiSystem::noteAppearances() {
  std::vector<Appearance> now;
  auto known = [&](Object* o) -> const Appearance* {
    for (const Appearance& a : appeared_)
      if (a.object.get() == o) return &a;
    return nullptr;
  };
  bool screenJustShown = false;
  for (const Drawn& d : drawn_) {
    if (d.canvas->modal()) continue;
    for (int i = d.first; i < d.end; ++i) {
      Object* o = nodes_[static_cast<size_t>(i)].object;
      if (!nodes_[static_cast<size_t>(i)].panel) continue;
      const Appearance* a = known(o);
      now.push_back(a ? *a : Appearance{Ref<Object>(o), clock_, uiFrame_, false, false});
      // A panel that appeared at 4.0 s makes a card first noted at 4.4 s lenient, but not one
      // noted at 4.6 s. The card's answer is stored with its entry and is not worked out again
      // while it stays up.
      screenJustShown = screenJustShown || clock_ - now.back().since <= kScreenJustShown;
    }
  }
  for (Drawn& d : drawn_) {
    if (!d.canvas->modal()) continue;
    Object* o = &d.canvas->object();
    const Appearance* a = known(o);
    now.push_back(a ? *a : Appearance{Ref<Object>(o), clock_, uiFrame_, true, screenJustShown});
    d.shownSince = now.back().since;
    d.shownFrame = now.back().frame;
    d.lenient = now.back().lenient;
  }
  // Replaced last, since known() searches the old list and returns pointers into it.
  appeared_ = std::move(now);
}

bool UiSystem::passes(const Drawn& card, const Pointer& by) const {
  if (!card.lenient || by.downAt < 0) return false;
  // Either limit is enough, so a long frame cannot use up the grace. For a card shown at 10.0 s in
  // frame 100, a touch at 10.25 s passes, and so does one at 10.4 s if that is still frame 101. A
  // touch that went down before the card gives a negative difference and passes too.
  return by.downAt - card.shownSince < kCardGrace || by.downFrame < card.shownFrame + kCardGraceFrames;
}

// Adds nodes parent first, so a subtree fills one unbroken range of indices, which the focus
// search and drawing rely on. An inactive object cuts off everything below it.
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
  // An object without UI components adds no node; its children then hang from the nearest ancestor
  // that has one.
  int me = parent;
  if (any) {
    me = static_cast<int>(nodes_.size());
    nodes_.push_back(n);
  }
  for (auto& child : o.children()) walk(*child, me, canvas);
  // Reached by index because the children's push_back calls may have moved the array.
  if (any) nodes_[static_cast<size_t>(me)].end = static_cast<int>(nodes_.size());
}

void UiSystem::layout() {
  const Vec2 screen{static_cast<float>(input_.screenWidth()), static_cast<float>(input_.screenHeight())};
  for (Drawn& d : drawn_) {
    // The floor of 0.01 keeps a zero or negative scaleFactor from zeroing or flipping the scale,
    // which is divided by below. A 1920 x 1080 screen at scale 2 measures 960 x 540 units.
    d.scale =
        canvasScale(screen, d.canvas->referenceResolution(), d.canvas->screenMatch(), d.canvas->matchWidthOrHeight()) *
        std::max(d.canvas->scaleFactor(), 0.01f);
    d.canvas->scale_ = d.scale;
    d.units = {0, 0, screen.x / d.scale, screen.y / d.scale};
  }
  // Children are placed in their parent's unrounded units, so rounding to pixels does not add up
  // down the tree; this needs parents to come first.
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
    // The edges are rounded, not the width, so neighbours that share an edge leave no gap. At
    // scale 1, x = 10.4 with width 20.4 spans 10 to 31 and is 21 pixels wide.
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

int UiSystem::hitTest(Vec2 p, const Pointer* by) const {
  // What a touch cannot reach: everything below the first card it does not pass.
  int barrier = modalFrom_;
  if (by && barrier >= 0) {
    // For a touch the barrier is worked out afresh: the first card it does not pass, or -1 when it
    // passes them all and can reach every canvas. Without a touch, as for the mouse, modalFrom_
    // stands.
    barrier = -1;
    for (const Drawn& d : drawn_)
      if (d.canvas->modal() && !passes(d, *by)) {
        barrier = d.first;
        break;
      }
  }
  // Topmost first: the last drawn.
  for (size_t i = nodes_.size(); i-- > 0 && static_cast<int>(i) >= barrier;) {
    const Node& n = nodes_[i];
    const Drawn& d = drawn_[static_cast<size_t>(n.canvas)];
    if (by && d.canvas->modal() && passes(d, *by)) continue;  // a card it passes
    bool catches = n.selectable || (n.graphic && n.graphic->raycastTarget());
    // The search ends at the topmost element that catches, even when its receiver is -1, so a
    // plain raycast graphic shields what lies under it.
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
    // A touch that slides off its element stops showing it as pressed, and shows it again on
    // sliding back, since the press itself is kept until the touch ends.
    for (const Pointer& p : pointers_)
      if (p.down && p.press == &o && p.hit == &o) pressed = true;
    // The order sets the priority: disabled hides a press, and a press hides the highlight.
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
  underGui_.clear();
  overGui_.clear();
  Selectable* focus = focusVisible_ ? focused() : nullptr;
  for (const Drawn& d : drawn_) {
    // A screen that covers the game (a pause or end-of-level panel) goes over the GUI.
    UiBatcher& batch = d.canvas->overGui() ? overGui_ : underGui_;
    GuiDrawList& into = batch.quads();
    for (int i = d.first; i < d.end; ++i) {
      const Node& n = nodes_[static_cast<size_t>(i)];
      if (!n.graphic) continue;
      // Remembered as an index, not a pointer, because drawing may grow the vector. It marks where
      // this graphic's own quads begin.
      size_t before = into.quads.size();
      UiDrawContext ctx{into, n.screen, d.scale, *fonts_};
      n.graphic->draw(ctx);
      batch.endRun(before, n.screen);
    }
    // The focus ring, a rounded frame round the focus, over everything of its canvas.
    int f = focus ? nodeOf(focus->object()) : -1;
    // A focus without a node gives -1, which lies in no canvas's range, so no ring is drawn.
    if (f >= d.first && f < d.end) {
      Rect r = nodes_[static_cast<size_t>(f)].screen;
      // At scale 1 the gap is 5 pixels, so a 100 x 40 element gets a 110 x 50 frame; the minimum
      // of 3 keeps the ring clear of the element on small screens.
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
        // The side strips start below the top one and stop above the bottom one, so the corners
        // are not painted twice, which would show with a translucent colour.
        addRectQuad(into, nullptr, {o.x, o.y + t, t, o.height - 2 * t}, {0, 0, 1, 1}, c);
        addRectQuad(into, nullptr, {o.xMax() - t, o.y + t, t, o.height - 2 * t}, {0, 0, 1, 1}, c);
      }
      batch.endRun(before, o);
    }
  }
  underGui_.finish();
  overGui_.finish();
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

std::string UiSystem::traceNow() {
  // Layout is brought up to date but updateStates() is not called, so button states are those last
  // applied at the end of a frame.
  refresh();
  buildTrace();
  return trace_->dump();
}

void UiSystem::endFrame() {
  // The game may have changed elements since the input step, so the layout is renewed first.
  // States come before the draw list and the trace, so that both are built after this frame's
  // states are applied.
  refresh();
  updateStates();
  if (drawing_ || tracing_) buildDrawList();
  if (tracing_) buildTrace();
}

}  // namespace wf
