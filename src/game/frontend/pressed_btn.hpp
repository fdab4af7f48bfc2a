#pragma once
// A button whose pictures and captions take its colours themselves: pressing, entering,
// leaving and releasing it paint every image and text of the button (the ones shown
// when it starts) with the pressed, highlighted, normal and highlighted colour of its
// colour set, at once. Made for icon buttons whose icon and caption are white: a button
// without children keeps its colours.
#include <vector>

#include "core/color.hpp"
#include "engine/scene/object.hpp"
#include "engine/ui/pointer_handler.hpp"
#include "engine/ui/ui_types.hpp"

namespace wf {

class Button;
class Image;
class Text;

class PressedBtn : public Component, public PointerHandler {
 public:
  static void describe(TypeBuilder& t);

  void start() override;
  void onPointerDown(const PointerEvent& e) override;
  void onPointerEnter(const PointerEvent& e) override;
  void onPointerExit(const PointerEvent& e) override;
  void onPointerUp(const PointerEvent& e) override;

 private:
  /// Paints every collected image and text with one colour of the button's set.
  void tint(Color ColorBlock::*which) const;

  Ref<Button> button;
  std::vector<Ref<Image>> images;
  std::vector<Ref<Text>> texts;
};

}  // namespace wf
