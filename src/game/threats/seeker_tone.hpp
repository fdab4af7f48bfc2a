#pragma once
// The player's own seeker heard: while the current weapon is a seeker, a low tone when a
// target is inside its cone and lock range (searching), a higher one once it has locked.
// It only reads the launcher; the lock-on rules are the launcher's.
#include "engine/data/enum_names.hpp"
#include "engine/scene/object.hpp"

namespace wf {

class AudioSource;

enum class SeekerHeard { Silent = 0, Searching = 1, Locked = 2 };

template <>
struct EnumNames<SeekerHeard> {
  static constexpr const char* names[] = {"Silent", "Searching", "Locked"};
};

class SeekerTone : public Component {
 public:
  float volume = 0.35f;

  static void describe(TypeBuilder& t);

  void lateUpdate() override;
  void onDisable() override;

  SeekerHeard heard() const { return state; }

 private:
  SeekerHeard Listen() const;

  SeekerHeard state = SeekerHeard::Silent;
  Ref<AudioSource> source_;
};

}  // namespace wf
