#pragma once
// The component field registry. Every component type describes itself once: its name,
// its fields (tuning fields that data files set and copies inherit, state fields that
// only the sim's --watch reads), the named messages it handles, and the operations data
// files may call (a button's on-click list). Loader, copier, --watch and error messages
// all work from this one description.
//
// A component declares `static void describe(TypeBuilder& t);` in its header and writes
// it in its .cpp (type_builder.hpp); typeInfo<T>() builds the description on first use.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <variant>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/scene/message.hpp"

namespace wf {

class Component;
class FieldType;
class TypeBuilder;
struct LoadContext;
struct CopyContext;

enum class FieldKind { Tuning, State };

/// Hook bits: which per-frame hooks a component type overrides.
enum HookBits : uint32_t {
  kHookFixedUpdate = 1u << 0,
  kHookUpdate = 1u << 1,
  kHookLateUpdate = 1u << 2,
  kHookGui = 1u << 3,
};

/// A field's place in its component, its value type erased (see TypeBuilder::field).
using ErasedMember = char Component::*;

struct FieldInfo {
  std::string name;
  FieldKind kind = FieldKind::Tuning;
  const FieldType* type = nullptr;
  ErasedMember member = nullptr;
  /// The field's value in a component: undoes the erasure of `member`.
  void* (*at)(Component&, ErasedMember) = nullptr;

  /// Sets the field from JSON; returns an error text, empty when fine.
  std::string read(Component& c, const nlohmann::json& j, LoadContext& ctx) const;
  nlohmann::json write(const Component& c) const;
  /// Copies the value from a source component into a copy, remapping references
  /// that point inside the copied tree.
  void copy(const Component& from, Component& to, const CopyContext& ctx) const;
  const char* typeName() const;
};

/// What an operation callable from data takes: nothing, or one int, float, bool or string.
enum class ArgumentKind { None, Int, Float, Bool, String };
using OperationArgument = std::variant<std::monostate, int, float, bool, std::string>;
/// "int", "float", "bool", "string", or "no argument".
const char* argumentKindName(ArgumentKind k);

struct OperationInfo {
  std::string name;
  ArgumentKind argument = ArgumentKind::None;
  /// Calls the operation; the argument holds the kind the operation takes.
  std::function<void(Component&, const OperationArgument&)> call;
};

struct MessageHandler {
  MessageId id;
  size_t argType;  // hash of the argument type, 0 when the handler takes none
  std::function<void(Component&, const void* arg)> call;
};

struct TypeInfo {
  std::string name;
  std::unique_ptr<Component> (*create)() = nullptr;
  uint32_t hooks = 0;
  std::vector<FieldInfo> fields;
  std::vector<MessageHandler> messages;
  std::vector<OperationInfo> operations;

  const FieldInfo* field(std::string_view n) const {
    for (auto& f : fields)
      if (f.name == n) return &f;
    return nullptr;
  }
  const OperationInfo* operation(std::string_view n) const {
    for (auto& o : operations)
      if (o.name == n) return &o;
    return nullptr;
  }
};

/// The registered name of a component type, looked up at run time so that naming a
/// type does not need its whole description compiled in. Types never described (an
/// interface a component implements) give their C++ name.
std::string componentTypeName(const std::type_info& type);

namespace detail {
template <class T>
constexpr uint32_t hookMask() {
  uint32_t m = 0;
  if constexpr (!std::is_same_v<decltype(&T::fixedUpdate), void (Component::*)()>) m |= kHookFixedUpdate;
  if constexpr (!std::is_same_v<decltype(&T::update), void (Component::*)()>) m |= kHookUpdate;
  if constexpr (!std::is_same_v<decltype(&T::lateUpdate), void (Component::*)()>) m |= kHookLateUpdate;
  if constexpr (!std::is_same_v<decltype(&T::onGui), void (Component::*)()>) m |= kHookGui;
  return m;
}
/// Runs a type's describe into a new description that lives as long as the program.
const TypeInfo& buildTypeInfo(const std::type_info& type, std::unique_ptr<Component> (*create)(), uint32_t hooks,
                              void (*describe)(TypeBuilder&));
}  // namespace detail

/// The description of component type T, built on first use from T::describe.
template <class T>
const TypeInfo& typeInfo() {
  static const TypeInfo& info = detail::buildTypeInfo(
      typeid(T), []() -> std::unique_ptr<Component> { return std::unique_ptr<Component>(new T()); },
      detail::hookMask<T>(), [](TypeBuilder& b) { T::describe(b); });
  return info;
}

}  // namespace wf
