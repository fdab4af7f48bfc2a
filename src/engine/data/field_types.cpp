// The JSON side of every field type: plain values through their FieldCodec, and the
// shared parts of enums, lists, references and assets.
#include <initializer_list>
#include <optional>

#include <nlohmann/json.hpp>

#include "engine/data/asset_library.hpp"
#include "engine/data/field_codec.hpp"
#include "engine/data/field_type.hpp"
#include "engine/data/json_excerpt.hpp"
#include "engine/data/load_context.hpp"
#include "engine/scene/type_info.hpp"

namespace wf {

namespace {

// Both ends of the range are allowed. The negated test makes NaN count as outside, since it
// compares false with everything.
std::optional<double> firstOutside(std::initializer_list<double> values, FieldRange r) {
  for (double x : values)
    if (!(x >= r.min && x <= r.max)) return x;
  return std::nullopt;
}

/// The numbers of a plain value, for range checks; nothing for text, truth values and rotations.
template <class F>
std::optional<std::optional<double>> numbersOutside(const F& v, FieldRange r) {
  // The two optionals answer two questions: an empty outer one means the type has no numbers to
  // check, an empty inner one means that all its numbers are in range. A new plain type with
  // numbers needs a branch here, or its ranges go unchecked.
  if constexpr (std::is_arithmetic_v<F> && !std::is_same_v<F, bool>)
    return firstOutside({static_cast<double>(v)}, r);
  else if constexpr (std::is_same_v<F, Vec2>)
    return firstOutside({v.x, v.y}, r);
  else if constexpr (std::is_same_v<F, Vec3>)
    return firstOutside({v.x, v.y, v.z}, r);
  else if constexpr (std::is_same_v<F, Color>)
    return firstOutside({v.r, v.g, v.b, v.a}, r);
  else if constexpr (std::is_same_v<F, Rect>)
    return firstOutside({v.x, v.y, v.width, v.height}, r);
  else
    return std::nullopt;
}

// Joins the static FieldCodec of F to the virtual FieldType interface; copying is the plain
// assignment inherited from PlainField.
template <class F>
class CodecField final : public PlainField<F> {
 public:
  CodecField() : PlainField<F>(FieldCodec<F>::name) {}
  std::string read(void* v, const json& j, LoadContext&) const override {
    return FieldCodec<F>::read(*static_cast<F*>(v), j);
  }
  void write(const void* v, json& out, const WriteContext&) const override {
    out = FieldCodec<F>::write(*static_cast<const F*>(v));
  }
  // Probes a default value just to see whether the outer optional is filled. The range 0 to 0 has
  // no effect on the answer.
  bool hasNumbers() const override { return numbersOutside(F{}, FieldRange{0, 0}).has_value(); }
  std::optional<double> outside(const void* v, FieldRange r) const override {
    return numbersOutside(*static_cast<const F*>(v), r).value_or(std::nullopt);
  }
};
}  // namespace

#define WF_DEFINE_PLAIN_FIELD_TYPE(T)      \
  const FieldType& FieldTypeOf<T>::get() { \
    static const CodecField<T> type;       \
    return type;                           \
  }
// Each type in the list gets one shared object, made on the first call of get(). A type added to
// the list needs a FieldCodec, or this expansion does not compile.
WF_PLAIN_FIELD_TYPES(WF_DEFINE_PLAIN_FIELD_TYPE)
#undef WF_DEFINE_PLAIN_FIELD_TYPE

// ---- enums ------------------------------------------------------------------------------------

namespace detail {
std::string readEnum(size_t& index, std::span<const char* const> names, const json& j) {
  if (j.is_string()) {
    for (size_t i = 0; i < names.size(); ++i)
      if (j.get<std::string>() == names[i]) {
        index = i;
        return {};
      }
  } else if (j.is_number_integer()) {
    // An unsigned number too large for long long turns negative in this conversion, so the i >= 0
    // test refuses it as well.
    auto i = j.get<long long>();
    if (i >= 0 && static_cast<size_t>(i) < names.size()) {
      index = static_cast<size_t>(i);
      return {};
    }
  }
  // Unknown names, indices out of range and values of another type all end here, with index left
  // unchanged.
  std::string allowed;
  for (auto& n : names) allowed += (allowed.empty() ? "" : ", ") + std::string(n);
  return "expected one of " + allowed + ", got " + excerpt(j);
}

void writeEnum(size_t index, std::span<const char* const> names, json& out) {
  // A value without a name is written as its number. The cast back to long long restores the sign:
  // an enum value of -1 arrives as a huge size_t and is written as -1.
  out = index < names.size() ? json(names[index]) : json(static_cast<long long>(index));
}
}  // namespace detail

// ---- lists ------------------------------------------------------------------------------------

std::string ListFieldBase::read(void* v, const json& j, LoadContext& ctx) const {
  if (!j.is_array()) return detail::typeError("a list", j);
  // The list is replaced, not extended, and only after the type check, so a non-list leaves it
  // alone. A bad item leaves it partly read. Errors count items from 0 and nest: "item 1: item 0:
  // ..." for a list of lists.
  reset(v, j.size());
  for (size_t i = 0; i < j.size(); ++i)
    if (auto e = item_.read(item(v, i), j[i], ctx); !e.empty()) return "item " + std::to_string(i) + ": " + e;
  return {};
}

void ListFieldBase::write(const void* v, json& out, const WriteContext& ctx) const {
  out = json::array();
  // emplace_back adds a null and returns a reference to it, which the item type overwrites before
  // the next append can move it.
  for (size_t i = 0, n = size(v); i < n; ++i) item_.write(item(v, i), out.emplace_back(), ctx);
}

bool ListFieldBase::hasNumbers() const { return item_.hasNumbers(); }

std::optional<double> ListFieldBase::outside(const void* v, FieldRange r) const {
  for (size_t i = 0, n = size(v); i < n; ++i)
    if (auto bad = item_.outside(item(v, i), r)) return bad;
  return std::nullopt;
}

// from and to must be different lists, because reset empties the target before anything is read
// from the source. Items go through their own type's copy, so references in a list are remapped
// like single ones.
void ListFieldBase::copy(const void* from, void* to, const CopyContext& ctx) const {
  size_t n = size(from);
  reset(to, n);
  for (size_t i = 0; i < n; ++i) item_.copy(item(from, i), item(to, i), ctx);
}

// ---- references -------------------------------------------------------------------------------

namespace detail {
std::string readObjectRef(Object*& out, const json& j, LoadContext& ctx) {
  out = nullptr;
  if (j.is_null()) return {};
  std::string error;
  if (j.is_string()) {
    // A context without this callback forbids such references.
    if (!ctx.findObject) return "object references are not allowed here";
    out = ctx.findObject(j.get<std::string>(), error);
    // The callback must fill error whenever it returns nullptr: an empty text counts as success
    // here, and the reference would silently become none.
    return out ? std::string() : error;
  }
  // Exactly one key is accepted, so a misspelt or extra key is an error. contains has to come
  // before [], which needs an existing key on a const object.
  if (j.is_object() && j.size() == 1 && j.contains("template") && j["template"].is_string()) {
    if (!ctx.findTemplate) return "template references are not allowed here";
    out = ctx.findTemplate(j["template"].get<std::string>(), error);
    return out ? std::string() : error;
  }
  return "expected an object path, {\"template\": name} or null, got " + excerpt(j);
}

void writeObjectRef(const Object* o, json& out) {
  // An object in no world belongs to a template and is written by the name of its tree's root; one
  // in a world is written by its path.
  if (!o)
    out = nullptr;
  else if (!o->world())
    out = json{{"template", const_cast<Object*>(o)->root().name()}};
  else
    out = o->path();
}

Object* remapObject(Object* source, const CopyContext& ctx) {
  Object* c = ctx.remap(source);
  return c ? c : source;
}

std::string missingComponent(const Object& o, const std::type_info& type) {
  return "object '" + o.path() + "' has no " + componentTypeName(type) + " component";
}
}  // namespace detail

// ---- assets -----------------------------------------------------------------------------------

std::string AssetFieldBase::read(void* v, const json& j, LoadContext& ctx) const {
  if (j.is_null()) {
    set(v, nullptr);
    return {};
  }
  const std::string kind = name();
  if (!j.is_string()) return "expected the name of a " + kind + ", got " + excerpt(j);
  if (!ctx.assets) return "no " + kind + " assets are loaded here";
  // The field is set only once the asset is found, so a failed lookup keeps the old pointer.
  const void* asset = find(*ctx.assets, j.get<std::string>());
  if (!asset) return "no " + kind + " named '" + j.get<std::string>() + "'" + hint_;
  set(v, asset);
  return {};
}

void AssetFieldBase::write(const void* v, json& out, const WriteContext& ctx) const {
  const void* asset = get(v);
  if (!asset) {
    out = nullptr;
    return;
  }
  // Without a library, or for an asset it has no name for, the kind is written, so the output
  // still differs from null.
  std::string n = ctx.assets ? ctx.assets->nameOf(type_, asset) : std::string();
  out = n.empty() ? json(name()) : json(n);
}

}  // namespace wf
