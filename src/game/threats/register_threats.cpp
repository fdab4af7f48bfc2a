#include "threats/register_threats.hpp"

#include "engine/data/registry.hpp"
#include "threats/difficulty_choice.hpp"
#include "threats/difficulty_director.hpp"

namespace wf {

void registerThreatComponents(ComponentRegistry& registry) {
  registry.add<DifficultyDirector>();
  registry.add<DifficultyChoice>();
}

}  // namespace wf
