#pragma once
// The achievements in the menu: AchievementsPage lists every one with how far the pilot
// is (DONE, 3/10, or SOON for one waiting for a part of the game still to come), in two
// columns; AchievementWatcher checks them in the menu whenever the store changes (a jet
// bought), keeps the ones earned and puts up their toasts.
#include <cstdint>

#include "engine/scene/object.hpp"

namespace wf {

class Text;

class AchievementsPage : public Component {
 public:
  /// Two columns, each its titles, what they take and the progress, a line each.
  Ref<Text> leftTitles, leftDetails, leftProgress;
  Ref<Text> rightTitles, rightDetails, rightProgress;
  /// "7 OF 22 EARNED".
  Ref<Text> summary;

  static void describe(TypeBuilder& t);

  void onEnable() override;
};

class AchievementWatcher : public Component {
 public:
  Ref<Object> toastTemplate;

  static void describe(TypeBuilder& t);

  void update() override;

 private:
  uint64_t seen_ = ~uint64_t{0};
};

}  // namespace wf
