/*
 * Gathers the world's cameras, light, sky, fog, meshes and effects into one reused frame_ for a
 * backend to draw. build() fills the environment first, because buildView() takes its cull
 * distance from the scaled fog, then fills one view per enabled camera. Each view culls and sorts
 * its meshes, then turns particles, clouds, trails and lines into triangles in one vertex array
 * that batches index by range. Those batches are reordered far to near and joined where neighbours
 * share a blend. draw() relies on an earlier build() and on that world still being alive.
 */
#include "engine/render/scene_renderer.hpp"

#include <algorithm>
#include <cmath>

#include "engine/engine.hpp"
#include "engine/render/clouds.hpp"
#include "engine/render/draw_list.hpp"
#include "engine/render/environment.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/render/render_registry.hpp"
#include "engine/render/road.hpp"
#include "engine/render/scatter.hpp"
#include "engine/render/trail_renderer.hpp"
#include "engine/scene/world.hpp"
#include "engine/time/time.hpp"

namespace wf {

namespace {

// The six clip planes of a view-projection matrix, each the sum or difference of its last row and
// one other row. A point is inside a plane when the plane's dot product with it is zero or more.
struct Frustum {
  Vec4 planes[6];
  explicit Frustum(const Mat4& m) {
    auto row = [&](int r) { return Vec4{m.at(r, 0), m.at(r, 1), m.at(r, 2), m.at(r, 3)}; };
    Vec4 r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
    auto add = [](Vec4 a, Vec4 b, float s) { return Vec4{a.x + b.x * s, a.y + b.y * s, a.z + b.z * s, a.w + b.w * s}; };
    planes[0] = add(r3, r0, 1);
    planes[1] = add(r3, r0, -1);
    planes[2] = add(r3, r1, 1);
    planes[3] = add(r3, r1, -1);
    planes[4] = add(r3, r2, 1);
    planes[5] = add(r3, r2, -1);
    for (auto& p : planes) {
      // Unit normals make the plane equation give a distance in world units, which sphereVisible()
      // can compare with a radius.
      float l = std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z);
      if (l > 0) p = {p.x / l, p.y / l, p.z / l, p.w / l};
    }
  }
  // Rejects a sphere that lies wholly behind one plane. A large sphere outside a corner of the
  // view can still pass, which costs a draw but loses nothing visible.
  bool sphereVisible(Vec3 c, float r) const {
    for (auto& p : planes)
      if (p.x * c.x + p.y * c.y + p.z * c.z + p.w < -r) return false;
    return true;
  }
};

// A hexagon that holds the disc of radius 0.9 a soft puff shows (the rest has faded).
constexpr float kHexRadius = 0.9f / 0.8660254f;
// Corners 60 degrees apart. The inner radius of the hexagon is kHexRadius * 0.866 = 0.9, so its
// sides just touch the visible disc.
constexpr float kHexCos[6] = {1, 0.5f, -0.5f, -1, -0.5f, 0.5f};
constexpr float kHexSin[6] = {0, 0.8660254f, 0.8660254f, 0, -0.8660254f, -0.8660254f};

// Eases from 0 to 1 with no slope at either end: 0.25 gives 0.0625 * 2.5 = 0.156, and input
// outside 0..1 is clamped first.
float smoothstep01(float t) {
  t = clamp01(t);
  return t * t * (3 - 2 * t);
}

// The length of the longest axis column. A bounding radius multiplied by it still covers a mesh
// scaled unevenly: a scale of (1, 3, 2) gives 3.
float maxScale(const Mat4& m) {
  auto len = [&](int c) {
    return std::sqrt(m.at(0, c) * m.at(0, c) + m.at(1, c) * m.at(1, c) + m.at(2, c) * m.at(2, c));
  };
  return std::max({len(0), len(1), len(2)});
}

// Clamps each channel, then adds 0.5 so the cast rounds to nearest instead of down: 0.5 becomes
// 127.5 + 0.5 = 128.
void setColor(FxVertex& v, Color c) {
  v.color[0] = static_cast<uint8_t>(clamp01(c.r) * 255.0f + 0.5f);
  v.color[1] = static_cast<uint8_t>(clamp01(c.g) * 255.0f + 0.5f);
  v.color[2] = static_cast<uint8_t>(clamp01(c.b) * 255.0f + 0.5f);
  v.color[3] = static_cast<uint8_t>(clamp01(c.a) * 255.0f + 0.5f);
}

// Two triangles, 0-1-2 and 0-2-3, written as six plain vertices. The corners must come in order
// round the quad, or the triangles would cross.
void pushQuad(std::vector<FxVertex>& out, const FxVertex q[4]) {
  out.push_back(q[0]);
  out.push_back(q[1]);
  out.push_back(q[2]);
  out.push_back(q[0]);
  out.push_back(q[2]);
  out.push_back(q[3]);
}

// A camera-facing band through points, each with its own width and colour.
template <class PointAt>
int ribbon(std::vector<FxVertex>& out, Vec3 eye, size_t n, PointAt at) {
  // The last point borrows the direction of the segment before it, so a single point has no
  // direction to use.
  if (n < 2) return 0;
  int quads = 0;
  Vec3 prevL, prevR;
  Color prevC;
  for (size_t i = 0; i < n; ++i) {
    Vec3 p;
    float w;
    Color c;
    at(i, p, w, c);
    Vec3 q;
    float wq;
    Color cq;
    // Asks for the neighbour as well, so the callback runs twice per point and must give the same
    // answer for the same index.
    at(i + 1 < n ? i + 1 : i - 1, q, wq, cq);
    Vec3 dir = i + 1 < n ? q - p : p - q;
    // Perpendicular to both the band and the line of sight, which turns the band's flat side to
    // the eye. Half the width goes to each side.
    Vec3 side = cross(dir, eye - p).normalized() * (w * 0.5f);
    Vec3 l = p - side, r = p + side;
    if (i > 0) {
      FxVertex v[4];
      // v runs from -1 to 1 across the band while u stays 0, so a fade based on distance from the
      // middle softens the long edges and not the ends.
      v[0].position = prevL, v[0].u = 0, v[0].v = -1, setColor(v[0], prevC);
      v[1].position = prevR, v[1].u = 0, v[1].v = 1, setColor(v[1], prevC);
      v[2].position = r, v[2].u = 0, v[2].v = 1, setColor(v[2], c);
      v[3].position = l, v[3].u = 0, v[3].v = -1, setColor(v[3], c);
      pushQuad(out, v);
      ++quads;
    }
    prevL = l, prevR = r, prevC = c;
  }
  return quads;
}

}  // namespace

