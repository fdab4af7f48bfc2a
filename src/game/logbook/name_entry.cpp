/*
 * Edits the name given to a survival record. SurvivalMode makes a copy of the entry and calls
 * Begin with the rank; keyboard codes read in update, and the operations offered to the on-screen
 * keys, then go through Type and Erase, which change name_ and redraw it with Show. Confirm passes
 * name_ to the arena's ConfirmName and destroys the entry's object.
 */
#include "logbook/name_entry.hpp"

#include "engine/data/type_builder.hpp"
#include "engine/engine.hpp"
#include "engine/input/input.hpp"
#include "engine/input/input_code.hpp"
#include "engine/scene/world.hpp"
#include "engine/ui/text.hpp"
#include "logbook/survival_mode.hpp"
#include "logbook/survival_table.hpp"

namespace wf {

void NameEntry::describe(TypeBuilder& t) {
  t.name("NameEntry");
  t.stage(Stage::Ui);
  t.field("nameText", &NameEntry::nameText);
  t.field("titleText", &NameEntry::titleText);
  t.state("name", &NameEntry::name_);
  t.operation("Type", &NameEntry::Type);
  t.operation("Erase", &NameEntry::Erase);
  t.operation("Confirm", &NameEntry::Confirm);
}

void NameEntry::Begin(int rank) {
  name_ = survival::kDefaultName;
  fresh_ = true;
  if (Text* t = titleText.get()) t->setText("NEW RECORD: NUMBER " + std::to_string(rank + 1));
  Show();
}

void NameEntry::Show() {
  if (Text* t = nameText.get()) t->setText(name_ + (name_.size() < survival::kNameLength ? "_" : ""));
}

void NameEntry::Type(std::string character) {
  if (fresh_) name_.clear(), fresh_ = false;
  if (name_.size() < survival::kNameLength) {
    const std::string clean = survival::cleanName(name_ + character + "X");  // the X keeps a typed space
    name_ = clean.substr(0, clean.size() - 1);
  }
  Show();
}

void NameEntry::Erase() {
  // Backspace on the untouched default keeps the rest: PILOT becomes PILO, and the next character
  // no longer clears it.
  fresh_ = false;
  if (!name_.empty()) name_.pop_back();
  Show();
}

void NameEntry::Confirm() {
  // name_ may be empty here; ConfirmName runs it through cleanName, which gives the default back.
  if (auto* arena = world().findObjectOfType<SurvivalMode>()) arena->ConfirmName(name_);
  world().destroy(&object());
}

void NameEntry::update() {
  // A keyboard types straight in; the on-screen keys serve touch, mouse and pads.
  for (const int32_t code : engine().input().codesPressed()) {
    if (code >= key::letter('A') && code <= key::letter('Z')) {
      Type(std::string(1, static_cast<char>('A' + (code - key::letter('A')))));
    } else if (code >= 30 && code <= 39) {  // 1 .. 9, then 0
      // Code 32 gives '1' + 2, which is '3'; 39 is handled apart because 0 comes after 9 in these
      // codes.
      Type(std::string(1, code == 39 ? '0' : static_cast<char>('1' + (code - 30))));
    } else if (code == key::kSpace) {
      Type(" ");
    } else if (code == key::kBackspace) {
      Erase();
    }
  }
}

}  // namespace wf
