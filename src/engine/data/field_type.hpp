#pragma once
// Field types: how one type of field value is read from data, written back and copied.
// There is one FieldType object (engine/scene/type_info.hpp) per value type (float,
// Vec3, a list of references...), shared by every field of that type; a field itself is
// only a name, a kind and its place in the component. The JSON work of every type is
// compiled once, in field_types.cpp, so describing a component needs no JSON header.
//
// A new value type becomes a field type with a FieldTypeOf specialisation next to it
// whose get() returns its FieldType (see the plain types at the end of this file).
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/data/asset_library.hpp"
#include "engine/data/enum_names.hpp"
#include "engine/scene/object.hpp"
#include "engine/scene/type_info.hpp"

namespace wf {

using json = nlohmann::json;

struct LoadContext;

template <class F, class Enable>
struct FieldTypeOf {
  static_assert(sizeof(F) == 0, "a field of an unsupported type: give it a FieldTypeOf specialisation");
};

// ---- values copied as they are ------------------------------------------------------------

/// A type whose copy is plain assignment; read and write are the type's own.
template <class F>
class PlainField : public FieldType {
 public:
  using FieldType::FieldType;
  void copy(const void* from, void* to, const CopyContext&) const final {
    *static_cast<F*>(to) = *static_cast<const F*>(from);
  }
};

// ---- enums ----------------------------------------------------------------------------------

namespace detail {
std::string readEnum(size_t& index, std::span<const char* const> names, const json& j);
void writeEnum(size_t index, std::span<const char* const> names, json& out);
}  // namespace detail

/// An enum field: written as its member's name (a member's index is accepted too).
template <class E>
class EnumField final : public PlainField<E> {
 public:
  EnumField() : PlainField<E>("enum name") {}
  std::string read(void* v, const json& j, LoadContext&) const override {
    size_t i = 0;
    std::string error = detail::readEnum(i, EnumNames<E>::names, j);
    if (error.empty()) *static_cast<E*>(v) = static_cast<E>(i);
    return error;
  }
  void write(const void* v, json& out, const WriteContext&) const override {
    detail::writeEnum(static_cast<size_t>(*static_cast<const E*>(v)), EnumNames<E>::names, out);
  }
};

template <class E>
struct FieldTypeOf<E, std::enable_if_t<std::is_enum_v<E>>> {
  static const FieldType& get() {
    static const EnumField<E> type;
    return type;
  }
};

// ---- lists ----------------------------------------------------------------------------------

/// A list of values of one field type; read, write and copy go item by item.
class ListFieldBase : public FieldType {
 public:
  explicit ListFieldBase(const FieldType& item) : FieldType("list"), item_(item) {}
  std::string read(void* v, const json& j, LoadContext& ctx) const override;
  void write(const void* v, json& out, const WriteContext& ctx) const override;
  void copy(const void* from, void* to, const CopyContext& ctx) const override;
  /// A range on a list of numbers holds for each of its items.
  bool hasNumbers() const override;
  std::optional<double> outside(const void* v, FieldRange r) const override;

 protected:
  virtual size_t size(const void* list) const = 0;
  /// Empties the list, then gives it n fresh items.
  virtual void reset(void* list, size_t n) const = 0;
  virtual void* item(void* list, size_t i) const = 0;
  const void* item(const void* list, size_t i) const { return item(const_cast<void*>(list), i); }

 private:
  const FieldType& item_;
};

/// A std::vector of T, in any storage (the heap's, or recycled for short-lived copies).
template <class List>
class ListField final : public ListFieldBase {
 public:
  ListField() : ListFieldBase(FieldTypeOf<typename List::value_type>::get()) {}

