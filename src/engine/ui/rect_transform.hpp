#pragma once
// An element's rectangle inside its parent's (docs/data-format.md, "UI"):
//
//   anchors  where its corners sit in the parent, as fractions ([x, y] for a point,
//            [minX, minY, maxX, maxY] for a span); the default fills the parent
//   pivot    the point of the element that `offset` places, as fractions of its own
//            size; by default the middle of the anchors ([1, 0] for a top-right anchor)
//   offset   where the pivot sits, in canvas units, from its place between the anchors
//   size     the size in canvas units; along a stretched axis it is added to the span
//            of the anchors (so [-40, 0] leaves 20 units free at each side)
//
// An element without a RectTransform fills its parent.
#include <optional>

#include "engine/ui/ui_component.hpp"
#include "engine/ui/ui_types.hpp"

namespace wf {

/// The rectangle of an element inside `parent` (same units, y down).
Rect layoutRect(const Rect& parent, const Anchors& anchors, Vec2 pivot, Vec2 offset, Vec2 size);

class RectTransform : public UiComponent {
 public:
  static void describe(TypeBuilder& t);

  const Anchors& anchors() const { return anchors_; }
  void setAnchors(const Anchors& a) { anchors_ = a; }
  /// The pivot in use: the one given, or the middle of the anchors.
  Vec2 pivot() const { return pivot_ ? *pivot_ : (anchors_.min + anchors_.max) * 0.5f; }
  void setPivot(std::optional<Vec2> p) { pivot_ = p; }
  Vec2 offset() const { return offset_; }
  void setOffset(Vec2 o) { offset_ = o; }
  Vec2 size() const { return size_; }
  void setSize(Vec2 s) { size_ = s; }

  /// This element's rectangle inside its parent's.
  Rect place(const Rect& parent) const { return layoutRect(parent, anchors_, pivot(), offset_, size_); }

 protected:
  void joinParts(UiParts& p) override {
    if (!p.rect) p.rect = this;
  }

 private:
  Anchors anchors_;
  std::optional<Vec2> pivot_;
  Vec2 offset_;
  Vec2 size_;
};

}  // namespace wf
