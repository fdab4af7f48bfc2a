/*
 * Interns message names for the whole process: an id is the name's index in a deque that grows and
 * never shrinks, so references from messageName stay valid. An id never given out makes at()
 * throw.
 */
#include "engine/scene/message.hpp"

#include <deque>
#include <unordered_map>

namespace wf {

namespace {
struct MessageNames {
  std::unordered_map<std::string, MessageId> ids;
  std::deque<std::string> names;
};
MessageNames& messageTable() {
  static MessageNames t;
  return t;
}
}  // namespace

MessageId internMessage(std::string_view name) {
  auto& t = messageTable();
  auto it = t.ids.find(std::string(name));
  if (it != t.ids.end()) return it->second;
  MessageId id = static_cast<MessageId>(t.names.size());
  t.names.emplace_back(name);
  t.ids.emplace(std::string(name), id);
  return id;
}

const std::string& messageName(MessageId id) { return messageTable().names.at(id); }

}  // namespace wf
