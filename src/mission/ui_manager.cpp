/*
 * Describes the active camera as state and the reload indicator as a field; the failure sequence
 * finishes at once.
 */
#include "mission/ui_manager.hpp"

#include "engine/data/type_builder.hpp"

namespace wf {

void UIManager::describe(TypeBuilder& t) {
  t.name("UIManager");
  t.state("activeCamera", &UIManager::activeCamera);
  t.field("reloadIndicator", &UIManager::reloadIndicator);
}

Sequence UIManager::LevelFailedSequence() { co_return; }

}  // namespace wf
