#pragma once

namespace wf {

class ComponentRegistry;

/// The pilot's logbook: medals, best times and statistics beside the game's progress.
void registerLogbookComponents(ComponentRegistry& registry);

}  // namespace wf
