/*
 * Builds the survival records as parallel text columns. onEnable reads the stored table afresh,
 * adds one line per run to each column's string, then writes the strings to those texts that are
 * set.
 */
#include "logbook/records_page.hpp"

#include "engine/data/type_builder.hpp"
#include "engine/engine.hpp"
#include "engine/prefs/pref_store.hpp"
#include "engine/ui/text.hpp"
#include "logbook/medals.hpp"
#include "logbook/survival_table.hpp"

namespace wf {

void SurvivalRecordsPage::describe(TypeBuilder& t) {
  t.name("SurvivalRecordsPage");
  t.field("ranks", &SurvivalRecordsPage::ranks);
  t.field("names", &SurvivalRecordsPage::names);
  t.field("waves", &SurvivalRecordsPage::waves);
  t.field("kills", &SurvivalRecordsPage::kills);
  t.field("times", &SurvivalRecordsPage::times);
  t.field("scores", &SurvivalRecordsPage::scores);
  t.field("emptyNote", &SurvivalRecordsPage::emptyNote);
}

void SurvivalRecordsPage::onEnable() {
  const std::vector<survival::Run> table = survival::readTable(engine().prefs());
  // Each string begins with its heading, so an empty table still shows the headings and a run's
  // figures stay level across the columns.
  std::string r = "#\n", n = "PILOT\n", w = "WAVE\n", k = "KILLS\n", t = "TIME\n", s = "SCORE\n";
  for (size_t i = 0; i < table.size(); ++i) {
    const survival::Run& run = table[i];
    r += std::to_string(i + 1) + "\n";
    n += run.name + "\n";
    w += std::to_string(run.wave) + "\n";
    k += std::to_string(run.kills) + "\n";
    // Dividing by 10.0 keeps the tenth: 753 becomes 75.3 seconds, where whole-number division
    // would give 75.
    t += formatTime(run.tenths / 10.0) + "\n";
    s += std::to_string(run.score) + "\n";
  }
  const std::pair<const Ref<Text>*, const std::string*> columns[] = {{&ranks, &r}, {&names, &n}, {&waves, &w},
                                                                     {&kills, &k}, {&times, &t}, {&scores, &s}};
  for (const auto& [column, text] : columns)
    if (Text* c = column->get()) c->setText(*text);
  if (Object* note = emptyNote.get()) note->setActive(table.empty());
}

}  // namespace wf
