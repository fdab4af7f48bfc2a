#pragma once
// The UI components data files may name: Canvas, RectTransform, Image, Text, Button,
// Slider, Panel.
namespace wf {

class ComponentRegistry;
void registerUiComponents(ComponentRegistry& registry);

}  // namespace wf
