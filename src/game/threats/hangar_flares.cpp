/*
 * Writes a jet's flare count into a label each time the component is enabled, so a later change
 * shows only at the next enable.
 */
#include "threats/hangar_flares.hpp"

#include "engine/data/type_builder.hpp"
#include "engine/ui/text.hpp"
#include "threats/countermeasures.hpp"

namespace wf {

void HangarFlares::describe(TypeBuilder& t) {
  t.name("HangarFlares");
  t.field("battleJet", &HangarFlares::battleJet);
  t.field("label", &HangarFlares::label);
  t.field("prefix", &HangarFlares::prefix);
}

void HangarFlares::onEnable() {
  const Object* jet = battleJet.get();
  // No jet, or one without Countermeasures, reads as 0.
  const auto* flares = jet ? jet->getComponent<Countermeasures>() : nullptr;
  if (Text* text = label.get()) text->setText(prefix + std::to_string(flares ? flares->flares : 0));
}

}  // namespace wf
