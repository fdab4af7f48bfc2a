/*
 * Puts the training's components, with the first hints and the menu's launcher, into the registry
 * the caller passes in.
 */
#include "training/register_training.hpp"

#include "engine/data/registry.hpp"
#include "training/first_hints.hpp"
#include "training/training_coach.hpp"
#include "training/training_pilot.hpp"

namespace wf {

void registerTrainingComponents(ComponentRegistry& registry) {
  registry.add<TrainingCoach>();
  registry.add<TrainingPilot>();
  registry.add<TrainingLauncher>();
  registry.add<FirstHints>();
}

}  // namespace wf
