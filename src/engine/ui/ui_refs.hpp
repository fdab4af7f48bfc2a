#pragma once
// What a screen does to the elements its fields name. A reference may be empty (a
// template without that element, an element already gone): then nothing happens.
#include <string_view>

#include "core/color.hpp"
#include "engine/scene/object.hpp"
#include "engine/ui/text.hpp"

namespace wf {

/// Shows or hides the referenced object.
inline void setShown(const Ref<Object>& o, bool on) {
  if (Object* object = o.get()) object->setActive(on);
}

/// Sets the referenced label's text.
inline void setText(const Ref<Text>& t, std::string_view s) {
  if (Text* text = t.get()) text->setText(s);
}

/// Tints the referenced graphic (an Image or a Text).
template <class G>
void setColor(const Ref<G>& g, Color c) {
  if (G* graphic = g.get()) graphic->setColor(c);
}

}  // namespace wf
