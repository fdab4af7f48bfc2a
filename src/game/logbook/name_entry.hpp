#pragma once
// The pilot's name for a record, over the failure screen: "PILOT" to begin with, typed on
// a keyboard (letters, digits, space, Backspace, Enter) or picked from the on-screen keys
// by touch, mouse or a pad's focus (each key calls Type with its character). OK (or
// Enter) hands the name to the arena's SurvivalMode and closes the entry.
#include <string>

#include "engine/scene/object.hpp"

namespace wf {

class Text;

class NameEntry : public Component {
 public:
  Ref<Text> nameText;
  Ref<Text> titleText;

  static void describe(TypeBuilder& t);

  void update() override;

  /// Opens the entry for the record at `rank` (0 the best).
  void Begin(int rank);
  void Type(std::string character);
  void Erase();
  void Confirm();

  const std::string& name() const { return name_; }

 private:
  void Show();

  std::string name_;
  bool fresh_ = true;  // the default name goes at the first character typed
};

}  // namespace wf
