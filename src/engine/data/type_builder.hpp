#pragma once
// Declares a component type once:
//
//   class FlightSystem : public Component {
//    public:
//     template <class B> static void describe(B& t) {
//       t.name("FlightSystem");
//       t.field("speed", &FlightSystem::speed);        // tuning: data files set it
//       t.state("extraSpeed", &FlightSystem::extraSpeed);  // private state: --watch only
//       t.message(kApplyDamage, &FlightSystem::ApplyDamage);
//     }
//   };
//
// A derived component calls its base's describe first and adds its own fields.
#include <string>

#include "engine/data/field_codec.hpp"
#include "engine/data/asset_library.hpp"
#include "engine/data/ref_codec.hpp"
#include "engine/data/type_info.hpp"
#include "engine/scene/component.hpp"

namespace wf {

template <class T>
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
    static_assert(std::is_base_of_v<M, T>);
    info_.messages.push_back({key.id, typeid(A).hash_code(), [fn](Component& c, const void* arg) {
                                (static_cast<T&>(c).*fn)(*static_cast<const A*>(arg));
                              }});
    return *this;
  }
  /// A handler that ignores the message's argument.
  template <class M, class A>
  TypeBuilder& message(const MessageKey<A>& key, void (M::*fn)()) {
    static_assert(std::is_base_of_v<M, T>);
    info_.messages.push_back({key.id, 0, [fn](Component& c, const void*) { (static_cast<T&>(c).*fn)(); }});
    return *this;
  }

 private:
  template <class M, class F>
  TypeBuilder& add(std::string n, FieldKind kind, F M::*member) {
    static_assert(std::is_base_of_v<M, T>, "field of another class");
    FieldInfo f;
    f.name = std::move(n);
    f.kind = kind;
    f.typeName = FieldCodec<F>::name;
    f.read = [member](Component& c, const json& j, LoadContext& ctx) {
      return FieldCodec<F>::read(static_cast<T&>(c).*member, j, ctx);
    };
    f.write = [member](const Component& c) { return FieldCodec<F>::write(static_cast<const T&>(c).*member); };
    f.copy = [member](const Component& s, Component& d, const CopyContext& ctx) {
      FieldCodec<F>::copy(static_cast<const T&>(s).*member, static_cast<T&>(d).*member, ctx);
    };
    // A later declaration of the same name (a derived class) replaces the earlier one.
    for (auto& existing : info_.fields)
      if (existing.name == f.name) {
        existing = std::move(f);
        return *this;
      }
    info_.fields.push_back(std::move(f));
    return *this;
  }

 private:
  TypeInfo& info_;
};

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
}  // namespace detail

/// The description of component type T, built on first use from T::describe.
template <class T>
const TypeInfo& typeInfo() {
  static const TypeInfo info = [] {
    TypeInfo i;
    i.create = [] { return std::unique_ptr<Component>(new T()); };
    i.hooks = detail::hookMask<T>();
    TypeBuilder<T> b(i);
    T::describe(b);
    if (i.name.empty()) i.name = typeid(T).name();
    rememberComponentTypeName(typeid(T), i.name);
    return i;
  }();
  return info;
}

}  // namespace wf
