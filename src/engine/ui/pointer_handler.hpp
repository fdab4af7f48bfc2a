#pragma once
// Pointer notifications. A component on a UI element's object that also derives from
// PointerHandler gets them when a pointer (mouse, finger, the keyboard's press, a sim
// script's press) acts on that element:
//
//   class PressedBtn : public Component, public PointerHandler {
//     void onPointerDown(const PointerEvent&) override { ... }
//   };
//
// Per element and pointer the order is enter, down, (up, click), exit. Every down is
// followed by exactly one up, also when the pointer is cancelled, leaves the screen or
// the element is hidden meanwhile; a click follows the up only when the pointer is
// released over the element while it is still shown and interactable. Elements with a
// button or slider that is not interactable get none of them.
#include "engine/ui/ui_types.hpp"

namespace wf {

class PointerHandler {
 public:
  virtual ~PointerHandler() = default;
  virtual void onPointerEnter(const PointerEvent&) {}
  virtual void onPointerExit(const PointerEvent&) {}
  virtual void onPointerDown(const PointerEvent&) {}
  virtual void onPointerUp(const PointerEvent&) {}
  virtual void onPointerClick(const PointerEvent&) {}
  /// While pressed: every frame the pressing pointer has moved (wherever it is).
  virtual void onPointerDrag(const PointerEvent&) {}
};

}  // namespace wf