 protected:
  size_t size(const void* list) const override { return static_cast<const List*>(list)->size(); }
  void reset(void* list, size_t n) const override {
    auto& v = *static_cast<List*>(list);
    v.clear();
    v.resize(n);
  }
  void* item(void* list, size_t i) const override { return &(*static_cast<List*>(list))[i]; }
};

template <class T, class A>
struct FieldTypeOf<std::vector<T, A>> {
  static const FieldType& get() {
    static const ListField<std::vector<T, A>> type;
    return type;
  }
};

// ---- references -----------------------------------------------------------------------------
// An object or component reference is written as
//   "Path/To/Object"            an object of the same scene (or of the same template)
//   {"template": "Name"}        a template's root
//   null                        none
// A component reference names the object; its component of the field's type is taken
// (as Object::getComponent finds it). The type a reference points to must be complete
// where the field is described, not in the header that holds the field.

namespace detail {
/// Reads an object reference; sets out to the object or nullptr (none), or returns an error.
std::string readObjectRef(Object*& out, const json& j, LoadContext& ctx);
void writeObjectRef(const Object* target, json& out);
/// The copy of a reference's target object: inside the copied tree its copy, else itself.
Object* remapObject(Object* source, const CopyContext& ctx);
/// The message for an object that lacks the component a reference asks for.
std::string missingComponent(const Object& o, const std::type_info& type);
}  // namespace detail

template <class T>
class RefField final : public FieldType {
 public:
  RefField() : FieldType("reference") {}
  std::string read(void* v, const json& j, LoadContext& ctx) const override {
    Ref<T>& ref = *static_cast<Ref<T>*>(v);
    Object* o = nullptr;
    if (std::string error = detail::readObjectRef(o, j, ctx); !error.empty()) return error;
    if (!o) {
      ref.reset();
      return {};
    }
    if constexpr (std::is_same_v<T, Object>) {
      ref = Ref<Object>(o);
    } else {
      T* c = o->template getComponent<T>();
      if (!c) return detail::missingComponent(*o, typeid(T));
      ref = Ref<T>(c);
    }
    return {};
  }
  void write(const void* v, json& out, const WriteContext&) const override {
    const Ref<T>& ref = *static_cast<const Ref<T>*>(v);
    detail::writeObjectRef(ref.live() ? ownerOf(ref.get()) : nullptr, out);
  }
  void copy(const void* from, void* to, const CopyContext& ctx) const override {
    const Ref<T>& s = *static_cast<const Ref<T>*>(from);
    Ref<T>& d = *static_cast<Ref<T>*>(to);
    if (!s.live()) {
      d.reset();
      return;
    }
    if constexpr (std::is_same_v<T, Object>) {
      d = Ref<Object>(detail::remapObject(s.get(), ctx));
    } else {
      // The copy's component at the same place on the copied object.
      const Component* target = asComponent(s.get());
      Object& owner = target->object();
      Object* c = detail::remapObject(&owner, ctx);
      if (c == &owner) {
        d = s;
        return;
      }
      size_t index = owner.indexOf(target);
      d = Ref<T>(index < c->components().size() ? dynamic_cast<T*>(c->components()[index].get()) : nullptr);
    }
  }

 private:
  // An interface a component implements reaches its component by a cross cast.
  static const Component* asComponent(const T* p) {
    if constexpr (std::is_base_of_v<Component, T>)
      return p;
    else
      return dynamic_cast<const Component*>(p);
  }
  static const Object* ownerOf(const T* p) {
    if constexpr (std::is_same_v<T, Object>)
      return p;
    else
      return &asComponent(p)->object();
  }
};

template <class T>
struct FieldTypeOf<Ref<T>> {
  static const FieldType& get() {
    static const RefField<T> type;
    return type;
  }
};

// ---- assets ---------------------------------------------------------------------------------

/// An asset pointer field: written as the asset's name, or null for none.
class AssetFieldBase : public FieldType {
 public:
  AssetFieldBase(const char* kind, std::type_index type, const char* hint)
      : FieldType(kind), type_(type), hint_(hint) {}
  std::string read(void* v, const json& j, LoadContext& ctx) const override;
  void write(const void* v, json& out, const WriteContext& ctx) const override;
  void copy(const void* from, void* to, const CopyContext&) const override { set(to, get(from)); }

 protected:
  virtual void* find(AssetLibrary& assets, std::string_view name) const = 0;
  virtual const void* get(const void* field) const = 0;
  virtual void set(void* field, const void* asset) const = 0;

 private:
  std::type_index type_;
  const char* hint_;
};

template <class T>
class AssetField final : public AssetFieldBase {
 public:
  AssetField() : AssetFieldBase(T::kAssetKind, typeid(T), AssetFinder<T>::hint) {}

 protected:
  void* find(AssetLibrary& assets, std::string_view name) const override { return AssetFinder<T>::find(assets, name); }
  const void* get(const void* field) const override { return *static_cast<T* const*>(field); }
  void set(void* field, const void* asset) const override {
    *static_cast<T**>(field) = static_cast<T*>(const_cast<void*>(asset));
  }
};

template <class T>
requires requires { T::kAssetKind; }
struct FieldTypeOf<T*> {
  static const FieldType& get() {
    static const AssetField<T> type;
    return type;
  }
};

// ---- plain values (field_types.cpp) ---------------------------------------------------------

struct Vec2;
struct Vec3;
struct Quat;
struct Color;
struct Rect;

/// Every plain value type, for declaring and defining their field types in one list.
#define WF_PLAIN_FIELD_TYPES(X) \
  X(bool)                       \
  X(int) X(unsigned) X(long) X(unsigned long) X(float) X(double) X(std::string) X(Vec2) X(Vec3) X(Quat) X(Color) X(Rect)

#define WF_DECLARE_PLAIN_FIELD_TYPE(T) \
  template <>                          \
  struct FieldTypeOf<T> {              \
    static const FieldType& get();     \
  };
WF_PLAIN_FIELD_TYPES(WF_DECLARE_PLAIN_FIELD_TYPE)
#undef WF_DECLARE_PLAIN_FIELD_TYPE

}  // namespace wf
