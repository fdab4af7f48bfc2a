#pragma once
// The survival records in the menu: the top-ten table, filled from the store each time
// the page is shown (rank, name, wave, kills, time, score).
#include "engine/scene/object.hpp"

namespace wf {

class Text;

class SurvivalRecordsPage : public Component {
 public:
  /// One column each, a line per record.
  Ref<Text> ranks, names, waves, kills, times, scores;
  /// Shown while the table is empty.
  Ref<Object> emptyNote;

  static void describe(TypeBuilder& t);

  void onEnable() override;
};

}  // namespace wf
