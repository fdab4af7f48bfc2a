#pragma once
// Value types of the retained-mode UI and how data files write them.
//
// UI coordinates are those of the immediate-mode GUI: pixels with the origin at the
// top left, y down. Anchors and pivots are fractions of a rectangle in the same sense:
// [0, 0] is the top-left corner, [1, 1] the bottom-right one.
#include <cmath>
#include <optional>

#include "core/color.hpp"
#include "core/vec2.hpp"
#include "engine/data/field_type.hpp"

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
  static constexpr int kMousePointer = -1;     // the mouse hovering with no button down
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

// ---- as fields (ui_types.cpp) ------------------------------------------------------------

template <>
struct FieldTypeOf<Anchors> {
  static const FieldType& get();
};
template <>
struct FieldTypeOf<Insets> {
  static const FieldType& get();
};

/// An optional value: null (or leaving the key out) means "automatic".
class OptionalFieldBase : public FieldType {
 public:
  explicit OptionalFieldBase(const FieldType& value) : FieldType(value.name()), value_(value) {}
  std::string read(void* v, const json& j, LoadContext& ctx) const override;
  void write(const void* v, json& out, const WriteContext& ctx) const override;
  void copy(const void* from, void* to, const CopyContext& ctx) const override;

 protected:
  virtual bool has(const void* opt) const = 0;
  virtual void reset(void* opt) const = 0;
  /// Makes the optional hold a fresh value and returns it.
  virtual void* emplace(void* opt) const = 0;
  virtual const void* value(const void* opt) const = 0;

 private:
  const FieldType& value_;
};

template <class T>
class OptionalField final : public OptionalFieldBase {
 public:
  OptionalField() : OptionalFieldBase(FieldTypeOf<T>::get()) {}

 protected:
  bool has(const void* o) const override { return static_cast<const std::optional<T>*>(o)->has_value(); }
  void reset(void* o) const override { static_cast<std::optional<T>*>(o)->reset(); }
  void* emplace(void* o) const override { return &static_cast<std::optional<T>*>(o)->emplace(); }
  const void* value(const void* o) const override { return &**static_cast<const std::optional<T>*>(o); }
};

template <class T>
struct FieldTypeOf<std::optional<T>> {
  static const FieldType& get() {
    static const OptionalField<T> type;
    return type;
  }
};

}  // namespace wf
