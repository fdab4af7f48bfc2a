// The UI's input: pointers (touches and the hovering mouse), keys (focus, submit,
// cancel, hotkeys) and the sim's scripted presses.
#include <algorithm>
#include <cmath>

#include "engine/input/input.hpp"
#include "engine/platform/log.hpp"
#include "engine/scene/world.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/panel.hpp"
#include "engine/ui/ui_system.hpp"

namespace wf {

namespace {

constexpr float kRepeatDelay = 0.45f;     // an arrow key held this long starts repeating
constexpr float kRepeatInterval = 0.12f;  // then moves the focus this often

struct Arrow {
  const char* key;
  Vec2 direction;  // GUI axes, y down
};
constexpr Arrow kArrows[] = {{kUiUpKey, {0, -1}}, {kUiDownKey, {0, 1}}, {kUiLeftKey, {-1, 0}}, {kUiRightKey, {1, 0}}};

template <class T>
bool contains(const std::vector<Ref<T>>& list, const T* item) {
  return std::find(list.begin(), list.end(), item) != list.end();
}

}  // namespace

void UiSystem::processInput(World& world, float unscaledDeltaTime) {
  clock_ += unscaledDeltaTime;
  ++uiFrame_;
  refresh();
  input_.setWithheld(modalFrom_ >= 0);
  followPointers();
  handleKeys(unscaledDeltaTime);
  handlePresses(world);
}

void UiSystem::queuePress(std::string path, PressKind kind) { presses_.push_back({std::move(path), kind}); }

Selectable* UiSystem::focused() const { return focus_.get(); }

void UiSystem::requestFocus(Selectable* s) { focusWanted_ = s; }

bool UiSystem::isOver(const Object& o) const { return contains(over_, &o); }

bool UiSystem::touchOnUi(int fingerId) const {
  for (const Pointer& p : pointers_)
    if (p.id == fingerId && p.press.live()) return true;
  return false;
}

bool UiSystem::shown(const Selectable& s) const {
  int i = nodeOf(s.object());
  return i >= 0 && nodes_[static_cast<size_t>(i)].selectable == &s;
}

void UiSystem::deliver(Object& o, void (PointerHandler::*hook)(const PointerEvent&), const PointerEvent& e) {
  // An up or an exit reaches an element even when it was hidden meanwhile, so every
  // press and every entry is closed; everything else needs it shown.
  const bool closing = hook == &PointerHandler::onPointerUp || hook == &PointerHandler::onPointerExit;
  // Handlers may add components or change the tree: take the list first.
  struct Target {
    Component* component;
    PointerHandler* handler;
  };
  Target targets[16];
  size_t n = 0;
  for (auto& c : o.components())
    if (auto* h = dynamic_cast<PointerHandler*>(c.get()); h && n < std::size(targets)) targets[n++] = {c.get(), h};
  for (size_t i = 0; i < n; ++i) {
    Component* c = targets[i].component;
    if (closing ? c->enabled() : c->isActiveAndEnabled()) (targets[i].handler->*hook)(e);
  }
}

void UiSystem::click(Object& target, int pointerId, Vec2 position) {
  // The panel the button belongs to says whether it sounds, and how.
  for (const Object* a = &target; a; a = a->parent())
    if (const Panel* panel = a->getComponent<Panel>()) {
      const Button* cancel = panel->cancelButton();
      sound(cancel && &cancel->object() == &target ? Sound::Back : Sound::Confirm);
      break;
    }
  deliver(target, &PointerHandler::onPointerClick, {pointerId, position});
}

// ---- pointers -------------------------------------------------------------------------------

void UiSystem::followPointers() {
  const float h = static_cast<float>(input_.screenHeight());
  for (Pointer& p : pointers_) p.seen = p.began = p.ended = p.cancelled = p.moved = false;
  for (const Touch& t : input_.rawTouches()) {
    Vec2 pos{t.position.x, h - t.position.y};
    auto it = std::find_if(pointers_.begin(), pointers_.end(), [&](const Pointer& p) { return p.id == t.fingerId; });
    if (it == pointers_.end()) {
      // A touch first seen after it began (it went down before this UI existed) takes
      // nothing, but still counts as over what it is over.
      pointers_.push_back({});
      it = pointers_.end() - 1;
      it->id = t.fingerId;
      it->began = t.phase == TouchPhase::Began;
      if (it->began) it->downAt = clock_, it->downFrame = uiFrame_;
    } else {
      it->moved = pos != it->pos;
    }
    it->pos = pos;
    it->seen = true;
    it->ended = t.phase == TouchPhase::Ended;
    it->cancelled = t.phase == TouchPhase::Canceled;
    it->down = !it->ended && !it->cancelled;
    if (it->began) focusVisible_ = false;
  }
  for (Pointer& p : pointers_)
    if (!p.seen) p.cancelled = true, p.down = false;  // gone without an end: cancelled

  // Everything below works from where the pointers are at the start of the frame, even
  // when a handler shows or hides elements on the way.
  auto hitAt = [&](Vec2 point, const Pointer* by) {
    int r = hitTest(point, by);
    Object* o = r >= 0 ? nodes_[static_cast<size_t>(r)].object : nullptr;
    return o && eligible(*o) ? Ref<Object>(o) : Ref<Object>();
  };
  for (Pointer& p : pointers_) p.hit = hitAt(p.pos, &p);
  Ref<Object> hoverHit = hover_ ? hitAt(*hover_, nullptr) : Ref<Object>();

  // Enter: whatever a pointer is over, including one being lifted now (it is clicked
  // before it is left).
  overNow_.clear();
  auto overBy = [&](const Ref<Object>& r, PointerEvent e) {
    if (!r) return;
    for (auto& [o, _] : overNow_)
      if (o == r) return;
    overNow_.push_back({r, e});
  };
  if (hover_) overBy(hoverHit, {PointerEvent::kMousePointer, *hover_});
  for (const Pointer& p : pointers_)
    if (!p.cancelled) overBy(p.hit, {p.id, p.pos});
  for (auto& [r, e] : overNow_) {
    if (contains(over_, r.get())) continue;
    over_.push_back(r);
    deliver(*r, &PointerHandler::onPointerEnter, e);
  }
  // Down, drag, up and click.
  for (Pointer& p : pointers_)
    if (p.began && p.hit && eligible(*p.hit)) {
      p.press = p.hit;
      deliver(*p.hit, &PointerHandler::onPointerDown, {p.id, p.pos});
    }
  for (Pointer& p : pointers_)
    if (p.down && !p.began && p.moved && p.press) deliver(*p.press, &PointerHandler::onPointerDrag, {p.id, p.pos});
  for (Pointer& p : pointers_) {
    if (p.down || !p.press) continue;
    Ref<Object> target = p.press;
    p.press.reset();
    deliver(*target, &PointerHandler::onPointerUp, {p.id, p.pos});
    if (p.ended && p.hit == target && target.live() && eligible(*target)) click(*target, p.id, p.pos);
  }
  // Exit: what no pointer is over any longer.
  overAfter_.clear();
  if (hoverHit) overAfter_.push_back(hoverHit);
  for (const Pointer& p : pointers_)
    if (p.hit && p.down) overAfter_.push_back(p.hit);
  for (size_t i = 0; i < over_.size();) {
    Ref<Object> r = over_[i];
    if (r.live() && contains(overAfter_, r.get())) {
      ++i;
      continue;
    }
    over_.erase(over_.begin() + static_cast<long>(i));
    PointerEvent e{PointerEvent::kMousePointer, hover_.value_or(Vec2{})};
    for (const Pointer& p : pointers_)
      if (p.hit == r || p.press == r) e = {p.id, p.pos};
    if (r.live()) deliver(*r, &PointerHandler::onPointerExit, e);
  }
  std::erase_if(pointers_, [](const Pointer& p) { return !p.down; });
  if (dirty_) refresh();
}

// ---- keys and focus -------------------------------------------------------------------------------

int UiSystem::frontPanel() const {
  for (size_t i = nodes_.size(); i-- > 0 && !behindModal(static_cast<int>(i));)
    if (nodes_[i].panel) return static_cast<int>(i);
  return -1;
}

bool UiSystem::isCandidate(int panel, int node) const {
  if (panel < 0 || node < panel || node >= nodes_[static_cast<size_t>(panel)].end) return false;
  const Selectable* s = nodes_[static_cast<size_t>(node)].selectable;
  return s && interactableNow(*s) && s->navigable();
}

int UiSystem::firstFocus(int panel) const {
  if (panel < 0) return -1;
  if (Selectable* first = nodes_[static_cast<size_t>(panel)].panel->firstSelected()) {
    int i = nodeOf(first->object());
    if (isCandidate(panel, i) && nodes_[static_cast<size_t>(i)].selectable == first) return i;
  }
  for (int i = panel; i < nodes_[static_cast<size_t>(panel)].end; ++i)
    if (isCandidate(panel, i)) return i;
  return -1;
}

void UiSystem::moveFocus(int panel, Vec2 d) {
  // The nearest candidate ahead, sideways distance counting double.
  int from = focus_ ? nodeOf(focus_->object()) : -1;
  if (from < 0) return;
  Vec2 c = nodes_[static_cast<size_t>(from)].screen.center();
  int best = -1;
  float bestScore = 0;
  for (int i = panel; i < nodes_[static_cast<size_t>(panel)].end; ++i) {
    if (i == from || !isCandidate(panel, i)) continue;
    Vec2 v = nodes_[static_cast<size_t>(i)].screen.center() - c;
    float along = dot(v, d), side = std::fabs(v.x * d.y - v.y * d.x);
    if (along < 0.5f) continue;
    float score = along + 2.0f * side;
    if (best < 0 || score < bestScore) best = i, bestScore = score;
  }
  if (best >= 0) {
    focus_ = nodes_[static_cast<size_t>(best)].selectable;
    sound(Sound::Move);
  }
}

void UiSystem::handleKeys(float dt) {
  // The panel in front decides where the focus may be; a new front panel brings the
  // focus to its first choice.
  int front = frontPanel();
  Object* frontObject = front >= 0 ? nodes_[static_cast<size_t>(front)].object : nullptr;
  auto setFocus = [&](int node) {
    focus_ = node >= 0 ? Ref<Selectable>(nodes_[static_cast<size_t>(node)].selectable) : Ref<Selectable>();
  };
  if (focusPanel_.get() != frontObject) {
    focusPanel_ = frontObject;
    setFocus(firstFocus(front));
  } else if (!focus_ || !isCandidate(front, nodeOf(focus_->object()))) {
    setFocus(firstFocus(front));
  }
  if (Selectable* wanted = focusWanted_.get(); wanted && isCandidate(front, nodeOf(wanted->object())))
    focus_ = focusWanted_;
  focusWanted_.reset();

  // Arrows, repeating while held.
  bool step = false;
  Vec2 dir;
  for (const Arrow& a : kArrows)
    if (input_.rawKeyDown(a.key)) {
      repeatKey_ = a.key;
      repeatTimer_ = -kRepeatDelay;
      dir = a.direction;
      step = true;
    }
  if (!step && repeatKey_) {
    if (!input_.rawKey(repeatKey_)) {
      repeatKey_ = nullptr;
    } else if ((repeatTimer_ += dt) >= 0) {
      repeatTimer_ = std::fmod(repeatTimer_, kRepeatInterval) - kRepeatInterval;
      for (const Arrow& a : kArrows)
        if (a.key == repeatKey_) dir = a.direction;
      step = true;
    }
  }
  if (step && front >= 0) {
    // The first key shows where the focus is; the next ones move it.
    bool wasVisible = focusVisible_;
    focusVisible_ = true;
    if (Selectable* f = focus_.get(); f && wasVisible && !f->onMove(dir)) moveFocus(front, dir);
  }

  // What the keys press is decided from the screen as it is now, before any of it is
  // pressed: Esc closing a panel must not also reach a button that panel covered.
  keyActions_.clear();
  if (input_.rawKeyDown(kSubmitKey) && focus_ && focus_->object().getComponent<Button>() == focus_.get()) {
    focusVisible_ = true;
    keyActions_.push_back({&focus_->object(), PressKind::Click});
  }
  if (input_.rawKeyDown(kCancelKey) && front >= 0)
    if (Button* cancel = nodes_[static_cast<size_t>(front)].panel->cancelButton(); cancel && pressable(*cancel))
      keyActions_.push_back({&cancel->object(), PressKind::Click});
  for (size_t i = static_cast<size_t>(std::max(modalFrom_, 0)); i < nodes_.size(); ++i) {
    const Node& n = nodes_[i];
    Button* b = n.button;
    if (b && !b->hotkey().empty() && input_.rawKeyDown(b->hotkey()) && pressable(*b) &&
        !contains(hotkeyHeld_, n.object))
      keyActions_.push_back({n.object, PressKind::Down});
  }
  for (const Ref<Object>& held : hotkeyHeld_) {
    Button* b = held ? held->getComponent<Button>() : nullptr;
    if (!b || input_.keyUp(b->hotkey()) || !input_.rawKey(b->hotkey())) keyActions_.push_back({held, PressKind::Up});
  }

  for (const KeyAction& a : keyActions_) {
    Object* o = a.target.get();
    Button* b = o ? o->getComponent<Button>() : nullptr;
    PointerEvent e{PointerEvent::kKeyboardPointer, b ? b->screenRect().center() : Vec2{}};
    switch (a.kind) {
      case PressKind::Click:
        if (!b || !pressable(*b)) break;
        deliver(*o, &PointerHandler::onPointerDown, e);
        deliver(*o, &PointerHandler::onPointerUp, e);
        if (pressable(*b)) click(*o, e.pointerId, e.position);
        break;
      case PressKind::Down:
        if (!b || !pressable(*b)) break;
        hotkeyHeld_.push_back(a.target);
        deliver(*o, &PointerHandler::onPointerDown, e);
        break;
      case PressKind::Up:
        std::erase(hotkeyHeld_, a.target);
        if (!o) break;
        deliver(*o, &PointerHandler::onPointerUp, e);
        if (b && pressable(*b)) click(*o, e.pointerId, e.position);
        break;
    }
    if (dirty_) refresh();
  }
}

// ---- scripted presses ----------------------------------------------------------------------------------

void UiSystem::handlePresses(World& world) {
  for (const Press& pr : presses_) {
    if (dirty_) refresh();
    Object* o = world.find(pr.path);
    Button* b = o ? o->getComponent<Button>() : nullptr;
    PointerEvent e{PointerEvent::kScriptPointer, b ? b->screenRect().center() : Vec2{}};
    if (pr.kind == PressKind::Up) {
      // Lets go of a hold: the up reaches the button whatever became of it meanwhile.
      if (!o || !contains(scriptHeld_, o)) {
        log_.write("button " + pr.path + " not held");
        continue;
      }
      std::erase(scriptHeld_, o);
      deliver(*o, &PointerHandler::onPointerUp, e);
      if (b && pressable(*b)) click(*o, e.pointerId, e.position);
      deliver(*o, &PointerHandler::onPointerExit, e);
      continue;
    }
    const char* refusal = !o                        ? "missing"
                          : !b                      ? "no button"
                          : !shown(*b)              ? "hidden"
                          : behindModal(nodeOf(*o)) ? "behind a modal screen"
                          : !b->interactable()      ? "not interactable"
                                                    : nullptr;
    if (refusal) {
      log_.write("button " + pr.path + " not pressable (" + refusal + ")");
      continue;
    }
    if (contains(scriptHeld_, o)) continue;  // held already
    deliver(*o, &PointerHandler::onPointerEnter, e);
    deliver(*o, &PointerHandler::onPointerDown, e);
    if (pr.kind == PressKind::Down) {
      scriptHeld_.push_back(o);
      continue;
    }
    deliver(*o, &PointerHandler::onPointerUp, e);
    if (pressable(*b)) click(*o, e.pointerId, e.position);
    deliver(*o, &PointerHandler::onPointerExit, e);
  }
  presses_.clear();
  for (const std::string& operation : pressesCalling_) {
    if (dirty_) refresh();
    for (size_t i = static_cast<size_t>(std::max(modalFrom_, 0)); i < nodes_.size(); ++i) {
      Button* b = nodes_[i].button;
      if (!b || !b->calls(operation) || !pressable(*b)) continue;
      Object& o = *nodes_[i].object;
      PointerEvent e{PointerEvent::kScriptPointer, b->screenRect().center()};
      deliver(o, &PointerHandler::onPointerDown, e);
      deliver(o, &PointerHandler::onPointerUp, e);
      if (pressable(*b)) click(o, e.pointerId, e.position);
      break;
    }
  }
  pressesCalling_.clear();
  if (dirty_) refresh();
}

}  // namespace wf
