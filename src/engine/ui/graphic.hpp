#pragma once
// Something an element draws: an Image or a Text. Its colour tints it; a button that
// shows its states through this graphic multiplies in the colour of its state. A
// graphic that is a raycast target catches pointers: the topmost one under a pointer
// takes it (and passes it to the nearest element at or above it that handles pointers),
// so a panel's background keeps clicks from reaching what lies behind the panel.
#include <nlohmann/json_fwd.hpp>

#include "core/color.hpp"
#include "engine/ui/ui_component.hpp"
#include "engine/ui/ui_draw.hpp"

namespace wf {

class Graphic : public UiComponent {
 public:
  /// The fields every graphic has; derived types call this from their describe.
  static void describe(TypeBuilder& t);

  Color color() const { return color_; }
  void setColor(Color c) { color_ = c; }
  bool raycastTarget() const { return raycastTarget_; }
  void setRaycastTarget(bool on) { raycastTarget_ = on; }
  /// The colour of the state of the button drawn through this graphic (white when none).
  Color stateTint() const { return stateTint_; }
  void setStateTint(Color c) { stateTint_ = c; }
  /// What it is drawn with: its colour times the state colour.
  Color drawColor() const {
    return {color_.r * stateTint_.r, color_.g * stateTint_.g, color_.b * stateTint_.b, color_.a * stateTint_.a};
  }

  /// Appends the quads that draw it, all on one texture.
  virtual void draw(UiDrawContext& ctx) = 0;
  /// What the sim's --ui-trace says about it (adds keys to the element's entry).
  virtual void trace(nlohmann::json& entry) const = 0;

 protected:
  void joinParts(UiParts& p) override {
    if (!p.graphic) p.graphic = this;
  }

  Color color_ = Color::white();
  bool raycastTarget_ = true;
  Color stateTint_ = Color::white();
};

}  // namespace wf
