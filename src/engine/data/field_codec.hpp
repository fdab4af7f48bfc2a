/*
 * Converts plain values to and from JSON through one FieldCodec specialisation per type, whose
 * name text states the form it expects. A read checks the JSON before it assigns, so a refused
 * value leaves the target as it was, and it reports by returned text: empty for success, otherwise
 * what was expected and what was found. The vector, rotation, colour and rectangle codecs share
 * one path: readFloats checks the count, toFloat each number, then the codec fills its struct. No
 * file or field is known here, so callers put those in front of the message.
 */
#pragma once
// How plain values (numbers, text, vectors, rotations, colours, rectangles) are read
// from JSON and written back: the JSON side of their field types (field_types.cpp), also
// used by the loader for object keys and by the sim's --watch for transforms.
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <type_traits>

#include <nlohmann/json.hpp>

#include "engine/data/json_excerpt.hpp"

#include "core/color.hpp"
#include "core/quat.hpp"
#include "core/rect.hpp"
#include "core/vec2.hpp"
#include "core/vec3.hpp"

namespace wf {

using json = nlohmann::json;

template <class T, class Enable = void>
struct FieldCodec;  // undefined: only the plain value types below have one

namespace detail {
inline std::string typeError(const char* want, const json& j) {
  return std::string("expected ") + want + ", got " + (j.is_null() ? "null" : j.type_name()) + " " + excerpt(j);
}
/// A JSON number as a float; false when it is no number or too large for a float.
inline bool toFloat(const json& j, float& out) {
  if (!j.is_number()) return false;
  double d = j.get<double>();
  // The range test is negated so that NaN is refused too. 1e39 is a valid double but lies above
  // the float maximum of about 3.4e38, so it stops here instead of being narrowed.
  if (!(d >= -std::numeric_limits<float>::max() && d <= std::numeric_limits<float>::max())) return false;
  out = static_cast<float>(d);
  return true;
}
template <size_t N>
std::string readFloats(const json& j, float (&out)[N], const char* want) {
  // N comes from the caller's array and must match exactly: [1, 2] is refused for a three-number
  // type. A failure can leave out partly filled, which is why the codecs pass a local array and
  // not the target.
  if (!j.is_array() || j.size() != N) return typeError(want, j);
  for (size_t i = 0; i < N; ++i)
    if (!toFloat(j[i], out[i])) return typeError(want, j);
  return {};
}
}  // namespace detail

template <>
struct FieldCodec<bool> {
  static constexpr const char* name = "bool";
  static std::string read(bool& v, const json& j) {
    if (!j.is_boolean()) return detail::typeError(name, j);
    v = j.get<bool>();
    return {};
  }
  static json write(const bool& v) { return v; }
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
  static constexpr const char* name = "int";
  static std::string read(T& v, const json& j) {
    using Limits = std::numeric_limits<T>;
    // The parser stores whole numbers without a minus sign as unsigned, the others as signed. For
    // a 32-bit int, 3000000000 arrives here, exceeds 2147483647 and is refused instead of
    // wrapping.
    if (j.is_number_unsigned()) {
      if (j.get<uint64_t>() > static_cast<uint64_t>(Limits::max())) return detail::typeError("int in range", j);
    } else if (j.is_number_integer()) {
      int64_t i = j.get<int64_t>();
      // An unsigned T has the minimum 0, so -1 is refused. The upper bound is compared as unsigned
      // because the maximum of a 64-bit unsigned T does not fit int64_t; i > 0 keeps negative
      // values out of that cast.
      if (i < static_cast<int64_t>(Limits::min()) ||
          (i > 0 && static_cast<uint64_t>(i) > static_cast<uint64_t>(Limits::max())))
        return detail::typeError("int in range", j);
    } else if (j.is_number_float()) {
      // 3.0 is accepted as 3; 3.5 is not an integer.
      double d = j.get<double>();
      // The upper bound is exclusive: for a 32-bit int 2147483647.0 passes and 2147483648.0 does
      // not. A 64-bit maximum already rounds up to the next power of two as a double, so <= would
      // let through a value the cast cannot hold.
      if (!(d >= static_cast<double>(Limits::min()) && d < static_cast<double>(Limits::max()) + 1.0) ||
          d != std::trunc(d))
        return detail::typeError(name, j);
      v = static_cast<T>(d);
      return {};
    } else {
      return detail::typeError(name, j);
    }
    v = j.get<T>();
    return {};
  }
  static json write(const T& v) { return v; }
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_floating_point_v<T>>> {
  static constexpr const char* name = "float";
  static std::string read(T& v, const json& j) {
    if (!j.is_number()) return detail::typeError(name, j);
    if constexpr (std::is_same_v<T, float>) {
      if (!detail::toFloat(j, v)) return detail::typeError("float in range", j);
    } else {
      v = j.get<T>();
    }
    return {};
  }
  static json write(const T& v) { return v; }
};

template <>
struct FieldCodec<std::string> {
  static constexpr const char* name = "string";
  static std::string read(std::string& v, const json& j) {
    if (!j.is_string()) return detail::typeError(name, j);
    v = j.get<std::string>();
    return {};
  }
  static json write(const std::string& v) { return v; }
};

template <>
struct FieldCodec<Vec2> {
  static constexpr const char* name = "[x, y]";
  static std::string read(Vec2& v, const json& j) {
    float f[2];
    if (auto e = detail::readFloats(j, f, name); !e.empty()) return e;
    v = {f[0], f[1]};
    return {};
  }
  static json write(const Vec2& v) { return json::array({v.x, v.y}); }
};

template <>
struct FieldCodec<Vec3> {
  static constexpr const char* name = "[x, y, z]";
  static std::string read(Vec3& v, const json& j) {
    float f[3];
    if (auto e = detail::readFloats(j, f, name); !e.empty()) return e;
    v = {f[0], f[1], f[2]};
    return {};
  }
  static json write(const Vec3& v) { return json::array({v.x, v.y, v.z}); }
};

/// Rotations are written as Euler angles in degrees.
template <>
struct FieldCodec<Quat> {
  static constexpr const char* name = "[x, y, z] Euler degrees";
  static std::string read(Quat& v, const json& j) {
    float f[3];
    if (auto e = detail::readFloats(j, f, name); !e.empty()) return e;
    v = Quat::euler(f[0], f[1], f[2]);
    return {};
  }
  static json write(const Quat& v) {
    Vec3 e = v.eulerAngles();
    return json::array({e.x, e.y, e.z});
  }
};

template <>
struct FieldCodec<Color> {
  static constexpr const char* name = "[r, g, b, a]";
  static std::string read(Color& v, const json& j) {
    // Three numbers mean an opaque colour: [1, 0, 0] becomes 1, 0, 0, 1. Any other count goes to
    // the four-number read, whose error names the full form.
    if (j.is_array() && j.size() == 3) {
      float f[3];
      if (auto e = detail::readFloats(j, f, name); !e.empty()) return e;
      v = {f[0], f[1], f[2], 1.0f};
      return {};
    }
    float f[4];
    if (auto e = detail::readFloats(j, f, name); !e.empty()) return e;
    v = {f[0], f[1], f[2], f[3]};
    return {};
  }
  static json write(const Color& v) { return json::array({v.r, v.g, v.b, v.a}); }
};

template <>
struct FieldCodec<Rect> {
  static constexpr const char* name = "[x, y, width, height]";
  static std::string read(Rect& v, const json& j) {
    float f[4];
    if (auto e = detail::readFloats(j, f, name); !e.empty()) return e;
    v = {f[0], f[1], f[2], f[3]};
    return {};
  }
  static json write(const Rect& v) { return json::array({v.x, v.y, v.width, v.height}); }
};

}  // namespace wf
