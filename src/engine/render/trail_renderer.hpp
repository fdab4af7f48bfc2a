#pragma once
// Ribbons: a TrailRenderer leaves a fading band behind its moving object (missile smoke,
// wing-tip streaks); a LineRenderer draws a band through given points (tracers, beams).
// Both face the camera. Trails record their points after all frame updates, in game
// time, headless too; only the window draws them.
#include <vector>

#include "core/color.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/scene/object.hpp"

namespace wf {

class TrailRenderer : public RenderListed<TrailRenderer, Renderer> {
 public:
  float time = 2.0f;  // seconds a point stays
  float startWidth = 1.0f;
  float endWidth = 0.0f;
  Color startColor = Color::white();
  Color endColor{1, 1, 1, 0};
  float minVertexDistance = 1.0f;
  bool emitting = true;
  bool additive = false;

  static void describe(TypeBuilder& t);

  struct Point {
    Vec3 position;
    double born;  // game time
  };
  /// Oldest first; the newest point follows the object.
  const std::vector<Point>& points() const { return points_; }
  int pointCount() const { return count_; }
  void clear();
  /// Age of a point now, 0..1 of `time`.
  float ageOf(const Point& p) const;

  void lateUpdate() override;

 private:
  std::vector<Point> points_;
  int count_ = 0;
  double now_ = 0;
};

class LineRenderer : public RenderListed<LineRenderer, Renderer> {
 public:
  std::vector<Vec3> positions;
  bool useWorldSpace = true;  // else the points are in the object's own space
  float startWidth = 0.2f;
  float endWidth = 0.2f;
  Color startColor = Color::white();
  Color endColor = Color::white();
  bool additive = false;

  static void describe(TypeBuilder& t);

  void setPosition(size_t index, Vec3 p) {
    if (index >= positions.size()) positions.resize(index + 1);
    positions[index] = p;
  }
};

}  // namespace wf
