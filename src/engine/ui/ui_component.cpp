/*
 * Passes enabling and disabling on to the UI system; without a world or an engine ui() gives null
 * and the notification is skipped.
 */
#include "engine/ui/ui_component.hpp"

#include "engine/engine.hpp"
#include "engine/scene/world.hpp"
#include "engine/ui/ui_system.hpp"

namespace wf {

UiSystem* UiComponent::ui() const {
  World* w = object().world();
  return w && w->hasEngine() ? &w->engine().ui() : nullptr;
}

void UiComponent::onEnable() {
  if (UiSystem* u = ui()) u->structureChanged();
}

void UiComponent::onDisable() {
  if (UiSystem* u = ui()) u->structureChanged();
}

}  // namespace wf
