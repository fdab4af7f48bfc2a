#pragma once
// Value types of the retained-mode UI and how data files write them.
//
// UI coordinates are those of the immediate-mode GUI: pixels with the origin at the
// top left, y down. Anchors and pivots are fractions of a rectangle in the same sense:
// [0, 0] is the top-left corner, [1, 1] the bottom-right one.
#include <cmath>
#include <optional>

#include "core/vec2.hpp"
#include "engine/data/field_codec.hpp"

namespace wf {

/// Where an element's corners sit in its parent, as fractions of the parent's size:
/// a point ([x, y], both corners together) or a span ([minX, minY, maxX, maxY]).
struct Anchors {
  Vec2 min{0, 0}, max{1, 1};
  static constexpr Anchors point(Vec2 p) { return {p, p}; }
  constexpr bool operator==(const Anchors&) const = default;
};

/// Borders of a 9-sliced image in texture pixels: left, top, right, bottom.
struct Insets {
  float left = 0, top = 0, right = 0, bottom = 0;
  constexpr bool any() const { return left > 0 || top > 0 || right > 0 || bottom > 0; }
  constexpr bool operator==(const Insets&) const = default;
};

/// A pointer notification: which pointer (a touch's finger id, kMousePointer, or one of
/// the synthetic pointers below) and where it is, in UI pixels.
struct PointerEvent {
  static constexpr int kMousePointer = -1;    // the mouse hovering with no button down
  static constexpr int kKeyboardPointer = -2;  // Enter / Space / A, Esc / B, hotkeys
  static constexpr int kScriptPointer = -3;    // the sim's scripted presses
  int pointerId = 0;
  Vec2 position;
};

/// A button's colour set. The colour of the current state multiplies the target image's
/// own colour.
struct ColorBlock {
  Color normal{1, 1, 1, 1};
  Color highlighted{0.86f, 0.91f, 1.0f, 1};
  Color pressed{0.62f, 0.66f, 0.74f, 1};
  Color disabled{0.55f, 0.55f, 0.58f, 0.6f};
};

enum class SelectionState { Normal, Highlighted, Pressed, Disabled };
const char* selectionStateName(SelectionState s);

template <>
struct FieldCodec<Anchors> {
  static constexpr const char* name = "[x, y] or [minX, minY, maxX, maxY]";
  static std::string read(Anchors& v, const json& j, LoadContext&) {
    if (j.is_array() && j.size() == 2) {
      float f[2];
      if (auto e = detail::readFloats(j, f, name); !e.empty()) return e;
      v = Anchors::point({f[0], f[1]});
      return {};
    }
    float f[4];
    if (auto e = detail::readFloats(j, f, name); !e.empty()) return e;
    v = {{f[0], f[1]}, {f[2], f[3]}};
    return {};
  }
  static json write(const Anchors& v) {
    if (v.min == v.max) return json::array({v.min.x, v.min.y});
    return json::array({v.min.x, v.min.y, v.max.x, v.max.y});
  }
  static void copy(const Anchors& s, Anchors& d, const CopyContext&) { d = s; }
};

template <>
struct FieldCodec<Insets> {
  static constexpr const char* name = "[left, top, right, bottom]";
  static std::string read(Insets& v, const json& j, LoadContext&) {
    float f[4];
    if (auto e = detail::readFloats(j, f, name); !e.empty()) return e;
    v = {f[0], f[1], f[2], f[3]};
    return {};
  }
  static json write(const Insets& v) { return json::array({v.left, v.top, v.right, v.bottom}); }
  static void copy(const Insets& s, Insets& d, const CopyContext&) { d = s; }
};

/// An optional value: null (or leaving the key out) means "automatic".
template <class T>
struct FieldCodec<std::optional<T>> {
  static constexpr const char* name = FieldCodec<T>::name;
  static std::string read(std::optional<T>& v, const json& j, LoadContext& ctx) {
    if (j.is_null()) {
      v.reset();
      return {};
    }
    T value{};
    if (auto e = FieldCodec<T>::read(value, j, ctx); !e.empty()) return e + " or null";
    v = value;
    return {};
  }
  static json write(const std::optional<T>& v) { return v ? FieldCodec<T>::write(*v) : json(nullptr); }
  static void copy(const std::optional<T>& s, std::optional<T>& d, const CopyContext&) { d = s; }
};

}  // namespace wf
