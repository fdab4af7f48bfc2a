#pragma once
// The combat message protocol. Damage travels only as "ApplyDamage" carrying a
// DamageInfo; a death is announced as "OnDead" carrying the killer, to the dead
// object's own components. Both are delivered inside the sending call and need no
// receiver.
#include "engine/scene/message.hpp"
#include "engine/scene/object.hpp"

namespace wf {

/// The argument of "ApplyDamage": hit points to remove and who gets the credit.
struct DamageInfo {
  int damage = 0;
  /// The aircraft whose projectile hit, or for a crash the object crashed into.
  /// May be none or already destroyed.
  Ref<Object> owner;
};

inline const MessageKey<DamageInfo> kApplyDamage{"ApplyDamage"};
/// The argument is the killer: the owner of the DamageInfo that emptied the hit points.
inline const MessageKey<Ref<Object>> kOnDead{"OnDead"};

}  // namespace wf
