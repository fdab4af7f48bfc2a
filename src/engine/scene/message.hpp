#pragma once
// Named messages ("ApplyDamage", "OnDead"): names are interned once into small ids, so
// delivery compares integers. A MessageKey<Arg> ties a name to its argument type.
#include <cstdint>
#include <string>
#include <string_view>

namespace wf {

using MessageId = uint32_t;

/// Interns a message name; the same name always gives the same id.
MessageId internMessage(std::string_view name);
const std::string& messageName(MessageId id);

template <class Arg>
struct MessageKey {
  explicit MessageKey(std::string_view name) : id(internMessage(name)) {}
  MessageId id;
};

}  // namespace wf