const RenderFrame& SceneRenderer::build(World& world, int width, int height, const GuiDrawList* gui,
                                        const GuiDrawList* ui, const GuiDrawList* uiOverGui) {
  world_ = &world;
  RenderFrame& f = frame_;
  // At least one pixel each way, so the aspect ratio in buildView() never divides by zero for a
  // minimised window.
  f.width = std::max(width, 1);
  f.height = std::max(height, 1);
  f.time = world.hasEngine() ? static_cast<float>(world.engine().time().now()) : 0.0f;
  f.simpleShading = quality_.simpleShading;
  // The frame keeps these three pointers without copying the lists, so the caller's lists must
  // stay alive until the frame has been drawn.
  f.gui = gui;
  f.ui = ui;
  f.uiOverGui = uiOverGui;
  f.stats = {};
  f.stats.guiQuads = gui ? static_cast<int>(gui->quads.size()) : 0;
  f.stats.uiQuads =
      (ui ? static_cast<int>(ui->quads.size()) : 0) + (uiOverGui ? static_cast<int>(uiOverGui->quads.size()) : 0);
  f.stats.uiDraws = (ui ? ui->textureRuns() : 0) + (uiOverGui ? uiOverGui->textureRuns() : 0);

  // Environment.
  EnvironmentState& env = f.environment;
  // Back to the defaults, so a sky, light or settings object that has left the scene doesn't
  // linger from the frame before.
  env = {};
  if (Sky* sky = world.findObjectOfType<Sky>()) {
    env.hasSky = true;
    env.skyTop = sky->topColor;
    env.skyHorizon = sky->horizonColor;
    env.skyGround = sky->groundColor;
    env.sunColor = sky->sunColor;
    env.sunSize = sky->sunSize;
    env.seaAtHorizon = sky->seaAtHorizon;
    env.stars = sky->stars;
  }
  if (Light* light = world.findObjectOfType<Light>()) {
    env.sunDirection = light->object().forward().normalized();
    Color c = light->color;
    // Strength is folded into the colour here, so channels may go above 1.
    env.lightColor = {c.r * light->intensity, c.g * light->intensity, c.b * light->intensity, 1};
  } else {
    env.sunDirection = env.sunDirection.normalized();
  }
  if (RenderSettings* rs = world.findObjectOfType<RenderSettings>()) {
    env.ambientSky = rs->ambientSky;
    env.ambientGround = rs->ambientGround;
    env.fog = rs->fog;
    env.fogColor = rs->fogColor;
    // A shorter draw distance brings the haze in with it, so the cut stays hidden.
    const float reach = std::clamp(quality_.drawDistance, 0.1f, 1.0f);
    // Start and end shrink by the same factor: a fog of 200 to 800 at a draw distance of 0.5
    // becomes 100 to 400, and meshes are cut at 400.
    env.fogStart = rs->fogStart * reach;
    env.fogEnd = rs->fogEnd * reach;
  }

  // Cameras in depth order (ties: the one switched on first goes first).
  auto& camList = RenderList<Camera>::of(world);
  camList.purge();
  cameras_.clear();
  for (auto& e : camList.entries())
    if (e.component->isActiveAndEnabled()) cameras_.push_back(e.component);
  std::stable_sort(cameras_.begin(), cameras_.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });

  f.viewCount = static_cast<int>(cameras_.size());
  // The array grows but doesn't shrink, which keeps the vectors inside each view allocated.
  // Entries past viewCount are left from earlier frames and must not be read.
  if (f.views.size() < cameras_.size()) f.views.resize(cameras_.size());
  for (size_t i = 0; i < cameras_.size(); ++i) buildView(world, *cameras_[i], f.views[i]);
  f.stats.views = f.viewCount;
  return f;
}

