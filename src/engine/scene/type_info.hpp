#pragma once
// The component field registry. Every component type describes itself once: its name,
// its fields (tuning fields that data files set and copies inherit, state fields that
// only the sim's --watch reads), the named messages it handles, and the operations data
// files may call (a button's on-click list). Loader, copier, --watch and error messages
// all work from this one description.
//
// A component declares `static void describe(TypeBuilder& t);` in its header and writes
// it in its .cpp (engine/data/type_builder.hpp); typeInfo<T>() builds the description
// on first use. What a field's value type means in data (FieldTypeOf, the JSON) is the
// data module's; the scene only knows a field by its name, kind, place and FieldType.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>
#include <variant>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/scene/cost.hpp"
#include "engine/scene/message.hpp"
#include "engine/scene/stage.hpp"

namespace wf {

class AssetLibrary;
class Component;
class Object;
struct LoadContext;

enum class FieldKind { Tuning, State };

/// Hook bits: which per-frame hooks a component type overrides.
enum HookBits : uint32_t {
  kHookFixedUpdate = 1u << 0,
  kHookUpdate = 1u << 1,
  kHookLateUpdate = 1u << 2,
  kHookGui = 1u << 3,
};
inline constexpr int kHookCount = 4;
/// The hooks in the order of their bits, as the sim's --frame-order names them.
inline constexpr const char* kHookNames[kHookCount] = {"fixedUpdate", "update", "lateUpdate", "onGui"};

/// A field's place in its component, its value type erased (see TypeBuilder::field).
using ErasedMember = char Component::*;

/// What a copy remaps: source object -> its copy, for every object of the copied tree.
struct CopyContext {
  std::vector<std::pair<const Object*, Object*>> map;  // in the order the tree was copied
  void clear() {
    map.clear();
    index_.clear();
  }
  /// The copy of a source object inside the copied tree, or nullptr when outside.
  Object* remap(const Object* source) const {
    if (map.size() <= kSearched) {
      for (auto& [s, c] : map)
        if (s == source) return c;
      return nullptr;
    }
    if (index_.empty()) index_.insert(map.begin(), map.end());
    auto it = index_.find(source);
    return it == index_.end() ? nullptr : it->second;
  }

 private:
  // A small tree (a round, an effect) is searched; a big one is indexed at its first
  // remap, so a template of thousands of objects pointing at its root costs no more than
  // its size.
  static constexpr size_t kSearched = 32;
  mutable std::unordered_map<const Object*, Object*> index_;
};

/// What writing a value back may look up (asset names).
struct WriteContext {
  const AssetLibrary* assets = nullptr;
};

/// The values a number field may take, both ends included (every number of a vector or a
/// list of numbers).
struct FieldRange {
  double min, max;
};

/// How one type of field value is read from data, written back and copied. There is one
/// per value type (float, Vec3, a list of references...), shared by every field of that
/// type; the data module makes them (engine/data/field_type.hpp) and does their JSON.
class FieldType {
 public:
  explicit FieldType(const char* name) : name_(name) {}
  virtual ~FieldType() = default;
  /// How the type is named ("float", "[x, y, z]", "reference").
  const char* name() const { return name_; }
  /// Sets the value from JSON; returns an error text, empty when fine.
  virtual std::string read(void* value, const nlohmann::json& j, LoadContext& ctx) const = 0;
  virtual void write(const void* value, nlohmann::json& out, const WriteContext& ctx) const = 0;
  /// Copies a value into a copy, remapping references that point inside the copied tree.
  virtual void copy(const void* from, void* to, const CopyContext& ctx) const = 0;
  /// Whether the value is made of numbers, so a field of this type may have a range.
  virtual bool hasNumbers() const { return false; }
  /// The first number of the value outside `range`, if any.
  virtual std::optional<double> outside(const void* /*value*/, FieldRange /*range*/) const { return std::nullopt; }

