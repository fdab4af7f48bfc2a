#pragma once
// The component field registry. Every component type describes itself once: its name,
// its fields (tuning fields that data files set and copies inherit, state fields that
// only the sim's --watch reads), and the named messages it handles. Loader, copier,
// --watch and error messages all work from this one description.
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/scene/message.hpp"

namespace wf {

class Component;
class Object;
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

struct FieldInfo {
  std::string name;
  FieldKind kind = FieldKind::Tuning;
  std::string typeName;
  /// Sets the field from JSON; returns an error text, empty when fine.
  std::function<std::string(Component&, const nlohmann::json&, LoadContext&)> read;
  std::function<nlohmann::json(const Component&)> write;
  /// Copies the value from a source component into a copy, remapping references
  /// that point inside the copied tree.
  std::function<void(const Component&, Component&, const CopyContext&)> copy;
};

struct MessageHandler {
  MessageId id;
  size_t argType;  // hash of the argument type, 0 when the handler takes none
  std::function<void(Component&, const void* arg)> call;
};

struct TypeInfo {
  std::string name;
  std::function<std::unique_ptr<Component>()> create;
  uint32_t hooks = 0;
  std::vector<FieldInfo> fields;
  std::vector<MessageHandler> messages;

  const FieldInfo* field(std::string_view n) const {
    for (auto& f : fields)
      if (f.name == n) return &f;
    return nullptr;
  }
};

template <class T>
const TypeInfo& typeInfo();

/// The registered name of a component type, looked up at run time so that naming a
/// type does not need its whole description (and the types it refers to) compiled in.
std::string componentTypeName(const std::type_info& type);
void rememberComponentTypeName(const std::type_info& type, const std::string& name);

}  // namespace wf
