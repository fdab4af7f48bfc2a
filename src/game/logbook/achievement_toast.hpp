#pragma once
// The toast that announces an achievement: a card at the foot of the screen with its
// title and what it took, for a few seconds of real time (so it shows on a frozen
// completion screen too), one after another when several come at once.
#include <deque>
#include <string>
#include <utility>

#include "engine/scene/object.hpp"

namespace wf {

class Text;

class AchievementToast : public Component {
 public:
  Ref<Object> card;
  Ref<Text> titleText;
  Ref<Text> detailText;
  /// Seconds of real time each toast stays up.
  float showSeconds = 3.5f;

  static void describe(TypeBuilder& t);

  void start() override;
  void Queue(const std::string& title, const std::string& detail);

 private:
  Sequence ShowAll();

  std::deque<std::pair<std::string, std::string>> queue_;
  bool showing_ = false;
};

}  // namespace wf
