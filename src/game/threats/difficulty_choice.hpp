#pragma once
// A button's companion that shows the stored difficulty and steps it on: Easy, Normal,
// Hard, Ace, then Easy again. The level list carries one; the settings screen's row
// writes the same setting, and the label follows whichever changed it last.
#include <string>

#include "engine/scene/object.hpp"

namespace wf {

class Text;

class DifficultyChoice : public Component {
 public:
  /// Shows prefix + the difficulty's name.
  Ref<Text> label;
  std::string prefix = "DIFFICULTY: ";
  bool upperCase = true;

  static void describe(TypeBuilder& t);

  void start() override;
  void update() override;
  /// Stores the next difficulty (a button's on-click).
  void Next();

 private:
  void Show();
  int shown = -1;
};

}  // namespace wf