 private:
  const char* name_;
};

/// FieldTypeOf<F>::get() is the FieldType of values of type F (engine/data/field_type.hpp).
template <class F, class Enable = void>
struct FieldTypeOf;

struct FieldInfo {
  std::string name;
  FieldKind kind = FieldKind::Tuning;
  const FieldType* type = nullptr;
  ErasedMember member = nullptr;
  /// The field's value in a component: undoes the erasure of `member`.
  void* (*at)(Component&, ErasedMember) = nullptr;
  /// What data may set a number field to (TypeBuilder::range): counts and sizes have one,
  /// so no file can make a component allocate or loop without bound.
  std::optional<FieldRange> range;
  /// What the field means, in one line, and its unit (TypeBuilder::doc): the sim's
  /// --describe and docs/components.md print them.
  std::string meaning, unit;

  /// Sets the field from JSON, checking its range; returns an error text, empty when fine.
  std::string read(Component& c, const nlohmann::json& j, LoadContext& ctx) const;
  /// Writes the value as data files give it (asset names from the component's engine).
  void write(const Component& c, nlohmann::json& out) const;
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
  /// The stage each per-frame hook runs in (indexed like the hook bits): the type's
  /// stage, unless it named another for one hook (a launcher draws its marks with the HUD).
  std::array<Stage, kHookCount> stages = {kDefaultStage, kDefaultStage, kDefaultStage, kDefaultStage};
  /// Whether the describe named a stage (a type with hooks must; test-only types need not).
  bool stageDeclared = false;
  /// An object holds at most one component of this type (a body): data files with a second are refused.
  bool onePerObject = false;
  std::vector<FieldInfo> fields;
  std::vector<MessageHandler> messages;
  std::vector<OperationInfo> operations;
  /// What one component of this type costs the world, by kind (engine/scene/cost.hpp).
  std::vector<std::pair<Cost, std::function<uint64_t(const Component&)>>> costs;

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

/// What a component's describe writes its fields and messages to (see the example in
/// engine/data/type_builder.hpp, which a describe's .cpp includes).
class TypeBuilder {
 public:
  explicit TypeBuilder(TypeInfo& info) : info_(info) {}

  TypeBuilder& name(std::string n) {
    info_.name = std::move(n);
    return *this;
  }
  /// The stage of the frame every per-frame hook of the type runs in (engine/scene/stage.hpp).
  TypeBuilder& stage(Stage s) {
    info_.stages.fill(s);
    info_.stageDeclared = true;
    return *this;
  }
  /// Another stage for some hooks only (`kHookGui`: a launcher's marks drawn with the HUD).
  TypeBuilder& stage(Stage s, uint32_t hooks) {
    for (int h = 0; h < kHookCount; ++h)
      if (hooks & (1u << h)) info_.stages[static_cast<size_t>(h)] = s;
    return *this;
  }
  /// An object holds at most one component of this type.
  TypeBuilder& onePerObject() {
    info_.onePerObject = true;
    return *this;
  }

  template <class M, class F>
  TypeBuilder& field(std::string n, F M::*member) {
    return add(std::move(n), FieldKind::Tuning, member);
  }
  template <class M, class F>
  TypeBuilder& state(std::string n, F M::*member) {
    return add(std::move(n), FieldKind::State, member);
  }
  /// What a component of this type costs the world (engine/scene/cost.hpp), from its
  /// fields: `t.cost<Terrain>(Cost::TerrainSamples, [](const Terrain& c) { ... });`
  template <class M, class F>
  TypeBuilder& cost(Cost kind, F of) {
    static_assert(std::is_base_of_v<Component, M>);
    info_.costs.push_back({kind, [of](const Component& c) -> uint64_t { return of(static_cast<const M&>(c)); }});
    return *this;
  }
  /// The values data may give the field just declared, written on the same line:
  /// `t.field("maxParticles", &ParticleSystem::maxParticles).range(0, 10000);`
  TypeBuilder& range(double min, double max);
  /// What the field just declared means and its unit ("units/s", "degrees", "s"; empty for
  /// flags, names and references), written on the same line:
  /// `t.field("baseSpeed", &FlightSystem::baseSpeed).doc("cruising speed", "units/s");`
  TypeBuilder& doc(std::string meaning, std::string unit = "");

