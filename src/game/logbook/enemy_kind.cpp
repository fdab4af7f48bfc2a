/*
 * Describes EnemyKind and its `kind` text to the engine's type builder.
 */
#include "logbook/enemy_kind.hpp"

#include "engine/data/type_builder.hpp"

namespace wf {

void EnemyKind::describe(TypeBuilder& t) {
  t.name("EnemyKind");
  t.field("kind", &EnemyKind::kind);
  t.onePerObject();
}

}  // namespace wf
