/*
 * Passes a button's Retry on to the engine's ReplayRecorder, doing nothing when there is none, and
 * adds the component type to the registry.
 */
#include "replays/checkpoint_retry.hpp"

#include "engine/data/registry.hpp"
#include "engine/data/type_builder.hpp"
#include "replays/replay_recorder.hpp"

namespace wf {

void CheckpointRetry::describe(TypeBuilder& t) {
  t.name("CheckpointRetry");
  t.operation("Retry", &CheckpointRetry::Retry);
}

void CheckpointRetry::Retry() {
  if (ReplayRecorder* recorder = ReplayRecorder::of(engine())) recorder->requestRetry();
}

void registerReplayComponents(ComponentRegistry& registry) { registry.add<CheckpointRetry>(); }

}  // namespace wf
