#pragma once
// A picture or a plain colour filling its element. Filled images show a part of
// themselves, `fillAmount` (0..1, clamped whenever it is set), growing from one side
// (Horizontal: from the left, or the right; Vertical: from the bottom, or the top) or
// turning round the middle (Radial360: from the top, or another side, clockwise unless
// told otherwise). An image with `border` is 9-sliced: the border strips (texture pixels,
// drawn one canvas unit per pixel) keep their size and the middle stretches. A filled
// image is not sliced.
#include "engine/data/enum_names.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/ui_types.hpp"

namespace wf {

enum class FillMethod { None, Horizontal, Vertical, Radial360 };
template <>
struct EnumNames<FillMethod> {
  static constexpr const char* names[] = {"None", "Horizontal", "Vertical", "Radial360"};
};

/// Where a fill starts; Auto is the left, the bottom, or the top (radial).
enum class FillOrigin { Auto, Left, Right, Top, Bottom };
template <>
struct EnumNames<FillOrigin> {
  static constexpr const char* names[] = {"Auto", "Left", "Right", "Top", "Bottom"};
};

struct Texture;

class Image : public Graphic {
 public:
  static void describe(TypeBuilder& t);

  void onCreate() override;

  const Texture* texture() const { return texture_; }
  void setTexture(Texture* t) { texture_ = t; }
  float fillAmount() const { return fillAmount_; }
  /// Sets the fill, limited to 0..1.
  void setFillAmount(float f);
  FillMethod fillMethod() const { return fillMethod_; }
  void setFillMethod(FillMethod m) { fillMethod_ = m; }
  FillOrigin fillOrigin() const { return fillOrigin_; }
  void setFillOrigin(FillOrigin o) { fillOrigin_ = o; }
  const Insets& border() const { return border_; }
  void setBorder(const Insets& b) { border_ = b; }

  void draw(UiDrawContext& ctx) override;
  void trace(nlohmann::json& entry) const override;

 private:
  void drawRadial(UiDrawContext& ctx, Rect r, Color c) const;

  Texture* texture_ = nullptr;
  FillMethod fillMethod_ = FillMethod::None;
  float fillAmount_ = 1.0f;
  FillOrigin fillOrigin_ = FillOrigin::Auto;
  bool fillClockwise_ = true;
  Insets border_;
  bool preserveAspect_ = false;
};

}  // namespace wf
