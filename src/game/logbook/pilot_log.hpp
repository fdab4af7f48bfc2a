#pragma once
// The logbook's pages in the menu: a LogbookPageButton (PILOT LOG on the main panel,
// RECORDS on the pilot log) copies its page from a template the first time it is pressed
// and shows it; PilotStatsPage fills the pilot log's columns from the logbook's keys each
// time it is shown.
#include <string>

#include "engine/scene/object.hpp"

namespace wf {

class PrefStore;
class Text;

class LogbookPageButton : public Component {
 public:
  Ref<Object> pageTemplate;
  /// Where the page goes (the menu's canvas; by default the button's root); it is drawn
  /// over everything there.
  Ref<Object> canvas;

  static void describe(TypeBuilder& t);

  void Open();

 private:
  Ref<Object> page_;
};

class PilotStatsPage : public Component {
 public:
  /// One column each: label lines and value lines, filled in the same order.
  Ref<Text> flyingLabels, flyingValues;
  Ref<Text> killsLabels, killsValues;
  Ref<Text> deathsLabels, deathsValues;

  static void describe(TypeBuilder& t);

  void onEnable() override;

  /// "1:02:03" for hours, "2:03" under an hour.
  static std::string clockText(int seconds);
  /// "12 of 80 (15%)"; "none fired" for none.
  static std::string ratioText(int hit, int fired);
};

}  // namespace wf
