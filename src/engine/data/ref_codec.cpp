/*
 * Converts object references between JSON and pointers through the lookups the load context
 * offers, and keeps the table of component type names used in error texts. A context without a
 * lookup refuses that form of reference.
 */
#include "engine/data/ref_codec.hpp"

#include <map>
#include <typeindex>

namespace wf::detail {

std::string readObjectRef(Object*& out, const json& j, LoadContext& ctx) {
  out = nullptr;
  if (j.is_null()) return {};
  std::string error;
  if (j.is_string()) {
    if (!ctx.findObject) return "object references are not allowed here";
    out = ctx.findObject(j.get<std::string>(), error);
    // The lookup must fill the error when it finds nothing, because callers take an empty text as
    // success.
    return out ? std::string() : error;
  }
  if (j.is_object() && j.size() == 1 && j.contains("template") && j["template"].is_string()) {
    if (!ctx.findTemplate) return "template references are not allowed here";
    out = ctx.findTemplate(j["template"].get<std::string>(), error);
    return out ? std::string() : error;
  }
  return "expected an object path, {\"template\": name} or null, got " + j.dump();
}

json writeObjectRef(const Object* o) {
  if (!o) return nullptr;
  if (!o->world()) return json{{"template", const_cast<Object*>(o)->root().name()}};
  return o->path();
}

}  // namespace wf::detail

namespace wf {
namespace {
// Being local to the function, the table is built on first use, even by code running during static
// initialisation.
std::map<std::type_index, std::string>& typeNames() {
  static std::map<std::type_index, std::string> names;
  return names;
}
}  // namespace

void rememberComponentTypeName(const std::type_info& type, const std::string& name) { typeNames()[type] = name; }

std::string componentTypeName(const std::type_info& type) {
  auto it = typeNames().find(type);
  return it != typeNames().end() ? it->second : type.name();
}
}  // namespace wf
