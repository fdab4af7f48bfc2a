/*
 * Turns a data-written call into a target, a component type, an operation and an argument, and
 * later runs it. Reading resolves the names against the target's components, so wrong names or
 * argument kinds are reported then, and invoke only has to find a component of the stored type.
 * One field type serves both OperationCall and ValueCall; a flag decides whether a float operation
 * may go without a written argument. Writing and copying work from the same resolved members.
 */
#include "engine/data/operation_call.hpp"

#include <nlohmann/json.hpp>

#include "engine/data/json_excerpt.hpp"
#include "engine/data/load_context.hpp"

namespace wf {

void OperationCall::invoke(const OperationArgument& value) const {
  Object* o = target.get();
  if (!o || !type || !operation) return;
  for (auto& c : o->components())
    if (&c->type() == type) {
      // An argument written in data wins over the passed value. With 3 stored, a call with 0.5
      // still passes 3; only an empty argument lets 0.5 through.
      operation->call(*c, std::holds_alternative<std::monostate>(argument) ? value : argument);
      return;
    }
}

namespace {

// The argument as the operation takes it; an int is taken as a float too.
std::string readArgument(OperationArgument& out, const json& j, ArgumentKind kind) {
  auto wrong = [&] {
    return std::string("takes ") + (kind == ArgumentKind::Int ? "an " : "a ") + argumentKindName(kind) + ", got " +
           excerpt(j);
  };
  switch (kind) {
    case ArgumentKind::None:
      return "takes no argument, got " + excerpt(j);
    case ArgumentKind::Int:
      if (!j.is_number_integer() || j.get<int64_t>() < INT32_MIN || j.get<int64_t>() > INT32_MAX) return wrong();
      out = j.get<int>();
      return {};
    case ArgumentKind::Float:
      // Whole numbers pass this test too, so 3 is stored as 3.0f and the variant holds the float
      // the operation expects.
      if (!j.is_number()) return wrong();
      out = j.get<float>();
      return {};
    case ArgumentKind::Bool:
      if (!j.is_boolean()) return wrong();
      out = j.get<bool>();
      return {};
    case ArgumentKind::String:
      if (!j.is_string()) return wrong();
      out = j.get<std::string>();
      return {};
  }
  return wrong();
}

class CallField final : public FieldType {
 public:
  explicit CallField(bool givesValue) : FieldType("{\"target\", \"call\", \"argument\"}"), givesValue_(givesValue) {}

  std::string read(void* v, const json& j, LoadContext& ctx) const override {
    OperationCall& call = *static_cast<OperationCall*>(v);
    // Clearing first and setting the target last leaves a refused call without a target, so invoke
    // does nothing with it.
    call = {};
    if (!j.is_object() || !j.contains("call") || !j["call"].is_string())
      return "expected {\"target\": path, \"call\": \"Component.operation\", \"argument\": value}, got " + excerpt(j);
    for (auto& [key, value] : j.items())
      if (key != "target" && key != "call" && key != "argument")
        return "unknown key '" + key + "' (a call has target, call, argument)";
    Object* target = ctx.owner;
    if (j.contains("target"))
      if (std::string e = detail::readObjectRef(target, j["target"], ctx); !e.empty()) return e;
    // Catches an explicit null target as well, which readObjectRef accepts without an error.
    if (!target) return "a call needs a target object";
    const std::string text = j["call"].get<std::string>();
    // Splits at the last dot: "Menu.open" gives component "Menu" and operation "open", while plain
    // "open" leaves the component empty.
    const size_t dot = text.rfind('.');
    const std::string component = dot == std::string::npos ? std::string() : text.substr(0, dot);
    const std::string name = dot == std::string::npos ? text : text.substr(dot + 1);
    const std::string where = "object '" + target->path() + "'";
    // The component called: the one named, else the only one with such an operation.
    for (auto& c : target->components()) {
      const TypeInfo& t = c->type();
      if (component.empty() ? t.operation(name) == nullptr : t.name != component) continue;
      // Only different types clash. Two components of one type share a TypeInfo, so they pass here
      // and invoke calls the first of them.
      if (call.type && call.type != &t)
        return where + " has more than one component with an operation '" + name + "'; name it as Component." + name;
      call.type = &t;
    }
    if (!call.type)
      return component.empty() ? where + " has no component with an operation '" + name + "'"
                               : where + " has no " + component + " component";
    // A component chosen by name has not yet been checked for the operation, so the lookup can
    // still fail here.
    call.operation = call.type->operation(name);
    if (!call.operation) return call.type->name + " has no operation '" + name + "'";
    const std::string called = call.type->name + "." + name;
    // A missing argument is accepted when the operation takes none, or takes a float in a
    // ValueCall. The argument then stays empty, which is what makes invoke use the passed value.
    if (j.contains("argument")) {
      if (std::string e = readArgument(call.argument, j["argument"], call.operation->argument); !e.empty())
        return called + " " + e;
    } else if (call.operation->argument != ArgumentKind::None &&
               !(givesValue_ && call.operation->argument == ArgumentKind::Float)) {
      ArgumentKind k = call.operation->argument;
      return called + " needs " + (k == ArgumentKind::Int ? "an " : "a ") + argumentKindName(k) + " argument";
    }
    call.target = target;
    return {};
  }

  void write(const void* v, json& out, const WriteContext&) const override {
    const OperationCall& call = *static_cast<const OperationCall*>(v);
    out = json::object();
    detail::writeObjectRef(call.target.get(), out["target"]);
    out["call"] = call.type && call.operation ? call.type->name + "." + call.operation->name : std::string();
    // An empty argument writes no key, so reading the result back leaves it empty again.
    std::visit(
        [&](const auto& a) {
          if constexpr (!std::is_same_v<std::decay_t<decltype(a)>, std::monostate>) out["argument"] = a;
        },
        call.argument);
  }

  void copy(const void* from, void* to, const CopyContext& ctx) const override {
    const OperationCall& s = *static_cast<const OperationCall*>(from);
    OperationCall& d = *static_cast<OperationCall*>(to);
    // The type and operation pointers hold for the copy too, as they describe the type and not one
    // component; only the target needs remapping.
    d = s;
    d.target = s.target.live() ? Ref<Object>(detail::remapObject(s.target.get(), ctx)) : Ref<Object>();
  }

 private:
  bool givesValue_;
};

}  // namespace

const FieldType& FieldTypeOf<OperationCall>::get() {
  static const CallField type(false);
  return type;
}

const FieldType& FieldTypeOf<ValueCall>::get() {
  static const CallField type(true);
  return type;
}

}  // namespace wf
