// The built-in low-poly shapes, made on first use by name. Units are metres; every
// vehicle has its nose along +z, up along +y and its right wing along +x.
//
//   primitives  box, sphere, cylinder, cone, quad, plane
//   jets        jet_fighter, jet_delta, jet_twin, jet_stealth, jet_enemy, jet_enemy_heavy
//   weapons     missile, bullet, tracer, case
//   effects     debris, ring
//   airport     runway, runway_lights, taxiway, apron, hangar, tower, fuel_tank
//   scenery     building, house, tree, pine, tree_far, pine_far
#include <array>
#include <cmath>
#include <functional>
#include <map>

#include "engine/render/mesh.hpp"

namespace wf {

namespace {

// The glass, nozzle, intake and marking colours are used with tint 0, so these parts look the same
// whatever colour the material gives the rest.
constexpr Color kGlass{0.16f, 0.24f, 0.34f, 1};
constexpr Color kNozzle{0.22f, 0.21f, 0.22f, 1};
constexpr Color kIntake{0.12f, 0.12f, 0.14f, 1};
constexpr Color kMarking{0.93f, 0.93f, 0.9f, 1};

// Pose turning the builder's +y axis onto +z (cylinders along the nose).
Quat alongZ() { return Quat::euler(90, 0, 0); }

// Negating x reverses the way round an outline runs, and walking it backwards reverses it again,
// so the left wing runs the same way round as the right.
std::vector<Vec3> mirrorX(const std::vector<Vec3>& pts) {
  std::vector<Vec3> r;
  for (auto it = pts.rbegin(); it != pts.rend(); ++it) r.push_back({-it->x, it->y, it->z});
  return r;
}

// Each section becomes one ring, so the loft gets rings with equal point counts, and its default
// caps close the tail and the nose tip. List sections from tail to nose, in rising z.
void fuselage(MeshBuilder& b, const std::vector<std::array<float, 3>>& sections, int sides = 8) {
  // sections: {z, half width, half height}; the last one is the nose tip.
  std::vector<std::vector<Vec3>> rings;
  for (auto& s : sections)
    rings.push_back(MeshBuilder::ellipse(sides, s[1], s[2], s[0], 0, 0.5f / static_cast<float>(sides)));
  b.loft(rings);
}

// A tapered half tube whose flat base lies at height y. For the fighter, z0 0.8 and z1 3.0 put the
// widest ring at z 1.57, with its top at 0.45 + 0.42 = 0.87. Points go through the builder's
// current pose, so callers leave that at its default.
void canopy(MeshBuilder& b, float z0, float z1, float y, float w, float h) {
  b.color(kGlass, 0);
  std::vector<std::vector<Vec3>> rings;
  int n = 6;
  auto ring = [&](float z, float s) {
    std::vector<Vec3> r;
    // Counting up to and including n gives seven points, so both ends of the half circle are
    // present; the closed loft then joins the last to the first along the flat base.
    for (int i = 0; i <= n; ++i) {
      float a = kPi * static_cast<float>(i) / static_cast<float>(n);
      r.push_back({std::cos(a) * w * s, y + std::sin(a) * h * s, z});
    }
    return r;
  };
  rings.push_back(ring(z0, 0.3f));
  rings.push_back(ring(z0 + (z1 - z0) * 0.35f, 1.0f));
  rings.push_back(ring(z0 + (z1 - z0) * 0.7f, 0.9f));
  rings.push_back(ring(z1, 0.2f));
  b.loft(rings);
  // Colour lasts until it is changed, so go back to white with tint 1; otherwise the wings added
  // next would come out as glass.
  b.color(kWhite);
}

void nozzle(MeshBuilder& b, Vec3 at, float r, float len) {
  b.color(kNozzle, 0);
  b.setPose(at, alongZ());
  b.cylinder({0, 0, 0}, r * 0.9f, r, len, 8);
  // The pose also lasts until changed. With the offset zeroed, rotation and scale fall back to
  // their defaults, and later parts land in the jet's own axes.
  b.setPose({});
  b.color(kWhite);
}

void wingPair(MeshBuilder& b, const std::vector<Vec3>& right, float thickness) {
  b.slab(right, thickness);
  b.slab(mirrorX(right), thickness);
}

// The outline's x becomes height. With a cant of 15, a height of 1.9 rises about 1.84 and leans
// about 0.49 towards +x, so a fin on the left needs a negative cant to lean outward.
void fin(MeshBuilder& b, const std::vector<Vec3>& outline, float thickness, Vec3 at, float cant = 0) {
  // outline in (height, _, z); stood upright and leaned outward by `cant` degrees.
  b.setPose(at, Quat::euler(0, 0, 90 - cant));
  b.slab(outline, thickness);
  b.setPose({});
}

// ---- jets ----------------------------------------------------------------------------------

void jetFighter(MeshBuilder& b) {
  b.color(kWhite);
  fuselage(b, {{-4.3f, 0.42f, 0.42f},
               {-3.4f, 0.62f, 0.55f},
               {-1.0f, 0.72f, 0.62f},
               {1.6f, 0.6f, 0.58f},
               {3.2f, 0.36f, 0.36f},
               {4.6f, 0.06f, 0.06f}});
  canopy(b, 0.8f, 3.0f, 0.45f, 0.38f, 0.42f);
  // The root starts at x 0.6, close to the hull's side, and the tip lies at 3.9, which gives 7.8
  // from tip to tip.
  wingPair(b, {{0.6f, -0.1f, 1.2f}, {3.9f, -0.1f, -1.7f}, {3.9f, -0.1f, -2.4f}, {0.6f, -0.1f, -2.6f}}, 0.16f);
  wingPair(b, {{0.4f, 0.0f, -3.0f}, {1.9f, 0.0f, -4.1f}, {1.9f, 0.0f, -4.5f}, {0.4f, 0.0f, -4.4f}}, 0.1f);
  fin(b, {{0.0f, 0, -1.9f}, {2.1f, 0, -3.9f}, {2.1f, 0, -4.4f}, {0.0f, 0, -4.3f}}, 0.12f, {0, 0.45f, 0});
  b.color(kIntake, 0);
  // The box spans x 0.57 to 0.87, so its inner side is sunk into the hull and only the outer part
  // stands out.
  b.box({0.72f, -0.05f, 0.6f}, {0.3f, 0.5f, 1.2f});
  b.box({-0.72f, -0.05f, 0.6f}, {0.3f, 0.5f, 1.2f});
  nozzle(b, {0, 0, -4.75f}, 0.4f, 0.5f);
}

void jetDelta(MeshBuilder& b) {
  b.color(kWhite);
  fuselage(b, {{-4.2f, 0.45f, 0.45f},
               {-3.0f, 0.6f, 0.55f},
               {0.0f, 0.62f, 0.6f},
               {2.2f, 0.5f, 0.5f},
               {3.6f, 0.28f, 0.28f},
               {4.9f, 0.05f, 0.05f}});
  canopy(b, 1.2f, 3.2f, 0.42f, 0.34f, 0.4f);
  wingPair(b, {{0.5f, -0.1f, 1.0f}, {3.6f, -0.1f, -3.4f}, {3.6f, -0.1f, -3.9f}, {0.5f, -0.1f, -4.0f}}, 0.16f);
  // A small pair ahead of the main wing: it ends at z 1.5, while the main root begins at 1.0.
  wingPair(b, {{0.45f, 0.15f, 2.6f}, {1.4f, 0.15f, 1.8f}, {1.4f, 0.15f, 1.5f}, {0.45f, 0.15f, 1.6f}}, 0.08f);
  fin(b, {{0.0f, 0, -1.6f}, {2.3f, 0, -3.6f}, {2.3f, 0, -4.1f}, {0.0f, 0, -4.1f}}, 0.12f, {0, 0.45f, 0});
  b.color(kIntake, 0);
  b.box({0, -0.55f, 0.4f}, {0.8f, 0.35f, 1.6f});
  nozzle(b, {0, 0, -4.6f}, 0.42f, 0.45f);
}

void jetTwin(MeshBuilder& b) {
  b.color(kWhite);
  fuselage(b, {{-4.4f, 0.9f, 0.42f},
               {-3.0f, 1.05f, 0.55f},
               {0.0f, 0.95f, 0.6f},
               {2.0f, 0.6f, 0.55f},
               {3.6f, 0.34f, 0.34f},
               {5.0f, 0.06f, 0.06f}});
  canopy(b, 1.0f, 3.3f, 0.45f, 0.38f, 0.45f);
  wingPair(b, {{0.9f, -0.1f, 0.8f}, {4.3f, -0.1f, -1.9f}, {4.3f, -0.1f, -2.6f}, {0.9f, -0.1f, -2.9f}}, 0.16f);
  wingPair(b, {{0.9f, 0.0f, -3.3f}, {2.4f, 0.0f, -4.3f}, {2.4f, 0.0f, -4.7f}, {0.9f, 0.0f, -4.6f}}, 0.1f);
  std::vector<Vec3> f = {{0.0f, 0, -2.2f}, {1.9f, 0, -3.7f}, {1.9f, 0, -4.2f}, {0.0f, 0, -4.2f}};
  // Both fins share one outline; flipping the sign of x and of the cant makes the second mirror
  // the first.
  fin(b, f, 0.12f, {0.6f, 0.4f, 0}, 15);
  fin(b, f, 0.12f, {-0.6f, 0.4f, 0}, -15);
  b.color(kIntake, 0);
  b.box({0.95f, -0.1f, 0.8f}, {0.45f, 0.6f, 1.4f});
  b.box({-0.95f, -0.1f, 0.8f}, {0.45f, 0.6f, 1.4f});
  nozzle(b, {0.45f, 0, -4.8f}, 0.36f, 0.45f);
  nozzle(b, {-0.45f, 0, -4.8f}, 0.36f, 0.45f);
}

void jetStealth(MeshBuilder& b) {
  b.color(kWhite);
  // Six sides in place of the default eight give the hull broader flat facets.
  fuselage(b,
           {{-3.8f, 0.9f, 0.35f}, {-2.0f, 1.1f, 0.5f}, {1.0f, 0.85f, 0.5f}, {3.0f, 0.45f, 0.3f}, {4.6f, 0.05f, 0.05f}},
           6);
  canopy(b, 0.9f, 2.8f, 0.38f, 0.34f, 0.34f);
  wingPair(b, {{0.8f, -0.05f, 1.6f}, {4.6f, -0.05f, -2.2f}, {4.2f, -0.05f, -3.2f}, {0.8f, -0.05f, -2.6f}}, 0.14f);
  std::vector<Vec3> f = {{0.0f, 0, -1.8f}, {1.5f, 0, -3.0f}, {1.5f, 0, -3.5f}, {0.0f, 0, -3.6f}};
  fin(b, f, 0.1f, {0.7f, 0.3f, 0}, 35);
  fin(b, f, 0.1f, {-0.7f, 0.3f, 0}, -35);
  nozzle(b, {0.4f, 0, -4.1f}, 0.3f, 0.35f);
  nozzle(b, {-0.4f, 0, -4.1f}, 0.3f, 0.35f);
}

void jetEnemy(MeshBuilder& b) {
  b.color(kWhite);
  fuselage(b,
           {{-4.2f, 0.5f, 0.5f},
            {-3.2f, 0.75f, 0.6f},
            {-0.5f, 0.8f, 0.65f},
            {1.8f, 0.62f, 0.6f},
            {3.4f, 0.3f, 0.34f},
            {4.7f, 0.05f, 0.05f}},
           6);
  canopy(b, 1.0f, 2.9f, 0.48f, 0.36f, 0.42f);
  // The outline drops from y -0.2 at the root to -0.35 at the tip. mirrorX leaves y alone, so the
  // left side is given the same drop.
  wingPair(b, {{0.7f, -0.2f, 0.6f}, {4.1f, -0.35f, -2.4f}, {4.1f, -0.35f, -3.0f}, {0.7f, -0.2f, -3.2f}}, 0.18f);
  wingPair(b, {{0.6f, 0.05f, -3.3f}, {2.1f, 0.05f, -4.3f}, {2.1f, 0.05f, -4.7f}, {0.6f, 0.05f, -4.5f}}, 0.1f);
  std::vector<Vec3> f = {{0.0f, 0, -2.4f}, {1.8f, 0, -3.8f}, {1.8f, 0, -4.3f}, {0.0f, 0, -4.3f}};
  fin(b, f, 0.12f, {0.45f, 0.45f, 0}, 20);
  fin(b, f, 0.12f, {-0.45f, 0.45f, 0}, -20);
  b.color(kIntake, 0);
  b.box({0, -0.6f, 0.3f}, {1.0f, 0.35f, 1.5f});
  nozzle(b, {0, 0, -4.65f}, 0.45f, 0.45f);
}

void jetEnemyHeavy(MeshBuilder& b) {
  b.color(kWhite);
  fuselage(b, {{-5.5f, 0.7f, 0.7f},
               {-4.0f, 1.0f, 0.9f},
               {0.0f, 1.1f, 1.0f},
               {3.0f, 0.9f, 0.9f},
               {4.8f, 0.5f, 0.5f},
               {6.2f, 0.08f, 0.08f}});
  canopy(b, 2.4f, 4.4f, 0.75f, 0.5f, 0.45f);
  wingPair(b, {{1.0f, 0.2f, 1.6f}, {7.0f, 0.0f, -1.6f}, {7.0f, 0.0f, -2.4f}, {1.0f, 0.2f, -2.2f}}, 0.25f);
  wingPair(b, {{0.8f, 0.3f, -4.2f}, {3.2f, 0.3f, -5.4f}, {3.2f, 0.3f, -5.9f}, {0.8f, 0.3f, -5.8f}}, 0.12f);
  fin(b, {{0.0f, 0, -3.0f}, {3.0f, 0, -5.2f}, {3.0f, 0, -5.9f}, {0.0f, 0, -5.8f}}, 0.16f, {0, 0.8f, 0});
  // Engine pods under the wings.
  b.color(kIntake, 0);
  // Each pod starts at z -1.6 and reaches 3.0 forward to 1.4. In this pose the cylinder's height
  // runs along the nose.
  for (float x : {-3.6f, 3.6f}) {
    b.setPose({x, -0.3f, -1.6f}, alongZ());
    b.cylinder({0, 0, 0}, 0.45f, 0.45f, 3.0f, 8);
  }
  b.setPose({});
  nozzle(b, {0, 0, -5.9f}, 0.6f, 0.45f);
}

// ---- weapons and effects -------------------------------------------------------------------

void missile(MeshBuilder& b) {
  b.color(kWhite);
  // While this pose holds, y in the calls below means distance forward from z -1.2. The body ends
  // at 2.0, which is z 0.8, and the cone adds 0.45 to bring the tip to z 1.25.
  b.setPose({0, 0, -1.2f}, alongZ());
  b.cylinder({0, 0, 0}, 0.13f, 0.13f, 2.0f, 8);
  b.color(Color{0.85f, 0.25f, 0.2f, 1}, 0);
  // No caps are needed: the far end is a point, and the near end sits against the body's own cap.
  b.cylinder({0, 2.0f, 0}, 0.13f, 0.0f, 0.45f, 8, false);
  b.color(kNozzle, 0);
  b.cylinder({0, -0.1f, 0}, 0.1f, 0.12f, 0.1f, 8);
  b.setPose({});
  b.color(kWhite);
  for (int i = 0; i < 4; ++i) {
    // Turns of 45, 135, 225 and 315 degrees set the fins in an X. Their roots at x 0.1 lie inside
    // the body's 0.13 radius, so no gap shows.
    b.setPose({0, 0, 0}, Quat::euler(0, 0, 45.0f + 90.0f * static_cast<float>(i)));
    b.slab({{0.1f, 0, -0.6f}, {0.42f, 0, -1.05f}, {0.42f, 0, -1.2f}, {0.1f, 0, -1.2f}}, 0.03f);
  }
  b.setPose({});
}

// The shaft takes 80% of the length and the pointed tip 20%, centred on the origin. A length of 4
// gives a shaft from z -2 to 1.2 and a tip ending at 2.
void tracer(MeshBuilder& b, float length, float width) {
  b.color(kWhite);
  b.setPose({0, 0, -length * 0.5f}, alongZ());
  b.cylinder({0, 0, 0}, width * 0.5f, width * 0.5f, length * 0.8f, 5);
  b.cylinder({0, length * 0.8f, 0}, width * 0.5f, 0.0f, length * 0.2f, 5, false);
  b.setPose({});
}

void shellCase(MeshBuilder& b) {
  b.color(kWhite);
  // Half the 0.24 length lies behind the origin, so the case is centred and tumbles about its
  // middle when its object turns.
  b.setPose({0, 0, -0.12f}, alongZ());
  b.cylinder({0, 0, 0}, 0.05f, 0.05f, 0.24f, 6);
  b.setPose({});
}

void debris(MeshBuilder& b) {
  // A lumpy convex chunk: an octahedron with uneven corners.
  b.color(kWhite);
  Vec3 p[6] = {{0.55f, 0.05f, 0.1f},  {-0.45f, -0.1f, 0.05f}, {0.1f, 0.5f, -0.05f},
               {-0.05f, -0.4f, 0.1f}, {0.05f, 0.1f, 0.6f},    {-0.1f, 0.0f, -0.5f}};
  // Four faces meet at the front corner 4 and four at the back corner 5. The order of corners
  // within a face is free, since the builder turns each face away from the origin, which must stay
  // inside the chunk.
  int faces[8][3] = {{0, 2, 4}, {2, 1, 4}, {1, 3, 4}, {3, 0, 4}, {2, 0, 5}, {1, 2, 5}, {3, 1, 5}, {0, 3, 5}};
  for (auto& f : faces) b.triangle(p[f[0]], p[f[1]], p[f[2]], {});
}

// ---- airport -------------------------------------------------------------------------------

void runway(MeshBuilder& b, float width, float length, bool markings) {
  b.color(kWhite);
  // The slab stands on y 0 with its top at 0.2. The markings are centred at 0.22 and 0.04 thick,
  // so they rest on that top and rise clear of it, and the surfaces don't flicker against each
  // other.
  b.box({0, 0.1f, 0}, {width, 0.2f, length});
  if (!markings) return;
  // On a length of 640 the dashes are centred from z -260 to 250, each 15 long with a gap of 15.
  // The 60 left free at each end makes room for the threshold bars.
  b.color(kMarking, 0);
  // Centre-line dashes.
  for (float z = -length * 0.5f + 60; z < length * 0.5f - 60; z += 30) b.box({0, 0.22f, z}, {0.9f, 0.04f, 15});
  // Threshold bars at both ends.
  for (float sgn : {-1.0f, 1.0f})
    for (int i = 0; i < 8; ++i) {
      // Eight slots spread evenly about the centre: a width of 36 gives x of 2, 6, 10 and 14 on
      // either side.
      float x = (static_cast<float>(i) - 3.5f) * (width / 9.0f);
      // Drops the slots next to the centre line. At width 36 the limit is 2.88, so the two at 2 go
      // and six bars remain at each end.
      if (std::fabs(x) < width * 0.08f) continue;
      b.box({x, 0.22f, sgn * (length * 0.5f - 18)}, {width / 18.0f, 0.04f, 22});
    }
  // Edge lines.
  for (float sgn : {-1.0f, 1.0f}) b.box({sgn * (width * 0.5f - 1), 0.22f, 0}, {0.6f, 0.04f, length - 4});
}

// Lights along both edges of the runway and across its ends (give them a glowing
// material).
void runwayLights(MeshBuilder& b, float width, float length) {
  b.color(kWhite);
  // One sign serves two rows: the long edge on that side in x and the end on that side in z.
  for (float sgn : {-1.0f, 1.0f}) {
    // The extra 0.1 keeps the last light if the running sum rounds slightly past the end. A length
    // of 640 gives 17 lights on each edge.
    for (float z = -length * 0.5f; z <= length * 0.5f + 0.1f; z += 40)
      b.box({sgn * (width * 0.5f + 2), 0.4f, z}, {0.6f, 0.8f, 0.6f});
    // Seven lights for a width of 36, from x -18 to 18, standing 3 beyond the runway's end.
    for (float x = -width * 0.5f; x <= width * 0.5f + 0.1f; x += 6)
      b.box({x, 0.4f, sgn * (length * 0.5f + 3)}, {0.6f, 0.8f, 0.6f});
  }
}

void hangar(MeshBuilder& b) {
  b.color(kWhite);
  float w = 30, d = 36, h = 9;
  b.box({0, h * 0.5f, 0}, {w, h, d});
  // Arched roof along z.
  b.color(Color{0.55f, 0.3f, 0.26f, 1}, 0);
  std::vector<std::vector<Vec3>> rings;
  // Two half arches of nine points, 15 to either side and 6 high. The closed loft adds the flat
  // underside between their ends.
  for (float z : {0.0f, d}) {
    std::vector<Vec3> r;
    for (int i = 0; i <= 8; ++i) {
      float a = kPi * static_cast<float>(i) / 8.0f;
      r.push_back({std::cos(a) * w * 0.5f, std::sin(a) * 6.0f, z});
    }
    rings.push_back(r);
  }
  // The arch was built from z 0 at height 0; this pose lifts it onto the walls and centres it over
  // them, for a top at 9 + 6 = 15.
  b.setPose({0, h, -d * 0.5f});
  b.loft(rings);
  b.setPose({});
  // Door.
  b.color(Color{0.25f, 0.27f, 0.3f, 1}, 0);
  // The door reaches from the ground to 8.1, and its front stands 0.15 proud of the wall so that
  // it isn't hidden in it.
  b.box({0, h * 0.45f, d * 0.5f + 0.05f}, {w * 0.8f, h * 0.9f, 0.2f});
}

// Each part starts at the height where the one below ends: 16, 17.2, 20.2 and 21.4, with the
// mast's top at 24.4. Changing one height means moving everything above it.
void tower(MeshBuilder& b) {
  b.color(kWhite);
  b.cylinder({0, 0, 0}, 2.2f, 1.8f, 16, 8);
  b.cylinder({0, 16, 0}, 3.5f, 3.5f, 1.2f, 8);
  b.color(kGlass, 0);
  b.cylinder({0, 17.2f, 0}, 3.5f, 4.0f, 3.0f, 8);
  b.color(Color{0.35f, 0.36f, 0.4f, 1}, 0);
  b.cylinder({0, 20.2f, 0}, 4.2f, 1.0f, 1.2f, 8);
  b.color(Color{0.9f, 0.2f, 0.2f, 1}, 0);
  b.cylinder({0, 21.4f, 0}, 0.15f, 0.15f, 3.0f, 4);
}

void fuelTank(MeshBuilder& b) {
  b.color(kWhite);
  b.cylinder({0, 0, 0}, 4, 4, 6, 12);
  // The sloping lid starts at the top of the wall with the same radius, so the two meet without a
  // step.
  b.cylinder({0, 6, 0}, 4, 1.2f, 1.4f, 12);
}

void building(MeshBuilder& b) {
  b.color(kWhite);
  b.box({0, 4, 0}, {10, 8, 10});
  b.color(Color{0.3f, 0.32f, 0.36f, 1}, 0);
  // The roof slab spans y 8.0 to 8.6 and juts 0.2 past the walls on each side.
  b.box({0, 8.3f, 0}, {10.4f, 0.6f, 10.4f});
}

// Trees: the trunk keeps its own colour, the foliage takes the material's (a scatter
// gives it the look's foliage colour). Few faces and no caps, since woods hold
// thousands of them.
void tree(MeshBuilder& b) {
  b.color(Color{0.4f, 0.28f, 0.18f, 1}, 0);
  b.cylinder({0, 0, 0}, 0.4f, 0.3f, 2.0f, 4, false);
  b.color(kWhite);
  // The foliage starts at 1.6, below the trunk's top at 2.0, which hides the trunk's open end. The
  // second cone starts inside the first for the same reason.
  b.cylinder({0, 1.6f, 0}, 2.6f, 0.0f, 4.0f, 5, false);
  b.cylinder({0, 3.8f, 0}, 1.9f, 0.0f, 3.4f, 5, false);
}

void pine(MeshBuilder& b) {
  b.color(Color{0.36f, 0.25f, 0.16f, 1}, 0);
  b.cylinder({0, 0, 0}, 0.35f, 0.25f, 2.5f, 4, false);
  b.color(kWhite);
  // Three overlapping cones, each narrower and higher than the last, ending at 6.4 + 3.0 = 9.4.
  b.cylinder({0, 1.8f, 0}, 2.0f, 0.0f, 4.5f, 5, false);
  b.cylinder({0, 4.2f, 0}, 1.5f, 0.0f, 3.8f, 5, false);
  b.cylinder({0, 6.4f, 0}, 1.0f, 0.0f, 3.0f, 5, false);
}

// A house: walls in the material's colour under a red-brown pitched roof.
void house(MeshBuilder& b) {
  b.color(kWhite);
  float w = 8, d = 10, h = 5, roof = 3.2f;
  b.box({0, h * 0.5f, 0}, {w, h, d});
  b.color(Color{0.55f, 0.26f, 0.2f, 1}, 0);
  // A point within the roof, between the eaves at 4.8 and the ridge at 8.2. The four roof faces
  // are turned away from it, so it has to stay inside if the sizes change.
  Vec3 inside{0, h + 0.5f, 0};
  float eave = 0.5f;
  // The eaves reach 0.5 past the walls and hang 0.2 below their tops, so no slit opens between
  // wall and roof.
  Vec3 l0{-w * 0.5f - eave, h - 0.2f, -d * 0.5f - eave}, l1{-w * 0.5f - eave, h - 0.2f, d * 0.5f + eave};
  Vec3 r0{w * 0.5f + eave, h - 0.2f, -d * 0.5f - eave}, r1{w * 0.5f + eave, h - 0.2f, d * 0.5f + eave};
  Vec3 t0{0, h + roof, -d * 0.5f - eave}, t1{0, h + roof, d * 0.5f + eave};
  b.quad(l0, l1, t1, t0, inside);
  b.quad(r0, t0, t1, r1, inside);
  b.triangle(l0, t0, r0, inside);
  b.triangle(l1, r1, t1, inside);
  b.color(Color{0.25f, 0.27f, 0.3f, 1}, 0);
  b.box({0, 1.1f, d * 0.5f + 0.05f}, {1.2f, 2.2f, 0.1f});
}

// The inside of a cockpit round an eye at the origin looking along +z: the windscreen's
// arch and the canopy's side rails, and the dark coaming over the instruments below.
void cockpitFrame(MeshBuilder& b) {
  constexpr Color kFrame{0.2f, 0.22f, 0.25f, 1}, kCoaming{0.07f, 0.08f, 0.09f, 1};
  // Lays a box between two points: centred on their midpoint, with its z axis turned along the
  // line and its length equal to the distance. The points must differ, or there is no direction to
  // turn to. The pose is left set, so whatever follows must set its own.
  auto bar = [&](Vec3 from, Vec3 to, float thick) {
    const Vec3 d = to - from;
    b.setPose((from + to) * 0.5f, Quat::fromToRotation(Vec3::forward(), d.normalized()));
    b.box({}, {thick, thick, d.length()});
  };
  b.color(kFrame, 0);
  // The arch: from the rails' front ends up over the top of the view.
  constexpr int kSegments = 10;
  Vec3 last;
  for (int i = 0; i <= kSegments; ++i) {
    const float a = kPi * static_cast<float>(i) / kSegments;
    // The arch runs from x 0.62 over the top to -0.62. Its ends are at y -0.3 and z 0.64 and its
    // top at y 0.3 and z 0.54, so it leans back towards the eye.
    const Vec3 p{std::cos(a) * 0.62f, -0.3f + std::sin(a) * 0.6f, 0.64f - std::sin(a) * 0.1f};
    // The first point has no predecessor; eleven points make ten bars.
    if (i > 0) bar(last, p, 0.022f);
    last = p;
  }
  // The rails start at the arch's two end points, so these numbers must change along with the
  // arch's. They run back past the eye to z -0.6.
  bar({0.62f, -0.3f, 0.64f}, {0.66f, -0.26f, -0.6f}, 0.03f);
  bar({-0.62f, -0.3f, 0.64f}, {-0.66f, -0.26f, -0.6f}, 0.03f);
  // The coaming over the instruments: a low hump along the bottom of the view, above
  // the jet's own nose.
  b.color(kCoaming, 0);
  b.setPose({0, -0.3f, 0.38f});
  b.box({}, {1.2f, 0.08f, 0.26f});
  // The hump's underside lies 0.01 below the top of the wider box, so the two join without a gap.
  b.box({0, 0.05f, 0.02f}, {0.4f, 0.04f, 0.2f});
  b.setPose({});
}

using Maker = std::function<void(MeshBuilder&)>;

// Built on the first call and kept from then on. The transparent comparison lets find take a
// string_view without making a string, and the map's order keeps the names sorted.
const std::map<std::string, Maker, std::less<>>& makers() {
  static const std::map<std::string, Maker, std::less<>> m = {
      {"box",
       [](MeshBuilder& b) {
         // No colour or pose is set here, so the builder's starting state applies: white, tint 1,
         // no offset.
         b.box({}, {1, 1, 1});
       }},
      {"sphere", [](MeshBuilder& b) { b.sphere({}, 0.5f, 6, 10); }},
      {"cylinder",
       [](MeshBuilder& b) {
         b.cylinder({0, -0.5f, 0}, 0.5f, 0.5f, 1, 10);
       }},
      {"cone",
       [](MeshBuilder& b) {
         b.cylinder({0, -0.5f, 0}, 0.5f, 0.0f, 1, 10);
       }},
      {"quad",
       [](MeshBuilder& b) {
         // The inside point lies below the quad, which turns its face up towards +y.
         b.quad({-0.5f, 0, -0.5f}, {0.5f, 0, -0.5f}, {0.5f, 0, 0.5f}, {-0.5f, 0, 0.5f}, {0, -1, 0});
       }},
      {"plane",
       [](MeshBuilder& b) {
         b.quad({-5, 0, -5}, {5, 0, -5}, {5, 0, 5}, {-5, 0, 5}, {0, -1, 0});
       }},
      {"jet_fighter", jetFighter},
      {"cockpit_frame", cockpitFrame},
      {"jet_delta", jetDelta},
      {"jet_twin", jetTwin},
      {"jet_stealth", jetStealth},
      {"jet_enemy", jetEnemy},
      {"jet_enemy_heavy", jetEnemyHeavy},
      {"missile", missile},
      {"bullet", [](MeshBuilder& b) { tracer(b, 0.6f, 0.12f); }},
      {"tracer", [](MeshBuilder& b) { tracer(b, 4.0f, 0.18f); }},
      {"case", shellCase},
      {"debris", debris},
      {"ring", [](MeshBuilder& b) { b.torus(1.0f, 0.07f, 20, 5); }},
      {"runway", [](MeshBuilder& b) { runway(b, 36, 640, true); }},
      {"taxiway", [](MeshBuilder& b) { runway(b, 14, 200, false); }},
      {"apron",
       [](MeshBuilder& b) {
         b.color(kWhite);
         // As thick as the runway's slab, so the tops are level at 0.2 when both are placed at the
         // same height.
         b.box({0, 0.1f, 0}, {120, 0.2f, 80});
       }},
      {"runway_lights", [](MeshBuilder& b) { runwayLights(b, 36, 640); }},
      {"hangar", hangar},
      {"tower", tower},
      {"fuel_tank", fuelTank},
      {"building", building},
      {"tree", tree},
      {"pine", pine},
      // Far stand-ins for woods: one cone each.
      {"tree_far",
       [](MeshBuilder& b) {
         // Keeps the near tree's foliage radius of 2.6 and its top at 7.2, so swapping the two
         // changes the outline little; alter them together.
         b.cylinder({0, 1.2f, 0}, 2.6f, 0.0f, 6.0f, 4, false);
       }},
      {"pine_far",
       [](MeshBuilder& b) {
         // Matches the near pine in the same way: radius 2.0 and top at 1.2 + 8.2 = 9.4.
         b.cylinder({0, 1.2f, 0}, 2.0f, 0.0f, 8.2f, 4, false);
       }},
      {"house", house},
  };
  return m;
}

}  // namespace

// Copies the table's keys once, in sorted order; later calls return the same list.
const std::vector<std::string>& builtinMeshNames() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> n;
    for (auto& [k, v] : makers()) n.push_back(k);
    return n;
  }();
  return names;
}

// An unknown name returns before `out` is touched. Otherwise the old vertices are cleared first,
// since the builder adds to what is there, and the bounds are computed only once all the faces are
// in.
bool makeBuiltinMesh(std::string_view name, Mesh& out) {
  auto it = makers().find(name);
  if (it == makers().end()) return false;
  out.vertices.clear();
  // A fresh builder for each mesh means no colour or pose carries over from an earlier shape.
  MeshBuilder b(out);
  it->second(b);
  out.computeBounds();
  // Counted up rather than set, so a mesh that was already uploaded is seen as changed.
  ++out.version;
  return true;
}

}  // namespace wf
