#pragma once
// Puts the chosen difficulty into the battle: each enemy, as it first appears, has its
// pilot, its launchers and what they fire scaled by the preset (difficulty.hpp), and,
// where the preset says so, an EvasivePilot beside its pilot. At
// Normal it does nothing at all and switches itself off at start, so a Normal battle is
// the battle as built. The choice is read once, when the battle starts.
#include <memory>
#include <vector>

#include "engine/scene/object.hpp"
#include "engine/scene/tag_list.hpp"
#include "threats/difficulty.hpp"

namespace wf {

class DifficultyDirector : public Component {
 public:
  /// The objects the preset scales as they appear.
  TagNames enemyTags{"Enemy"};

  static void describe(TypeBuilder& t);

  void start() override;
  void update() override;

  Difficulty difficulty() const { return difficulty_; }
  /// How many enemies have been scaled so far.
  int tunedCount() const { return tunedCount_; }

 private:
  void Tune(Object& enemy);
  /// The scaled copy of a projectile template, made once per template.
  Object* ScaledProjectile(Object& source);

  Difficulty difficulty_ = Difficulty::Normal;
  int tunedCount_ = 0;
  std::vector<Ref<Object>> tuned_;
  struct Scaled {
    const Object* source;
    std::unique_ptr<Object> copy;
  };
  std::vector<Scaled> scaled_;
  TagIdList enemyTagIds_;
};

}  // namespace wf
