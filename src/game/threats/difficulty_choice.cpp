/*
 * Keeps a text label in step with the stored difficulty and advances that setting on request.
 * Start, the per-frame update and the press all end in Show, which compares the stored value with
 * the last one it saw and goes on to the text only when they differ.
 */
#include "threats/difficulty_choice.hpp"

#include <cctype>

#include "engine/data/type_builder.hpp"
#include "engine/engine.hpp"
#include "engine/settings/settings.hpp"
#include "engine/ui/text.hpp"
#include "threats/difficulty.hpp"

namespace wf {

void DifficultyChoice::describe(TypeBuilder& t) {
  t.name("DifficultyChoice");
  t.stage(Stage::Ui);
  t.field("label", &DifficultyChoice::label);
  t.field("prefix", &DifficultyChoice::prefix);
  t.field("upperCase", &DifficultyChoice::upperCase);
  t.operation("Next", &DifficultyChoice::Next);
}

void DifficultyChoice::start() { Show(); }

void DifficultyChoice::update() { Show(); }

void DifficultyChoice::Next() {
  // The modulo wraps the last value to the first: 3 + 1 = 4 becomes 0.
  const int next = (static_cast<int>(currentDifficulty(engine().prefs())) + 1) % 4;
  writeSetting(engine().prefs(), Setting::Difficulty, next);
  Show();
}

void DifficultyChoice::Show() {
  const Difficulty d = currentDifficulty(engine().prefs());
  if (static_cast<int>(d) == shown) return;
  shown = static_cast<int>(d);
  Text* text = label.get();
  if (!text) return;
  std::string name = difficultyName(d);
  // toupper is undefined for negative char values, hence the cast to unsigned char.
  if (upperCase)
    for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  text->setText(prefix + name);
}

}  // namespace wf
