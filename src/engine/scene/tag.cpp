/*
 * Numbers tag names in order of first interning in one process-wide table, which converts names to
 * ids and back.
 */
#include "engine/scene/tag.hpp"

#include <deque>
#include <unordered_map>

namespace wf {

namespace {
struct TagNames {
  std::unordered_map<std::string, TagId> ids;
  // A deque, so references tagName hands out survive later additions; "Untagged" fills slot 0,
  // making the first interned tag 1.
  std::deque<std::string> names{"Untagged"};
};
TagNames& tagTable() {
  static TagNames t;
  return t;
}
}  // namespace

TagId internTag(std::string_view name) {
  if (name.empty() || name == "Untagged") return kUntagged;
  auto& t = tagTable();
  auto it = t.ids.find(std::string(name));
  if (it != t.ids.end()) return it->second;
  TagId id = static_cast<TagId>(t.names.size());
  t.names.emplace_back(name);
  t.ids.emplace(std::string(name), id);
  return id;
}

const std::string& tagName(TagId id) { return tagTable().names.at(id); }

// Never adds the name; 64 signed bits keep -1 distinct from every TagId.
int64_t findTag(std::string_view name) {
  if (name.empty() || name == "Untagged") return kUntagged;
  auto& t = tagTable();
  auto it = t.ids.find(std::string(name));
  return it == t.ids.end() ? -1 : static_cast<int64_t>(it->second);
}

}  // namespace wf