// Fills one view from one camera. The stats are added to, not reset, so a mesh seen by two cameras
// counts twice.
void SceneRenderer::buildView(World& world, Camera& cam, ViewFrame& v) {
  RenderFrame& f = frame_;
  const EnvironmentState& env = f.environment;
  v.camera = &cam;
  Object& co = cam.object();
  v.eye = co.position();
  Quat rot = co.rotation();
  v.forward = rot * Vec3::forward();
  Vec3 right = rot * Vec3::right(), up = rot * Vec3::up();
  v.nearClip = std::max(cam.nearClipPlane, 1e-4f);
  // Keeps the far plane beyond the near one even for odd settings, since equal planes would make
  // the projection divide by zero.
  v.farClip = std::max(cam.farClipPlane, v.nearClip * 1.001f);
  v.clear = cam.clearFlags;
  v.view = Mat4::view(v.eye, rot);
  v.projection = Mat4::perspective(cam.fieldOfView, static_cast<float>(f.width) / static_cast<float>(f.height),
                                   v.nearClip, v.farClip);
  v.viewProjection = v.projection * v.view;
  // Taken from projection * view, so the planes are in world space and the tests below use world
  // positions.
  Frustum frustum(v.viewProjection);
  // Without fog the limit is too large to cull anything, leaving the frustum and each caller's own
  // distance.
  float fogLimit = env.fog ? env.fogEnd : 1e30f;

  v.opaque.clear();
  // A mesh with no material keeps its vertex colours, unlit by anything but the scene.
  auto consider = [&](const Mesh* mesh, const Mat4& model, const Material* m, float farthest = 1e30f) {
    Vec3 c = model.transformPoint(mesh->boundsCenter);
    // The distance test uses the near side of the sphere: a centre 900 away with radius 150 counts
    // as 750 and stays inside a limit of 800.
    float r = mesh->boundsRadius * maxScale(model);
    if (!frustum.sphereVisible(c, r) || distance(c, v.eye) - r > std::min(fogLimit, farthest)) {
      ++f.stats.culled;
      return;
    }
    DrawItem item;
    // The pointer is borrowed: the mesh has to outlive the drawing of this frame.
    item.mesh = mesh;
    item.model = model;
    // Zero when the eye is inside the sphere, which puts such meshes at the front of the sort.
    item.nearDistance = std::max(distance(c, v.eye) - r, 0.0f);
    if (m) {
      item.color = m->color;
      item.emissive = m->emissive;
      item.flatShading = m->flatShading;
      item.rim = m->rim;
    }
    v.opaque.push_back(item);
    ++f.stats.meshes;
    f.stats.triangles += static_cast<int>(mesh->triangleCount());
  };
  // Walks up the parents, so an object counts as the camera's own if it is the camera's object or
  // sits anywhere beneath it.
  auto seenBy = [&cam](const Object& o) {
    for (const Object* a = &o; a; a = a->parent())
      if (a == &cam.object()) return true;
    return false;
  };
  RenderList<MeshRenderer>::of(world).forEach([&](MeshRenderer& r) {
    if (!r.mesh || r.mesh->vertices.empty()) return;
    if (r.ownCameraOnly && !seenBy(r.object())) return;
    consider(r.mesh, worldMatrix(r.object()), r.material);
  });
  RenderList<Terrain>::of(world).forEach([&](Terrain& t) {
    Mat4 model = worldMatrix(t.object());
    for (const auto& chunk : t.chunks())
      if (!chunk->vertices.empty()) consider(chunk.get(), model, nullptr);
  });
  RenderList<Scatter>::of(world).forEach([&](Scatter& sc) {
    Mat4 model = worldMatrix(sc.object());
    for (const Scatter::Chunk& chunk : sc.chunks()) {
      const Mesh* mesh = chunk.near.get();
      // Picks the cheaper mesh by the near side of the chunk: with farDistance 100, a centre 130
      // away and radius 20 gives 110, so the far mesh is used. A chunk with no far mesh keeps its
      // near one.
      if (chunk.far && distance(model.transformPoint(mesh->boundsCenter), v.eye) - mesh->boundsRadius > sc.farDistance)
        mesh = chunk.far.get();
      if (!mesh->vertices.empty()) consider(mesh, model, sc.drawMaterial(), sc.drawDistance);
    }
  });
  RenderList<Road>::of(world).forEach([&](Road& road) {
    const Mesh& mesh = road.mesh();
    if (!mesh.vertices.empty()) consider(&mesh, worldMatrix(road.object()), road.drawMaterial());
  });
  // Near to far, so the depth test spares the fill of what is hidden. By each mesh's own
  // bounding sphere: the island's pieces and the woods' share one object, whose origin
  // left them in no order at all, and the piece the eye is over goes first.
  std::stable_sort(v.opaque.begin(), v.opaque.end(),
                   [](const DrawItem& a, const DrawItem& b) { return a.nearDistance < b.nearDistance; });

  v.hasSea = false;
  RenderList<Sea>::of(world).forEach([&](Sea& s) {
    // A view holds a single sea, so the first one listed wins and the rest are passed over.
    if (v.hasSea) return;
    v.hasSea = true;
    v.sea = {s.color, s.deepColor, s.object().position().y, s.waveHeight, s.waveLength, s.waveSpeed, s.extent};
  });

  // Effects, one batch per system, then back to front.
  v.fx.clear();
  v.fxBatches.clear();
  std::vector<FxVertex>& fx = v.fx;
  // Opens a batch at the current end of the vertex array. Everything pushed before endBatch()
  // belongs to it, so batches can't be nested, and `at` is the one point that stands for the whole
  // batch in the depth sort.
  auto beginBatch = [&](bool additive, Vec3 at, float fadeFrom = 0.55f) {
    FxBatch b;
    b.additive = additive;
    b.fadeFrom = fadeFrom;
    b.first = static_cast<uint32_t>(fx.size());
    b.distance = distance(at, v.eye);
    v.fxBatches.push_back(b);
  };
  auto endBatch = [&] {
    FxBatch& b = v.fxBatches.back();
    b.count = static_cast<uint32_t>(fx.size()) - b.first;
    // An emptied batch is removed so that it can't split two neighbours that would otherwise
    // merge.
    if (b.count == 0) v.fxBatches.pop_back();
  };
  RenderList<ParticleSystem>::of(world).forEach([&](ParticleSystem& ps) {
    const auto& parts = ps.particles();
    if (parts.empty()) return;
    bool local = ps.simulationSpace == ParticleSpace::Local;
    Mat4 model = local ? worldMatrix(ps.object()) : Mat4();
    float scaleF = local ? maxScale(model) : 1.0f;
    Vec3 origin = ps.object().position();
    // The 200 units of slack allow for particles that have moved away from their emitter.
    // Returning here, before beginBatch(), leaves no open batch behind.
    if (distance(origin, v.eye) > fogLimit + 200.0f) return;
    beginBatch(ps.additive, origin);
    // A stride below 1 would keep the loop from advancing. With 3, particles 0, 3, 6 and so on are
    // drawn.
    const size_t stride = static_cast<size_t>(std::max(quality_.particleStride, 1));
    for (size_t i = 0; i < parts.size(); i += stride) {
      const Particle& p = parts[i];
      Vec3 c = local ? model.transformPoint(p.position) : p.position;
      float h = ps.sizeOf(p) * 0.5f * scaleF;
      // The corners lie 1.414 half-sizes from the centre, so 1.42 covers the whole square.
      if (!frustum.sphereVisible(c, h * 1.42f)) continue;
      Color col = ps.colorOf(p);
      FxVertex q[4];
      // Built on the camera's own right and up, so the square stays parallel to the screen.
      Vec3 rx = right * h, uy = up * h;
      q[0].position = c - rx - uy, q[0].u = -1, q[0].v = -1;
      q[1].position = c + rx - uy, q[1].u = 1, q[1].v = -1;
      q[2].position = c + rx + uy, q[2].u = 1, q[2].v = 1;
      q[3].position = c - rx + uy, q[3].u = -1, q[3].v = 1;
      for (auto& x : q) setColor(x, col);
      pushQuad(fx, q);
      ++f.stats.particles;
    }
    endBatch();
  });
  // Clouds: one batch per cloud, its puffs back to front; shaded by height in the world
  // (sunlit above, grey below) so they read the same from any attitude.
  RenderList<CloudLayer>::of(world).forEach([&](CloudLayer& layer) {
    const std::vector<CloudPuff>& puffs = layer.puffs();
    for (const Cloud& cloud : layer.cloudList()) {
      float edge = 0;
      Vec3 at = layer.placeCloud(cloud, v.eye, f.time, edge);
      // Full strength up to an edge value of 0.75 and gone at 1, so clouds don't pop at the
      // layer's border; 0.875 gives one half.
      float edgeFade = 1.0f - smoothstep01((edge - 0.75f) / 0.25f);
      if (edgeFade <= 0 || distance(at, v.eye) - cloud.radius > fogLimit || !frustum.sphereVisible(at, cloud.radius))
        continue;
      puffOrder_.clear();
      for (int i = 0; i < cloud.puffCount; ++i) {
        const CloudPuff& p = puffs[static_cast<size_t>(cloud.firstPuff + i)];
        // Squared distance is enough for ordering; the square root is taken later, for the fade.
        puffOrder_.push_back({(at + p.offset - v.eye).sqrLength(), cloud.firstPuff + i});
      }
      std::sort(puffOrder_.begin(), puffOrder_.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
      beginBatch(false, at, 0.2f);  // puffs fade from near the middle: soft, not discs
      for (const auto& [d2, index] : puffOrder_) {
        const CloudPuff& p = puffs[static_cast<size_t>(index)];
        float h = p.size * 0.5f;
        // Thins out as the camera comes inside it.
        float nearFade = smoothstep01((std::sqrt(d2) - h * 0.3f) / (h * 1.2f));
        float alpha = layer.color.a * edgeFade * nearFade;
        if (alpha < 0.01f) continue;
        // A hexagon round the soft disc rather than a square: the corners a square adds
        // are all fill and no cloud.
        Vec3 c = at + p.offset;
        FxVertex q[6];
        for (int k = 0; k < 6; ++k) {
          float u = kHexCos[k] * kHexRadius, w = kHexSin[k] * kHexRadius;
          q[k].position = c + right * (u * h) + up * (w * h);
          q[k].u = u, q[k].v = w;
          // The blend runs on world height: a corner 0.9h above the centre gets 0.95 of the sunlit
          // colour, one 0.9h below gets 0.05. The alpha from this blend is replaced on the next
          // line.
          Color col = lerp(layer.shadeColor, layer.color, 0.5f + (q[k].position.y - c.y) / (2.0f * h));
          col.a = alpha;
          setColor(q[k], col);
        }
        // A fan of four triangles from corner 0, twelve vertices per puff.
        for (int k = 1; k < 5; ++k) fx.insert(fx.end(), {q[0], q[k], q[k + 1]});
        ++f.stats.cloudPuffs;
      }
      endBatch();
    }
  });
  RenderList<TrailRenderer>::of(world).forEach([&](TrailRenderer& t) {
    const auto& pts = t.points();
    if (pts.size() < 2) return;
    // Sorted by the newest point, the end nearest the moving object.
    beginBatch(t.additive, pts.back().position);
    // Newest first, so the band starts at the object.
    size_t n = pts.size();
    // The comparison yields 0 or 1, so the counter rises by one per ribbon drawn, not by its
    // number of quads.
    f.stats.ribbons += ribbon(fx, v.eye, n, [&](size_t i, Vec3& p, float& w, Color& c) {
                         const auto& pt = pts[n - 1 - i];
                         float a = t.ageOf(pt);
                         p = pt.position;
                         w = t.startWidth + (t.endWidth - t.startWidth) * a;
                         c = lerp(t.startColor, t.endColor, a);
                       }) > 0;
    endBatch();
  });
  RenderList<LineRenderer>::of(world).forEach([&](LineRenderer& l) {
    size_t n = l.positions.size();
    if (n < 2) return;
    Mat4 model = l.useWorldSpace ? Mat4() : worldMatrix(l.object());
    beginBatch(l.additive, model.transformPoint(l.positions[0]));
    f.stats.ribbons += ribbon(fx, v.eye, n, [&](size_t i, Vec3& p, float& w, Color& c) {
                         // Runs from 0 at the first point to 1 at the last; the check for two
                         // points above keeps n - 1 from being zero.
                         float a = static_cast<float>(i) / static_cast<float>(n - 1);
                         p = model.transformPoint(l.positions[i]);
                         w = l.startWidth + (l.endWidth - l.startWidth) * a;
                         c = lerp(l.startColor, l.endColor, a);
                       }) > 0;
    endBatch();
  });
  if (v.fxBatches.size() > 1) {
    std::stable_sort(v.fxBatches.begin(), v.fxBatches.end(),
                     [](const FxBatch& a, const FxBatch& b) { return a.distance > b.distance; });
    // Lay the vertices out in drawing order and merge neighbours of the same blend.
    sorted_.clear();
    merged_.clear();
    // For example, batches of 6 additive vertices at distance 10, 12 blended at 50 and 6 additive
    // at 30 come out as 12 blended from index 0, then 12 additive from index 12. Only neighbours
    // are joined, so the depth order holds.
    for (const FxBatch& b : v.fxBatches) {
      uint32_t at = static_cast<uint32_t>(sorted_.size());
      sorted_.insert(sorted_.end(), fx.begin() + b.first, fx.begin() + b.first + b.count);
      if (!merged_.empty() && merged_.back().additive == b.additive && merged_.back().fadeFrom == b.fadeFrom) {
        // Adding the counts is enough, because these vertices were just copied directly behind the
        // previous ones.
        merged_.back().count += b.count;
      } else {
        FxBatch m = b;
        m.first = at;
        merged_.push_back(m);
      }
    }
    // Both arrays must be swapped together, as the new ranges fit only the new vertex order. The
    // old storage stays in the scratch vectors for the next view.
    fx.swap(sorted_);
    v.fxBatches.swap(merged_);
  }
}

void SceneRenderer::render(World& world, RenderBackend& backend, int width, int height, const GuiDrawList* gui,
                           const GuiDrawList* ui, const GuiDrawList* uiOverGui) {
  build(world, width, height, gui, ui, uiOverGui);
  draw(backend);
}

void SceneRenderer::draw(RenderBackend& backend) {
  const RenderFrame& f = frame_;
  backend.draw(f);
  // Read after the draw, and written to frame_ because f is a const view of the same object.
  frame_.stats.drawn = backend.drawCounts();
  if (world_)
    Camera::setCurrent(*world_, f.viewCount > 0 ? f.views[static_cast<size_t>(f.viewCount) - 1].camera : nullptr);
}

}  // namespace wf
