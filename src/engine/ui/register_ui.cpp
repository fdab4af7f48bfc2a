/*
 * Adds the concrete UI component types to the registry; Selectable is not among them, as it is
 * abstract and its fields come in through derived types such as Slider.
 */
#include "engine/ui/register_ui.hpp"

#include "engine/data/registry.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/panel.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/text.hpp"

namespace wf {

void registerUiComponents(ComponentRegistry& registry) {
  registry.add<Canvas>();
  registry.add<RectTransform>();
  registry.add<Image>();
  registry.add<Text>();
  registry.add<Button>();
  registry.add<Slider>();
  registry.add<Panel>();
}

}  // namespace wf
