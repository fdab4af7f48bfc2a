#pragma once
// Declares a component type once. The header declares describe; the .cpp writes it,
// one line per field:
//
//   // flight_system.hpp
//   class FlightSystem : public Component {
//    public:
//     static void describe(TypeBuilder& t);
//     ...
//   };
//
//   // flight_system.cpp
//   void FlightSystem::describe(TypeBuilder& t) {
//     t.name("FlightSystem");
//     t.field("speed", &FlightSystem::speed);            // tuning: data files set it
//     t.state("extraSpeed", &FlightSystem::extraSpeed);  // private state: --watch only
//     t.message(kApplyDamage, &FlightSystem::ApplyDamage);
//     t.operation("Boost", &FlightSystem::Boost);      // callable from data (buttons)
//   }
//
// A derived component calls its base's describe first and adds its own fields. A field
// is stored as its name, its kind and its member pointer; its value type brings the one
// shared FieldType (field_type.hpp) that reads, writes and copies it. Further per-field
// or per-type entries (a field's allowed range, operations callable from data) go into
// FieldInfo / TypeInfo the same way: a TypeBuilder call that records them.
#include <string>
#include <type_traits>

#include "engine/data/field_type.hpp"
#include "engine/data/type_info.hpp"
#include "engine/scene/component.hpp"

namespace wf {

class TypeBuilder {
 public:
  explicit TypeBuilder(TypeInfo& info) : info_(info) {}

  TypeBuilder& name(std::string n) {
    info_.name = std::move(n);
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
};

}  // namespace wf
