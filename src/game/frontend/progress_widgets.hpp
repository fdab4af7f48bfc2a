#pragma once
// The loading panel's running progress: a circle that fills and starts again forever
// with its percentage (CircleSlider), a slider that runs once from 0 to 1 each time it
// is shown (SliderRunTo1), and a text that shows a slider's value as a percentage
// (SliderValuePass, bound to the slider's value-changed list). At the default speed of
// 0.5 a run takes 2 seconds.
#include <string>

#include "engine/scene/object.hpp"

namespace wf {

class Image;
class Slider;
class Text;

class CircleSlider : public Component {
 public:
  bool running = true;
  /// Progress per second.
  float speed = 0.5f;
  /// Optional: shows the whole percent of the fill, "0%" to "100%".
  Ref<Text> percentText;

  static void describe(TypeBuilder& t);
  void start() override;
  void update() override;

 private:
  Ref<Image> image;
  float progress = 0;
};

class SliderRunTo1 : public Component {
 public:
  bool running = true;
  /// Progress per second.
  float speed = 0.5f;

  static void describe(TypeBuilder& t);
  void start() override;
  void update() override;
  /// Puts the slider back to 0 and arms the next run (the progress so far is kept).
  void onDisable() override;

 private:
  Ref<Slider> slider;
  float progress = 0;
};

class SliderValuePass : public Component {
 public:
  static void describe(TypeBuilder& t);
  void start() override;
  /// Shows value × 100 rounded to the nearest whole number (halves to the even one),
  /// followed by "%".
  void UpdateProgress(float value);

  /// The text UpdateProgress writes for a value.
  static std::string percent(float value);

 private:
  Ref<Text> percentText;
};

}  // namespace wf
