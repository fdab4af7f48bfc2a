#pragma once

namespace wf {

class ComponentRegistry;

/// The training flight's components.
void registerTrainingComponents(ComponentRegistry& registry);

}  // namespace wf
