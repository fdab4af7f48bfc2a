#include "engine/ui/button.hpp"

namespace wf {

void Button::onPointerClick(const PointerEvent&) { ++clicks_; }

}  // namespace wf
