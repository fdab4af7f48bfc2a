#pragma once
// Base of the UI's own components. The UI keeps a flattened list of the elements of
// every canvas; a UI component that is enabled or disabled (which includes its object
// being shown or hidden, and destruction) tells the UI that the list must be rebuilt.
// Each one also carries its element's rectangle as the last layout left it.
#include "core/rect.hpp"
#include "engine/scene/component.hpp"

namespace wf {

class UiSystem;
class RectTransform;
class Graphic;
class Selectable;
class Button;
class Panel;

/// The UI components an element is made of, as the UI's element list keeps them.
struct UiParts {
  RectTransform* rect = nullptr;
  Graphic* graphic = nullptr;
  Selectable* selectable = nullptr;
  Button* button = nullptr;
  Panel* panel = nullptr;
};

class UiComponent : public Component {
 public:
  void onEnable() override;
  void onDisable() override;
  /// The element's rectangle on screen in GUI pixels (origin top left), as of the last
  /// layout; empty before the first one.
  Rect screenRect() const { return screenRect_; }

 protected:
  /// The UI of this component's engine, or nullptr in a world without one.
  UiSystem* ui() const;
  /// Takes its place among its element's parts (the first of each kind counts).
  virtual void joinParts(UiParts& parts) { (void)parts; }

 private:
  friend class UiSystem;
  Rect screenRect_;
};

}  // namespace wf
