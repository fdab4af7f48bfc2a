/*
 * Counts a button's clicks, runs the operations on its on-click list, and answers whether a click
 * would call a given operation.
 */
#include "engine/ui/button.hpp"

#include "engine/data/type_builder.hpp"

namespace wf {

void Button::describe(TypeBuilder& t) {
  t.name("Button");
  Selectable::describe(t);
  t.field("onClick", &Button::onClick_);
  t.field("hotkey", &Button::hotkey_);
  t.state("clicks", &Button::clicks_);
}

void Button::onPointerClick(const PointerEvent&) {
  ++clicks_;
  invokeAll(onClick_);
}

bool Button::calls(std::string_view operation) const {
  // Entries without an operation never match.
  for (const OperationCall& c : onClick_)
    if (c.operation && c.operation->name == operation) return true;
  return false;
}

}  // namespace wf
