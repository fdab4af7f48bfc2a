#pragma once
// The root of a screen of UI. Its elements are the objects below it; they are laid out
// in canvas units and drawn scaled to the window, so one layout authored for the
// reference resolution fits any window:
//
//   Expand               (default) the whole reference area stays on screen: the scale
//                        is the smaller of width / reference width and height /
//                        reference height; the spare room goes to the longer side
//   Shrink               the reference area covers the screen (the larger ratio)
//   MatchWidthOrHeight   follows the width (matchWidthOrHeight 0), the height (1), or a
//                        blend between them
//
// Canvases draw in `sortOrder` (then in the order they were enabled), later ones on top,
// all under the immediate-mode GUI (sights, marks, the radar) unless `overGui`: a screen
// that covers the game (a pause or end-of-level panel) draws over the GUI too. A `modal`
// canvas shown (an advertisement, a dialog) takes all input: what is drawn below it
// receives no pointer, key or scripted press, and the game reads no input
// (Input::setWithheld) until it is gone. `scaleFactor` (1) scales the canvas on top of
// its match to the screen (the player's HUD scale on the battle HUD); what is anchored
// to an edge stays at that edge.
#include <cstdint>

#include "core/color.hpp"
#include "core/vec2.hpp"
#include "engine/data/enum_names.hpp"
#include "engine/ui/ui_component.hpp"

namespace wf {

enum class ScreenMatch { Expand, Shrink, MatchWidthOrHeight };
template <>
struct EnumNames<ScreenMatch> {
  static constexpr const char* names[] = {"Expand", "Shrink", "MatchWidthOrHeight"};
};

/// Canvas units to screen pixels for a screen of `screen` pixels.
float canvasScale(Vec2 screen, Vec2 reference, ScreenMatch match, float matchWidthOrHeight);

class Canvas : public UiComponent {
 public:
  static void describe(TypeBuilder& t);

  void onEnable() override;
  void onDisable() override;

  Vec2 referenceResolution() const { return referenceResolution_; }
  ScreenMatch screenMatch() const { return screenMatch_; }
  float matchWidthOrHeight() const { return matchWidthOrHeight_; }
  int sortOrder() const { return sortOrder_; }
  bool overGui() const { return overGui_; }
  bool modal() const { return modal_; }
  /// The colour of the ring round the element the keyboard or gamepad has focused.
  Color focusColor() const { return focusColor_; }
  /// Canvas units to screen pixels, as of the last layout.
  float scale() const { return scale_; }
  float scaleFactor() const { return scaleFactor_; }
  void setScaleFactor(float f) { scaleFactor_ = f > 0.01f ? f : 0.01f; }

 private:
  friend class UiSystem;
  Vec2 referenceResolution_{1280, 720};
  ScreenMatch screenMatch_ = ScreenMatch::Expand;
  float matchWidthOrHeight_ = 0.0f;
  int sortOrder_ = 0;
  bool overGui_ = false;
  bool modal_ = false;
  Color focusColor_{1.0f, 0.82f, 0.25f, 1.0f};
  float scaleFactor_ = 1.0f;
  float scale_ = 1.0f;
  uint64_t serial_ = 0;  // enable order, for canvases of equal sortOrder
};

}  // namespace wf
