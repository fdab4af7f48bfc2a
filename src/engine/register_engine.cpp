/*
 * Hands one registry to the GUI, physics, audio, render and UI modules in turn; a further engine
 * module needs its own call added here.
 */
#include "engine/register_engine.hpp"

#include "engine/audio/audio_components.hpp"
#include "engine/gui/virtual_joystick.hpp"
#include "engine/physics/register_physics.hpp"
#include "engine/render/register_render.hpp"
#include "engine/ui/register_ui.hpp"

namespace wf {

void registerEngineComponents(ComponentRegistry& registry) {
  registerGuiComponents(registry);
  registerPhysicsComponents(registry);
  registerAudioComponents(registry);
  registerRenderComponents(registry);
  registerUiComponents(registry);
}

}  // namespace wf
