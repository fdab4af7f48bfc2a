/*
 * Collects the button's images and texts once at the start, then repaints them all on each pointer
 * event. Pictures added later are not painted.
 */
#include "frontend/pressed_btn.hpp"

#include "engine/data/type_builder.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_refs.hpp"

namespace wf {

void PressedBtn::describe(TypeBuilder& t) { t.name("PressedBtn"); }

void PressedBtn::start() {
  button = getComponent<Button>();
  // Emptied first so that a second start would not list anything twice.
  images.clear();
  texts.clear();
  // With both lists left empty, tint has nothing to paint.
  if (object().childCount() == 0) return;
  std::vector<Image*> foundImages;
  std::vector<Text*> foundTexts;
  object().getComponentsInChildren(foundImages);
  object().getComponentsInChildren(foundTexts);
  for (Image* i : foundImages) images.emplace_back(i);
  for (Text* t : foundTexts) texts.emplace_back(t);
}

// The caller names a member of ColorBlock, and the colour is read at each event, so later changes
// to the button's set take effect.
void PressedBtn::tint(Color ColorBlock::*which) const {
  const Button* b = button.get();
  if (!b) return;
  const Color c = b->colors().*which;
  for (const Ref<Image>& i : images) setColor(i, c);
  for (const Ref<Text>& t : texts) setColor(t, c);
}

void PressedBtn::onPointerDown(const PointerEvent&) { tint(&ColorBlock::pressed); }
void PressedBtn::onPointerEnter(const PointerEvent&) { tint(&ColorBlock::highlighted); }
void PressedBtn::onPointerExit(const PointerEvent&) { tint(&ColorBlock::normal); }
void PressedBtn::onPointerUp(const PointerEvent&) { tint(&ColorBlock::highlighted); }

}  // namespace wf
