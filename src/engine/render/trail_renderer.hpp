#pragma once
// Ribbons: a TrailRenderer leaves a fading band behind its moving object (missile smoke,
// wing-tip streaks); a LineRenderer draws a band through given points (tracers, beams).
// Both face the camera. Trails record their points after all frame updates, in game
// time, headless too; only the window draws them.
#include <vector>

#include "core/color.hpp"
#include "engine/data/type_builder.hpp"
#include "engine/render/mesh_renderer.hpp"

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

  template <class B>
  static void describe(B& t) {
    Renderer::describe(t);
    t.name("TrailRenderer");
    t.field("time", &TrailRenderer::time);
    t.field("startWidth", &TrailRenderer::startWidth);
    t.field("endWidth", &TrailRenderer::endWidth);
    t.field("startColor", &TrailRenderer::startColor);
    t.field("endColor", &TrailRenderer::endColor);
    t.field("minVertexDistance", &TrailRenderer::minVertexDistance);
    t.field("emitting", &TrailRenderer::emitting);
    t.field("additive", &TrailRenderer::additive);
    t.state("pointCount", &TrailRenderer::count_);
  }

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

  template <class B>
  static void describe(B& t) {
    Renderer::describe(t);
    t.name("LineRenderer");
    t.field("positions", &LineRenderer::positions);
    t.field("useWorldSpace", &LineRenderer::useWorldSpace);
    t.field("startWidth", &LineRenderer::startWidth);
    t.field("endWidth", &LineRenderer::endWidth);
    t.field("startColor", &LineRenderer::startColor);
    t.field("endColor", &LineRenderer::endColor);
    t.field("additive", &LineRenderer::additive);
  }

  void setPosition(size_t index, Vec3 p) {
    if (index >= positions.size()) positions.resize(index + 1);
    positions[index] = p;
  }

};

}  // namespace wf