  template <class M, class A>
  TypeBuilder& message(const MessageKey<A>& key, void (M::*fn)(const A&)) {
    static_assert(std::is_base_of_v<Component, M>);
    info_.messages.push_back({key.id, typeid(A).hash_code(), [fn](Component& c, const void* arg) {
                                (static_cast<M&>(c).*fn)(*static_cast<const A*>(arg));
                              }});
    return *this;
  }
  /// A handler that ignores the message's argument.
  template <class M, class A>
  TypeBuilder& message(const MessageKey<A>& key, void (M::*fn)()) {
    static_assert(std::is_base_of_v<Component, M>);
    info_.messages.push_back({key.id, 0, [fn](Component& c, const void*) { (static_cast<M&>(c).*fn)(); }});
    return *this;
  }

  /// An operation data files may call by name (a button's on-click list binds
  /// "MainMenuManager.selectLevel" with the argument 3). It takes nothing or one int,
  /// float, bool or string (also as const std::string& or std::string_view); what it
  /// returns is dropped.
  template <class M, class R>
  TypeBuilder& operation(std::string n, R (M::*fn)()) {
    static_assert(std::is_base_of_v<Component, M>);
    return addOperation({std::move(n), ArgumentKind::None,
                         [fn](Component& c, const OperationArgument&) { (static_cast<M&>(c).*fn)(); }});
  }
  template <class M, class R, class A>
  TypeBuilder& operation(std::string n, R (M::*fn)(A)) {
    static_assert(std::is_base_of_v<Component, M>);
    using Held = std::conditional_t<std::is_convertible_v<std::string, A> && !std::is_arithmetic_v<std::decay_t<A>>,
                                    std::string, std::decay_t<A>>;
    static_assert(std::is_same_v<Held, int> || std::is_same_v<Held, float> || std::is_same_v<Held, bool> ||
                      std::is_same_v<Held, std::string>,
                  "an operation callable from data takes nothing or one int, float, bool or string");
    constexpr ArgumentKind kind = std::is_same_v<Held, int>     ? ArgumentKind::Int
                                  : std::is_same_v<Held, float> ? ArgumentKind::Float
                                  : std::is_same_v<Held, bool>  ? ArgumentKind::Bool
                                                                : ArgumentKind::String;
    return addOperation({std::move(n), kind, [fn](Component& c, const OperationArgument& a) {
                           (static_cast<M&>(c).*fn)(std::get<Held>(a));
                         }});
  }

 private:
  template <class F>
  static void* fieldAt(Component& c, ErasedMember m) {
    return &(c.*reinterpret_cast<F Component::*>(m));
  }

  template <class M, class F>
  TypeBuilder& add(std::string n, FieldKind kind, F M::*member) {
    static_assert(std::is_base_of_v<Component, M>, "a field of a class that is no component");
    // A member of M is a member of every component of type M: as a member pointer of
    // Component it is applied only to components of the described type.
    auto asComponentMember = static_cast<F Component::*>(member);
    FieldInfo f;
    f.name = std::move(n);
    f.kind = kind;
    f.type = &FieldTypeOf<F>::get();
    f.member = reinterpret_cast<ErasedMember>(asComponentMember);
    f.at = &fieldAt<F>;
    addField(std::move(f));
    return *this;
  }
  void addField(FieldInfo f);
  TypeBuilder& addOperation(OperationInfo op);

  TypeInfo& info_;
  size_t lastField_ = SIZE_MAX;  // the field the next range() belongs to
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
