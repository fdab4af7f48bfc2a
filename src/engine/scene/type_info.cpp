#include "engine/scene/type_info.hpp"

#include <cxxabi.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <map>
#include <stdexcept>
#include <typeindex>

#include "engine/engine.hpp"
#include "engine/scene/world.hpp"

namespace wf {

namespace {
std::map<std::type_index, std::string>& typeNames() {
  static std::map<std::type_index, std::string> names;
  return names;
}

/// The C++ name of a type that was never described, without its namespaces:
/// "BattleScreens" for wf::BattleScreens.
std::string cppName(const std::type_info& type) {
  int status = 0;
  char* plain = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
  std::string name = status == 0 && plain ? plain : type.name();
  std::free(plain);
  if (size_t colons = name.rfind("::"); colons != std::string::npos && name.find('<') == std::string::npos)
    name = name.substr(colons + 2);
  return name;
}
}  // namespace

std::string componentTypeName(const std::type_info& type) {
  auto it = typeNames().find(type);
  return it != typeNames().end() ? it->second : cppName(type);
}

namespace detail {
const TypeInfo& buildTypeInfo(const std::type_info& type, std::unique_ptr<Component> (*create)(), uint32_t hooks,
                              void (*describe)(TypeBuilder&)) {
  static std::deque<TypeInfo> described;
  TypeInfo& info = described.emplace_back();
  info.create = create;
  info.hooks = hooks;
  TypeBuilder b(info);
  describe(b);
  if (info.name.empty()) info.name = type.name();
  typeNames()[type] = info.name;
  return info;
}
}  // namespace detail

void TypeBuilder::addField(FieldInfo f) {
  // A later declaration of the same name (a derived class) replaces the earlier one.
  for (size_t i = 0; i < info_.fields.size(); ++i)
    if (info_.fields[i].name == f.name) {
      info_.fields[i] = std::move(f);
      lastField_ = i;
      return;
    }
  lastField_ = info_.fields.size();
  info_.fields.push_back(std::move(f));
}

TypeBuilder& TypeBuilder::range(double min, double max) {
  // A range on nothing, on a field without numbers or upside down is a mistake in a
  // describe: it stops the program when the type is first described.
  if (lastField_ >= info_.fields.size()) throw std::logic_error(info_.name + ": range() before any field");
  FieldInfo& f = info_.fields[lastField_];
  if (!f.type->hasNumbers() || !(min <= max))
    throw std::logic_error(info_.name + "." + f.name + ": range() on a field of " + f.type->name());
  f.range = FieldRange{min, max};
  return *this;
}

TypeBuilder& TypeBuilder::doc(std::string meaning, std::string unit) {
  if (lastField_ >= info_.fields.size()) throw std::logic_error(info_.name + ": doc() before any field");
  FieldInfo& f = info_.fields[lastField_];
  f.meaning = std::move(meaning);
  f.unit = std::move(unit);
  return *this;
}

TypeBuilder& TypeBuilder::addOperation(OperationInfo op) {
  // As with fields, a derived class's operation of the same name replaces its base's.
  for (auto& existing : info_.operations)
    if (existing.name == op.name) {
      existing = std::move(op);
      return *this;
    }
  info_.operations.push_back(std::move(op));
  return *this;
}

const char* argumentKindName(ArgumentKind k) {
  switch (k) {
    case ArgumentKind::None:
      return "no argument";
    case ArgumentKind::Int:
      return "int";
    case ArgumentKind::Float:
      return "float";
    case ArgumentKind::Bool:
      return "bool";
    case ArgumentKind::String:
      return "string";
  }
  return "no argument";
}

namespace {
// A field's number as data would give it: whole numbers in full, others in the fewest
// digits that read back as the same float ("3.4e+38", not "3.39999995e+38").
std::string number(double v) {
  char text[40];
  if (v == std::trunc(v) && std::fabs(v) < 1e15) {
    std::snprintf(text, sizeof text, "%.0f", v);
    return text;
  }
  for (int digits = 1; digits <= 17; ++digits) {
    std::snprintf(text, sizeof text, "%.*g", digits, v);
    if (static_cast<float>(std::strtod(text, nullptr)) == static_cast<float>(v)) break;
  }
  return text;
}
}  // namespace

std::string FieldInfo::read(Component& c, const nlohmann::json& j, LoadContext& ctx) const {
  void* value = at(c, member);
  std::string error = type->read(value, j, ctx);
  if (!error.empty() || !range) return error;
  if (std::optional<double> bad = type->outside(value, *range))
    return "expected " + number(range->min) + " to " + number(range->max) + ", got " + number(*bad);
  return {};
}

void FieldInfo::write(const Component& c, nlohmann::json& out) const {
  // Asset names come from the component's engine; a template's component has none.
  World* w = c.object().world();
  WriteContext ctx{w && w->hasEngine() ? &w->engine().assets() : nullptr};
  type->write(at(const_cast<Component&>(c), member), out, ctx);
}

void FieldInfo::copy(const Component& from, Component& to, const CopyContext& ctx) const {
  type->copy(at(const_cast<Component&>(from), member), at(to, member), ctx);
}

const char* FieldInfo::typeName() const { return type->name(); }

}  // namespace wf
