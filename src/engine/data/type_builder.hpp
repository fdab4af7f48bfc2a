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

  TypeInfo& info_;
};

}  // namespace wf
