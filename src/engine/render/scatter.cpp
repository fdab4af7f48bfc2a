/*
 * Picks spots on the terrain by seeded trial and rejection, can clone a template at each, and
 * merges the meshes into square chunks for drawing. start() fills placed_ and lets makeCopies()
 * rewrite the scale and tint of its entries; chunks() reads them when first asked, so it has to
 * come after start(). The merged geometry is kept until a mesh pointer changes, while the draw
 * colour is worked out on every call.
 */
#include "engine/render/scatter.hpp"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

#include "engine/data/type_builder.hpp"
#include "engine/render/look.hpp"
#include "engine/scene/world.hpp"

namespace wf {

void Scatter::describe(TypeBuilder& t) {
  Renderer::describe(t);
  t.name("Scatter");
  t.field("terrain", &Scatter::terrain);
  t.field("mesh", &Scatter::mesh);
  t.field("farMesh", &Scatter::farMesh);
  t.field("farDistance", &Scatter::farDistance);
  t.field("material", &Renderer::material);
  t.field("template", &Scatter::templateObject);
  t.field("materials", &Scatter::materials);
  t.field("count", &Scatter::count).range(0, 5000);
  t.field("seed", &Scatter::seed);
  t.field("area", &Scatter::area).range(0, 100000);
  t.field("minHeight", &Scatter::minHeight);
  t.field("maxHeight", &Scatter::maxHeight);
  t.field("maxSlope", &Scatter::maxSlope);
  t.field("spacing", &Scatter::spacing);
  t.field("gridStep", &Scatter::gridStep);
  t.field("clusters", &Scatter::clusters).range(0, 1000);
  t.field("clusterRadius", &Scatter::clusterRadius);
  t.field("keepClear", &Scatter::keepClear);
  t.field("footprint", &Scatter::footprint);
  t.field("scaleRange", &Scatter::scaleRange);
  t.field("heightRange", &Scatter::heightRange);
  t.field("sink", &Scatter::sink);
  t.field("chunkSize", &Scatter::chunkSize);
  t.field("drawDistance", &Scatter::drawDistance);
}

namespace {

const Color kFoliage{0.23f, 0.42f, 0.21f, 1};

}  // namespace

void Scatter::start() {
  place();
  if (templateObject.live()) makeCopies();
}

void Scatter::place() {
  placed_.clear();
  Terrain* t = terrain.get();
  if (!t) t = world().findObjectOfType<Terrain>();
  if (!t || count <= 0) return;
  Random rnd(static_cast<uint64_t>(seed) * 2654435761u + 11u);
  const Vec3 origin = object().position();
  // Without a set footprint, a mesh of bounding radius 10 gives 3.5; with no mesh either, 5 is
  // used.
  float baseFoot = footprint > 0 ? footprint : (mesh ? mesh->boundsRadius * 0.35f : 5.0f);
  const float hx = area.x * 0.5f, hz = area.y * 0.5f;
  // A step far below the area's size still makes a countable grid.
  const int cellsX = gridStep > 0 ? std::max(1, static_cast<int>(std::min(area.x / gridStep, 1e6f))) : 0;
  const int cellsZ = gridStep > 0 ? std::max(1, static_cast<int>(std::min(area.y / gridStep, 1e6f))) : 0;
  const float spacing2 = spacing * spacing;
  std::vector<Vec2> centres;
  for (int k = 0; k < clusters; ++k) centres.push_back({rnd.range(-hx, hx), rnd.range(-hz, hz)});
  // At most 30 tries per wanted thing, so count = 100 stops after 3000 and may leave fewer than
  // 100 placed where little ground suits.
  for (int attempt = 0; attempt < count * 30 && static_cast<int>(placed_.size()) < count; ++attempt) {
    float x, z;
    if (gridStep > 0) {
      // Centre of a random cell: with gridStep 30 and area.x 1000, cell 0 lies at 15 - 500 = -485.
      x = (static_cast<float>(rnd.range(0, cellsX)) + 0.5f) * gridStep - hx;
      z = (static_cast<float>(rnd.range(0, cellsZ)) + 0.5f) * gridStep - hz;
    } else if (!centres.empty()) {
      // Thick in the middle of a clump, thinning toward its edge.
      const Vec2& c = centres[static_cast<size_t>(rnd.range(0, static_cast<int>(centres.size())))];
      // The square root alone would spread points evenly over the disc; the extra factor of 0.5 to
      // 1 draws them inward.
      float a = rnd.range(0.0f, 6.2831853f), r = clusterRadius * std::sqrt(rnd.value()) * rnd.range(0.5f, 1.0f);
      x = c.x + std::cos(a) * r;
      z = c.y + std::sin(a) * r;
    } else {
      x = rnd.range(-hx, hx);
      z = rnd.range(-hz, hz);
    }
    // Scale, yaw and shade are drawn before any test can reject the spot, so changing a limit such
    // as maxSlope leaves the sequence of candidates for a seed as it was.
    float s = rnd.range(scaleRange.x, scaleRange.y);
    float sy = s * rnd.range(heightRange.x, heightRange.y);
    float yaw = gridStep > 0 ? 90.0f * static_cast<float>(rnd.range(0, 4)) : rnd.range(0.0f, 360.0f);
    float shade = rnd.range(0.85f, 1.12f);
    bool clear = true;
    for (const Vec3& c : keepClear) clear = clear && (x - c.x) * (x - c.x) + (z - c.y) * (z - c.y) >= c.z * c.z;
    if (!clear) continue;
    Vec3 at = origin + Vec3{x, 0, z};
    // A maxSlope of 0.3 accepts normals with y of 0.7 or more, which is ground up to about 45
    // degrees.
    if (1.0f - t->groundNormal(at).y > maxSlope) continue;
    // The centre and four corners are sampled: the lowest must reach minHeight and the highest
    // stay within maxHeight, so a thing can't straddle either limit at these points.
    float r = baseFoot * s, lo = t->groundHeight(at), hi = lo;
    for (Vec3 d : {Vec3{r, 0, r}, Vec3{-r, 0, r}, Vec3{r, 0, -r}, Vec3{-r, 0, -r}}) {
      float h = t->groundHeight(at + d);
      lo = std::min(lo, h);
      hi = std::max(hi, h);
    }
    if (lo < minHeight || hi > maxHeight) continue;
    bool apart = true;
    for (const Placement& p : placed_)
      if ((p.position.x - x) * (p.position.x - x) + (p.position.z - z) * (p.position.z - z) < spacing2) {
        apart = false;
        break;
      }
    if (!apart) continue;
    placed_.push_back({{x, lo - origin.y - sink, z}, yaw, {s, sy, s}, shade});
  }
}

// Needs a live template, which start() checks first. The material picks use a random stream of
// their own, so they don't disturb the placements.
void Scatter::makeCopies() {
  const Object& source = *templateObject.get();
  Random pick(static_cast<uint64_t>(seed) * 40503u + 7u);
  for (Placement& p : placed_) {
    // Posed before it enters the world, so its colliders are built at their size.
    std::unique_ptr<Object> copy = World::cloneTree(source);
    // Written back so the merged mesh gets the copy's full size: a template scaled 2 with a
    // placement of 1.1 stands at 2.2.
    p.scale = scale(source.localScale(), p.scale);
    copy->setLocalPosition(p.position);
    copy->setLocalRotation(Quat::euler(0, p.yaw, 0));
    copy->setLocalScale(p.scale);
    if (auto* r = copy->getComponent<MeshRenderer>()) {
      if (!materials.empty())
        r->setMaterial(materials[static_cast<size_t>(pick.range(0, static_cast<int>(materials.size())))]);
      // Comes after the random material is set, so that the tint baked into the merged mesh is the
      // picked one.
      if (r->mesh) {
        copyMesh_ = r->mesh;
        p.tint = r->material ? r->material->color : Color::white();
        r->setEnabled(false);
      }
    }
    if (!world().adopt(std::move(copy), &object())) break;  // the world is full
  }
}

namespace {

// Adds one placed copy of a mesh to a merged one.
void merge(Mesh& out, const Mesh& mesh, const Scatter::Placement& p) {
  Quat turn = Quat::euler(0, p.yaw, 0);
  // Normals scale by the inverse to stay square to a surface stretched unevenly: at scale (1, 2,
  // 1) their y is halved before normalizing. No axis of the scale may be zero.
  Vec3 inv{1 / p.scale.x, 1 / p.scale.y, 1 / p.scale.z};
  for (const MeshVertex& v : mesh.vertices) {
    MeshVertex w = v;
    w.position = p.position + turn * scale(v.position, p.scale);
    w.normal = (turn * scale(v.normal, inv)).normalized();
    // Tinted parts take the copy's own colour now; the drawing material stays white.
    bool tinted = v.color[3] > 0 && p.tint != Color::white();
    float tint[3] = {p.tint.r, p.tint.g, p.tint.b};
    // Capped before narrowing to a byte: 240 at shade 1.12 is 268.8, which wouldn't fit.
    for (int c = 0; c < 3; ++c)
      w.color[c] =
          static_cast<uint8_t>(std::min(255.0f, static_cast<float>(v.color[c]) * p.shade * (tinted ? tint[c] : 1.0f)));
    if (tinted) w.color[3] = 0;
    out.vertices.push_back(w);
  }
}

}  // namespace

const std::vector<Scatter::Chunk>& Scatter::chunks() {
  // Colour: our own material, else the foliage of the terrain's look.
  const Terrain* t = terrain.get();
  if (!t) t = world().findObjectOfType<Terrain>();
  const Material* ground = t ? t->material : nullptr;
  const Mesh* drawn = copyMesh_ ? copyMesh_ : mesh;
  // Set ahead of the early return below, so a new material or look colour shows without merging
  // again. Copies carry their colours in the vertices, hence white for them.
  drawMaterial_.color = copyMesh_  ? Color::white()
                        : material ? material->color
                                   : (ground && ground->look ? ground->look->foliage : kFoliage);
  if (chunksMade_ && chunkMesh_ == drawn && chunkFarMesh_ == farMesh) return chunks_;
  chunksMade_ = true;
  chunkMesh_ = drawn;
  chunkFarMesh_ = farMesh;
  chunks_.clear();
  if (!drawn || drawn->vertices.empty()) return chunks_;
  std::map<std::pair<int, int>, size_t> index;
  float size = std::max(chunkSize, 1.0f);
  for (const Placement& p : placed_) {
    // floor rather than a plain cast: x = -10 with size 400 falls in cell -1, whereas truncation
    // would put it in cell 0 and make the pieces around the origin twice as wide.
    auto key = std::make_pair(static_cast<int>(std::floor(p.position.x / size)),
                              static_cast<int>(std::floor(p.position.z / size)));
    // Maps a cell to its index in chunks_; an index stays good when the vector grows and moves its
    // elements.
    auto [it, added] = index.emplace(key, chunks_.size());
    if (added) {
      chunks_.emplace_back();
      chunks_.back().near = std::make_unique<Mesh>();
      if (farMesh && !farMesh->vertices.empty()) chunks_.back().far = std::make_unique<Mesh>();
    }
    Chunk& c = chunks_[it->second];
    merge(*c.near, *drawn, p);
    if (c.far) merge(*c.far, *farMesh, p);
  }
  // Bounds are taken once all placements are merged, since each merge adds vertices.
  for (auto& c : chunks_)
    for (Mesh* m : {c.near.get(), c.far.get()})
      if (m) {
        m->computeBounds();
        ++m->version;
      }
  return chunks_;
}

}  // namespace wf
