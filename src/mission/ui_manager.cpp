#include "mission/ui_manager.hpp"

namespace wf {

Sequence UIManager::LevelFailedSequence() { co_return; }

}  // namespace wf
