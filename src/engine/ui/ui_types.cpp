/*
 * Moves anchors, insets and optional values between JSON and memory through untyped pointers. The
 * two plain codecs parse into local floats and assign only after the whole read succeeds, so a
 * rejected value leaves the target as it was. Optionals map null to empty and hand everything else
 * to the codec of the contained type.
 */
#include "engine/ui/ui_types.hpp"

#include <nlohmann/json.hpp>

#include "engine/data/field_codec.hpp"

namespace wf {

namespace {

class AnchorsField final : public PlainField<Anchors> {
 public:
  AnchorsField() : PlainField<Anchors>("[x, y] or [minX, minY, maxX, maxY]") {}
  std::string read(void* v, const json& j, LoadContext&) const override {
    Anchors& a = *static_cast<Anchors*>(v);
    // Two numbers set both corners: [0.5, 1] gives min = max = (0.5, 1). Any other shape falls
    // through to the four-number read.
    if (j.is_array() && j.size() == 2) {
      float f[2];
      if (auto e = detail::readFloats(j, f, name()); !e.empty()) return e;
      a = Anchors::point({f[0], f[1]});
      return {};
    }
    float f[4];
    if (auto e = detail::readFloats(j, f, name()); !e.empty()) return e;
    a = {{f[0], f[1]}, {f[2], f[3]}};
    return {};
  }
  void write(const void* v, json& out, const WriteContext&) const override {
    const Anchors& a = *static_cast<const Anchors*>(v);
    // Equal corners collapse to the short form, so [0, 0, 0, 0] is written back as [0, 0].
    out = a.min == a.max ? json::array({a.min.x, a.min.y}) : json::array({a.min.x, a.min.y, a.max.x, a.max.y});
  }
};

class InsetsField final : public PlainField<Insets> {
 public:
  InsetsField() : PlainField<Insets>("[left, top, right, bottom]") {}
  std::string read(void* v, const json& j, LoadContext&) const override {
    float f[4];
    if (auto e = detail::readFloats(j, f, name()); !e.empty()) return e;
    *static_cast<Insets*>(v) = {f[0], f[1], f[2], f[3]};
    return {};
  }
  void write(const void* v, json& out, const WriteContext&) const override {
    const Insets& i = *static_cast<const Insets*>(v);
    out = json::array({i.left, i.top, i.right, i.bottom});
  }
};

}  // namespace

const FieldType& FieldTypeOf<Anchors>::get() {
  static const AnchorsField type;
  return type;
}

const FieldType& FieldTypeOf<Insets>::get() {
  static const InsetsField type;
  return type;
}

std::string OptionalFieldBase::read(void* v, const json& j, LoadContext& ctx) const {
  if (j.is_null()) {
    reset(v);
    return {};
  }
  // The inner codec needs a live object to fill, so emplace runs first; a failed read therefore
  // ends empty, losing any value held before.
  if (std::string e = value_.read(emplace(v), j, ctx); !e.empty()) {
    reset(v);
    return e + " or null";
  }
  return {};
}

void OptionalFieldBase::write(const void* v, json& out, const WriteContext& ctx) const {
  if (has(v))
    value_.write(value(v), out, ctx);
  else
    out = nullptr;
}

void OptionalFieldBase::copy(const void* from, void* to, const CopyContext& ctx) const {
  if (has(from))
    value_.copy(value(from), emplace(to), ctx);
  else
    reset(to);
}

}  // namespace wf
