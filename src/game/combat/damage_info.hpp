#pragma once
// The combat message protocol. Damage travels only as "ApplyDamage" carrying a
// DamageInfo; a death is announced as "OnDead" carrying the killer, to the dead
// object's own components. Both are delivered inside the sending call and need no
// receiver.
#include "engine/scene/message.hpp"
#include "engine/scene/object.hpp"

#include <utility>

namespace wf {

/// The argument of "ApplyDamage": hit points to remove and who gets the credit.
struct DamageInfo {
  DamageInfo() = default;
  DamageInfo(int points, Ref<Object> by, Ref<Object> struckWith = {})
      : damage(points), owner(std::move(by)), source(std::move(struckWith)) {}

  int damage = 0;
  /// The aircraft whose projectile hit, or for a crash the object crashed into.
  /// May be none or already destroyed.
  Ref<Object> owner;
  /// The projectile that struck (a round, a missile); none for a crash.
  Ref<Object> source;
};

inline const MessageKey<DamageInfo> kApplyDamage{"ApplyDamage"};
/// The argument is the killer: the owner of the DamageInfo that emptied the hit points.
inline const MessageKey<Ref<Object>> kOnDead{"OnDead"};

}  // namespace wf
