#include "engine/ui/panel.hpp"

#include "engine/scene/object.hpp"

namespace wf {

void Panel::showPage(int index) {
  Object& o = object();
  // Hide first, so the page coming up is the newest active one.
  for (size_t i = 0; i < o.childCount(); ++i)
    if (static_cast<int>(i) != index) o.child(i)->setActive(false);
  if (index >= 0 && static_cast<size_t>(index) < o.childCount()) o.child(static_cast<size_t>(index))->setActive(true);
}

}  // namespace wf
