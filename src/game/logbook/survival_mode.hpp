#pragma once
// The survival arena: the skirmish flown for the record. The menu's SURVIVAL button
// (SurvivalButton) marks the next load of the arena as a survival run; the arena's
// SurvivalMode then lets the waves grow further and, when the player's jet is lost (no
// revival), stores the pilot's statistics and the run (wave, kills, time, score) in the
// top-ten table as one change. A run that makes the table asks for the pilot's name over
// the failure screen (NameEntry), "PILOT" until one is given. TRY AGAIN flies another
// survival run; the menu ends the mode.
#include <string>

#include "engine/scene/object.hpp"
#include "logbook/survival_table.hpp"

namespace wf {

class SkirmishManager;
class Text;

class SurvivalMode : public Component {
 public:
  Ref<SkirmishManager> skirmish;
  /// Copied over the failure screen when a run makes the table.
  Ref<Object> nameEntryTemplate;
  /// The failure screen's second line: the run's place in the table.
  Ref<Text> resultHint;
  /// The largest wave of a survival run (the skirmish keeps its own).
  int maxWaveSize = 16;

  static void describe(TypeBuilder& t);

  void onCreate() override;
  void start() override;
  void update() override;

  bool running() const { return on_; }
  /// The run's place in the table (0 the best), -1 when it did not make it or is not over.
  int rank() const { return rank_; }
  const survival::Run& run() const { return run_; }
  /// The name entered for the run just stored.
  void ConfirmName(const std::string& name);

 private:
  void EndRun();
  Sequence ShowResult();

  bool on_ = false;
  bool over_ = false;
  double start_ = 0;
  int rank_ = -1;
  survival::Run run_;
};

class SurvivalButton : public Component {
 public:
  static void describe(TypeBuilder& t);

  /// A menu that opens ends any survival mode a run left set.
  void onCreate() override;
  /// Starts a survival run: the arena, marked for the record.
  void StartSurvival();
};

}  // namespace wf
