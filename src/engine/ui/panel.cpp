/*
 * Shows or hides a panel by switching its object's active state, and treats the object's direct
 * children as pages, of which showPage() leaves at most one active.
 */
#include "engine/ui/panel.hpp"

#include "engine/data/type_builder.hpp"
#include "engine/scene/object.hpp"
#include "engine/ui/button.hpp"

namespace wf {

void Panel::describe(TypeBuilder& t) {
  t.name("Panel");
  t.field("cancelButton", &Panel::cancelButton_);
  t.field("firstSelected", &Panel::firstSelected_);
  t.operation("show", &Panel::show);
  t.operation("hide", &Panel::hide);
  t.operation("showPage", &Panel::showPage);
}

void Panel::show() { object().setActive(true); }
void Panel::hide() { object().setActive(false); }

void Panel::showPage(int index) {
  Object& o = object();
  // Hide first, so the page coming up is the newest active one.
  for (size_t i = 0; i < o.childCount(); ++i)
    if (static_cast<int>(i) != index) o.child(i)->setActive(false);
  // An index out of range, such as -1, activates nothing, so every page ends up hidden.
  if (index >= 0 && static_cast<size_t>(index) < o.childCount()) o.child(static_cast<size_t>(index))->setActive(true);
}

}  // namespace wf
