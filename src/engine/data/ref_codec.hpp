#pragma once
// References in data files. An object or component reference is written as
//   "Path/To/Object"            an object of the same scene (or of the same template)
//   {"template": "Name"}        a template's root
//   null                        none
// A component reference names the object; its component of the field's type is taken.
// A copy's references into its own tree point at the copy's objects; others are kept.
#include "engine/data/field_codec.hpp"
#include "engine/scene/object.hpp"

namespace wf {

namespace detail {
std::string readObjectRef(Object*& out, const json& j, LoadContext& ctx);
json writeObjectRef(const Object* o);
}  // namespace detail

template <class T>
struct FieldCodec<Ref<T>> {
  static constexpr const char* name = "reference";
  static std::string read(Ref<T>& v, const json& j, LoadContext& ctx) {
    Object* o = nullptr;
    if (auto e = detail::readObjectRef(o, j, ctx); !e.empty()) return e;
    if (!o) {
      v.reset();
      return {};
    }
    if constexpr (std::is_same_v<T, Object>) {
      v = Ref<Object>(o);
    } else {
      T* c = o->getComponent<T>();
      if (!c) return "object '" + o->path() + "' has no " + componentTypeName(typeid(T)) + " component";
      v = Ref<T>(c);
    }
    return {};
  }
  static json write(const Ref<T>& v) {
    if (!v.live()) return nullptr;
    if constexpr (std::is_same_v<T, Object>) {
      return detail::writeObjectRef(v.get());
    } else {
      return detail::writeObjectRef(&v->object());
    }
  }
  static void copy(const Ref<T>& s, Ref<T>& d, const CopyContext& ctx) {
    if (!s.live()) {
      d.reset();
      return;
    }
    if constexpr (std::is_same_v<T, Object>) {
      Object* c = ctx.remap(s.get());
      d = Ref<Object>(c ? c : s.get());
    } else {
      const Object& owner = s->object();
      Object* c = ctx.remap(&owner);
      if (!c) {
        d = s;
        return;
      }
      size_t index = owner.indexOf(s.get());
      d = Ref<T>(index < c->components().size() ? dynamic_cast<T*>(c->components()[index].get()) : nullptr);
    }
  }
};

}  // namespace wf
