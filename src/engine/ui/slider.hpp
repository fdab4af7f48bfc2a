#pragma once
// A value between minValue and maxValue that the player drags (or moves with the arrow
// keys while it has the focus: a tenth of the range a press). It sizes its fill
// element to the value and places its handle element at it, both along its direction,
// and calls its onValueChanged list whenever the value changes (an operation taking a
// float there is given the value).
#include "engine/data/enum_names.hpp"
#include "engine/ui/selectable.hpp"

namespace wf {

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };
template <>
struct EnumNames<SliderDirection> {
  static constexpr const char* names[] = {"LeftToRight", "RightToLeft", "BottomToTop", "TopToBottom"};
};

class RectTransform;

class Slider : public Selectable {
 public:
  static void describe(TypeBuilder& t);

  void onCreate() override;

  float value() const { return value_; }
  /// Sets the value, limited to minValue..maxValue (and whole when wholeNumbers); the
  /// on-value-changed list runs when the value changes.
  void setValue(float v);
  float minValue() const { return minValue_; }
  float maxValue() const { return maxValue_; }
  /// The value as a fraction of the range, 0..1.
  float normalizedValue() const;
  void setNormalizedValue(float t);

  void onPointerDown(const PointerEvent& e) override;
  void onPointerDrag(const PointerEvent& e) override;
  bool onMove(Vec2 direction) override;
  void trace(nlohmann::json& entry) const override;

 protected:
  const char* kindName() const override { return "slider"; }

 private:
  float clampValue(float v) const;
  void updateVisuals();
  bool horizontal() const {
    return direction_ == SliderDirection::LeftToRight || direction_ == SliderDirection::RightToLeft;
  }

  float minValue_ = 0.0f;
  float maxValue_ = 1.0f;
  float value_ = 0.0f;
  bool wholeNumbers_ = false;
  SliderDirection direction_ = SliderDirection::LeftToRight;
  Ref<RectTransform> fillRect_;
  Ref<RectTransform> handleRect_;
  std::vector<ValueCall> onValueChanged_;
};

}  // namespace wf
