/*
 * Switches its own object off at creation when the device reports a browser, and does nothing
 * elsewhere.
 */
#include "frontend/hidden_in_browser.hpp"

#include "engine/data/type_builder.hpp"
#include "engine/engine.hpp"
#include "engine/platform/device.hpp"

namespace wf {

void HiddenInBrowser::describe(TypeBuilder& t) { t.name("HiddenInBrowser"); }

void HiddenInBrowser::onCreate() {
  if (engine().device().inBrowser()) object().setActive(false);
}

}  // namespace wf
