#pragma once
// The failure screen's "RETRY FROM CHECKPOINT" button (data/templates/replays.json): the
// recorder puts it beside Restart and shows it once a checkpoint beyond the first has
// been reached; pressed, it asks the recorder for the retry, which the run carries out
// after the frame (the battle's input played again up to the checkpoint).
#include "engine/scene/object.hpp"

namespace wf {

class ComponentRegistry;

class CheckpointRetry : public Component {
 public:
  static void describe(TypeBuilder& t);
  void Retry();
};

void registerReplayComponents(ComponentRegistry& registry);

}  // namespace wf
