/*
 * Fills the caller's ComponentRegistry with one add call for each type and keeps no state of its
 * own. The includes bring in the class definitions those calls name; scene_routing.hpp alone
 * supplies five of them, from SplashController to EmptyCanvas.
 */
#include "frontend/register_frontend.hpp"

#include "engine/data/registry.hpp"
#include "frontend/hidden_in_browser.hpp"
#include "frontend/main_menu.hpp"
#include "frontend/main_menu_manager.hpp"
#include "frontend/plane_details.hpp"
#include "frontend/pressed_btn.hpp"
#include "frontend/progress_widgets.hpp"
#include "frontend/scene_routing.hpp"
#include "frontend/skirmish_manager.hpp"

namespace wf {

void registerFrontendComponents(ComponentRegistry& registry) {
  registry.add<MainMenuManager>();
  registry.add<PlaneDetails>();
  registry.add<MainMenu>();
  registry.add<SplashController>();
  registry.add<MenuController>();
  registry.add<Mainmeu>();
  registry.add<ActiveCanvas>();
  registry.add<EmptyCanvas>();
  registry.add<PressedBtn>();
  registry.add<CircleSlider>();
  registry.add<SliderRunTo1>();
  registry.add<SliderValuePass>();
  registry.add<SkirmishManager>();
  registry.add<HiddenInBrowser>();
}

}  // namespace wf
