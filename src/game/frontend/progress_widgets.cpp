#include "frontend/progress_widgets.hpp"

#include <cmath>

#include "core/mathf.hpp"
#include "engine/data/type_builder.hpp"
#include "engine/engine.hpp"
#include "engine/time/time.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/text.hpp"

namespace wf {

void CircleSlider::describe(TypeBuilder& t) {
  t.name("CircleSlider");
  t.stage(Stage::Ui);
  t.field("running", &CircleSlider::running);
  t.field("speed", &CircleSlider::speed);
  t.field("percentText", &CircleSlider::percentText);
  t.state("progress", &CircleSlider::progress);
}

void CircleSlider::start() { image = getComponent<Image>(); }

void CircleSlider::update() {
  if (!running) return;
  progress += engine().time().deltaTime() * speed;
  Image* i = image.get();
  if (i) i->setFillAmount(progress);
  if (Text* text = percentText.get()) {
    const float fill = i ? i->fillAmount() : 0.0f;
    text->setText(std::to_string(static_cast<int>(fill * 100.0f)) + "%");
  }
  // Past the end the circle starts again; the frame that got there showed 100%.
  if (progress > 1) progress = 0;
}

void SliderRunTo1::describe(TypeBuilder& t) {
  t.name("SliderRunTo1");
  t.stage(Stage::Ui);
  t.field("running", &SliderRunTo1::running);
  t.field("speed", &SliderRunTo1::speed);
  t.state("progress", &SliderRunTo1::progress);
}

void SliderRunTo1::start() { slider = getComponent<Slider>(); }

void SliderRunTo1::update() {
  if (!running) return;
  progress += engine().time().deltaTime() * speed;
  if (Slider* s = slider.get()) s->setValue(progress);
  if (progress > 1) {
    // The slider stays at its end until the object is hidden and shown again.
    running = false;
    progress = 0;
  }
}

void SliderRunTo1::onDisable() {
  if (Slider* s = slider.get()) s->setValue(0);
  running = true;
}

void SliderValuePass::describe(TypeBuilder& t) {
  t.name("SliderValuePass");
  t.operation("UpdateProgress", &SliderValuePass::UpdateProgress);
}

void SliderValuePass::start() { percentText = getComponent<Text>(); }

std::string SliderValuePass::percent(float value) {
  // The product is a float, as the slider's value is: 0.515 × 100 is 51.5 exactly, not
  // a hair below it. nearbyint rounds halves to the even neighbour (the default mode).
  const float scaled = std::isfinite(value) ? clamp(value * 100.0f, -1e9f, 1e9f) : 0.0f;
  return std::to_string(static_cast<long long>(std::nearbyint(scaled))) + "%";
}

void SliderValuePass::UpdateProgress(float value) {
  if (Text* text = percentText.get()) text->setText(percent(value));
}

}  // namespace wf
