/*
 * Draws the built-in interface textures in code, from a table of named recipes. Canvas supplies
 * the shapes, measured in pixels and blended over what is already there, and each recipe calls
 * them in back-to-front order. A texture is first registered with its size and a painter function
 * alone; its pixels are made when ensurePixels() runs that painter. The painters are generated by
 * table index, so kRecipeCount and the table must stay in step.
 */
#include "engine/render/texture_library.hpp"

#include <array>
#include <cmath>
#include <functional>
#include <memory>
#include <utility>

#include "core/color.hpp"
#include "core/mathf.hpp"
#include "core/vec2.hpp"
#include "engine/data/asset_library.hpp"
#include "engine/render/texture.hpp"

namespace wf {

namespace {

// Drawing in texture pixels with y up (the texture's first row is its bottom), each
// shape covering a pixel by the share of 4x4 samples inside it.
class Canvas {
 public:
  // Keeps a reference and writes straight into its pixels, which must already be allocated at
  // width * height * 4.
  Canvas(Texture& t) : t_(t) {}
  using Inside = std::function<bool(Vec2)>;

  // Tests every pixel of the texture, so the cost grows with texture size and not with shape size:
  // a 64x64 texture means 65536 calls of `inside` per shape.
  void fill(const Inside& inside, Color c) {
    for (int y = 0; y < t_.height; ++y)
      for (int x = 0; x < t_.width; ++x) {
        // Samples sit at 0.125, 0.375, 0.625 and 0.875 in each direction. An edge that takes in 4
        // of the 16 gives a cover of 0.25, which smooths the outline.
        int hits = 0;
        for (int sy = 0; sy < 4; ++sy)
          for (int sx = 0; sx < 4; ++sx)
            hits += inside({static_cast<float>(x) + (static_cast<float>(sx) + 0.5f) / 4,
                            static_cast<float>(y) + (static_cast<float>(sy) + 0.5f) / 4});
        if (hits) over(x, y, c, static_cast<float>(hits) / 16.0f);
      }
  }
  // The band is centred on the radius: radius 14 and width 2.5 cover 12.75 to 15.25.
  void ring(Vec2 c, float r, float width, Color col) {
    fill([=](Vec2 p) { return std::fabs(distance(p, c) - r) <= width * 0.5f; }, col);
  }
  void disc(Vec2 c, float r, Color col) {
    fill([=](Vec2 p) { return distance(p, c) <= r; }, col);
  }
  // Distance is measured to the segment, so the ends are round and reach half a width past a and
  // b.
  void line(Vec2 a, Vec2 b, float width, Color col) {
    fill([=](Vec2 p) { return segmentDistance(p, a, b) <= width * 0.5f; }, col);
  }
  /// Covers every pixel with `col` at the opacity `alpha` gives at its centre (0..1).
  void shade(const std::function<float(Vec2)>& alpha, Color col) {
    for (int y = 0; y < t_.height; ++y)
      for (int x = 0; x < t_.width; ++x)
        if (float a = clamp01(alpha({static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f})); a > 0)
          over(x, y, col, a);
  }
  /// The closed outline of a polygon.
  void outline(const std::vector<Vec2>& pts, float width, Color col) {
    // Starting j at the last point draws the closing edge first. An empty list skips the loop
    // altogether.
    for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) line(pts[j], pts[i], width, col);
  }
  // Takes the points in either winding, convex or not. The list is moved into the test function,
  // so nothing refers to the caller's copy.
  void polygon(std::vector<Vec2> pts, Color col) {
    fill(
        [pts = std::move(pts)](Vec2 p) {
          bool in = false;
          // Counts the edges crossed by a ray to the right of p; an odd number means inside. The
          // height check comes first and also rules out level edges, which would divide by zero.
          for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++)
            if ((pts[i].y > p.y) != (pts[j].y > p.y) &&
                p.x < (pts[j].x - pts[i].x) * (p.y - pts[i].y) / (pts[j].y - pts[i].y) + pts[i].x)
              in = !in;
          return in;
        },
        col);
  }
  /// An outlined shape: a darker rim a pixel wider under the shape, for contrast over
  /// bright sky.
  void outlined(const std::function<void(float grow, Color)>& shape, Color col) {
    // The dark pass must come first, since the coloured pass is blended over it. A grow of 2 is
    // added to stroke widths, so a 2.5 line gets a 4.5 shadow, one pixel more on each side.
    shape(2.0f, {0, 0, 0, 0.45f});
    shape(0.0f, col);
  }

 private:
  static float segmentDistance(Vec2 p, Vec2 a, Vec2 b) {
    Vec2 ab = b - a, ap = p - a;
    float len2 = ab.x * ab.x + ab.y * ab.y;
    // Clamping holds the nearest point on the segment: from (0,0) to (10,0), the point (13,4)
    // projects to 1.3, is held at 1, and lies 5 away. A segment of no length is treated as the
    // point a.
    float t = len2 > 0 ? clamp01((ap.x * ab.x + ap.y * ab.y) / len2) : 0.0f;
    return distance(p, a + ab * t);
  }
  // Source-over blending of a straight-alpha colour.
  void over(int x, int y, Color c, float cover) {
    size_t i = (static_cast<size_t>(y) * static_cast<size_t>(t_.width) + static_cast<size_t>(x)) * 4;
    // Opacity and cover multiply: the 0.45 shadow on a half-covered pixel adds 0.225.
    float sa = c.a * cover;
    float da = t_.pixels[i + 3] / 255.0f;
    float oa = sa + da * (1 - sa);
    auto ch = [&](int k, float s) {
      float d = t_.pixels[i + static_cast<size_t>(k)] / 255.0f;
      // Divides by the resulting alpha because colours are stored unmultiplied. Over an empty
      // pixel this gives the source colour in full, so soft edges differ in alpha and don't
      // darken. The check avoids 0 / 0 where both are clear.
      float o = oa > 0 ? (s * sa + d * da * (1 - sa)) / oa : 0.0f;
      t_.pixels[i + static_cast<size_t>(k)] = static_cast<uint8_t>(clamp01(o) * 255.0f + 0.5f);
    };
    ch(0, c.r), ch(1, c.g), ch(2, c.b);
    t_.pixels[i + 3] = static_cast<uint8_t>(clamp01(oa) * 255.0f + 0.5f);
  }
  Texture& t_;
};

constexpr Color kSight{0.55f, 1.0f, 0.6f, 1};
constexpr Color kTarget{1.0f, 0.85f, 0.25f, 1};
constexpr Color kLock{1.0f, 0.25f, 0.2f, 1};

// Discs take half of `g` because it is a growth in width and they are sized by radius.
void crosshair(Canvas& c) {
  Vec2 m{32, 32};
  c.outlined(
      [&](float g, Color col) {
        c.ring(m, 14, 2.5f + g, col);
        c.disc(m, 2.0f + g * 0.5f, col);
        for (Vec2 d : {Vec2{1, 0}, Vec2{-1, 0}, Vec2{0, 1}, Vec2{0, -1}}) c.line(m + d * 18, m + d * 28, 2.5f + g, col);
      },
      kSight);
}

// The ticks run from 48 to 60 and so cross the ring at 56.
void crosshairSeeker(Canvas& c) {
  Vec2 m{64, 64};
  c.outlined(
      [&](float g, Color col) {
        c.ring(m, 56, 2.0f + g, col);
        for (Vec2 d : {Vec2{1, 0}, Vec2{-1, 0}, Vec2{0, 1}, Vec2{0, -1}}) c.line(m + d * 48, m + d * 60, 2.5f + g, col);
      },
      kSight);
}

// Four corner brackets, with a cross between 24 and 40 in the middle when `cross` is set.
void brackets(Canvas& c, Color col, bool cross) {
  const float lo = 4, hi = 60, arm = 16;
  c.outlined(
      [&](float g, Color k) {
        float w = 3.0f + g;
        for (float x : {lo, hi})
          for (float y : {lo, hi}) {
            // Arms point inward: from 4 to 20 at the low side and from 60 to 44 at the high side.
            // Comparing floats for equality works here because x and y are copies of lo and hi.
            float dx = x == lo ? arm : -arm, dy = y == lo ? arm : -arm;
            c.line({x, y}, {x + dx, y}, w, k);
            c.line({x, y}, {x, y + dy}, w, k);
          }
        if (cross) {
          c.line({24, 24}, {40, 40}, w, k);
          c.line({24, 40}, {40, 24}, w, k);
        }
      },
      col);
}

void marker(Canvas& c) {
  // A triangle pointing down at the enemy below it.
  c.polygon({{8, 56}, {56, 56}, {32, 12}}, {0, 0, 0, 0.45f});
  // A filled polygon has no stroke to widen, so the dark rim is a separate, larger triangle drawn
  // first.
  c.polygon({{13, 53}, {51, 53}, {32, 18}}, kLock);
}

// Points right, with a notch in its back edge at x = 18, so turning it by an angle measured from
// the x axis aims it.
void markerArrow(Canvas& c) {
  c.polygon({{6, 8}, {58, 32}, {6, 56}, {18, 32}}, {0, 0, 0, 0.45f});
  c.polygon({{10, 14}, {52, 32}, {10, 50}, {20, 32}}, kLock);
}

void radarDisc(Canvas& c) {
  Vec2 m{64, 64};
  c.disc(m, 62, {0.05f, 0.12f, 0.08f, 0.55f});
  // Drawn after the disc, so the rings at thirds of the radius and the cross lines lie on top of
  // it.
  for (float r : {20.0f, 40.0f, 60.0f}) c.ring(m, r, 1.5f, {0.5f, 1, 0.6f, 0.6f});
  c.line({64, 6}, {64, 122}, 1.2f, {0.5f, 1, 0.6f, 0.35f});
  c.line({6, 64}, {122, 64}, 1.2f, {0.5f, 1, 0.6f, 0.35f});
}

void iconGun(Canvas& c) {
  c.polygon({{6, 12}, {40, 12}, {40, 20}, {6, 20}}, kWhite);  // body
  c.line({40, 16}, {60, 16}, 4, kWhite);                      // barrel
  c.polygon({{10, 12}, {18, 12}, {14, 2}, {8, 2}}, kWhite);   // grip
}

void iconMissile(Canvas& c) {
  c.polygon({{8, 13}, {50, 13}, {60, 16}, {50, 19}, {8, 19}}, kWhite);
  c.polygon({{4, 8}, {14, 13}, {14, 19}, {4, 24}}, kWhite);
  c.polygon({{30, 19}, {38, 19}, {34, 24}}, kWhite);
  c.polygon({{30, 13}, {38, 13}, {34, 8}}, kWhite);
}

void iconRocket(Canvas& c) {
  // Two rockets, each reaching 5 above and below its middle: rows 4 to 14 and 18 to 28 of the 32.
  for (float y : {9.0f, 23.0f}) {
    c.polygon({{12, y - 3}, {48, y - 3}, {56, y}, {48, y + 3}, {12, y + 3}}, kWhite);
    c.polygon({{6, y - 5}, {14, y - 3}, {14, y + 3}, {6, y + 5}}, kWhite);
  }
}

// ---- the cockpit, radar, waypoint and feedback pictures (white: the GUI colour tints them)

void boresight(Canvas& c) {
  // The jet's nose: a "W" on a short level line.
  const std::vector<Vec2> w = {{4, 20}, {18, 20}, {25, 9}, {32, 20}, {39, 9}, {46, 20}, {60, 20}};
  c.outlined(
      [&](float g, Color col) {
        // Joins each point to the one before it, leaving the shape open, unlike outline().
        for (size_t i = 1; i < w.size(); ++i) c.line(w[i - 1], w[i], 2.5f + g, col);
      },
      kWhite);
}

void crosshairCockpit(Canvas& c) {
  Vec2 m{64, 64};
  c.outlined(
      [&](float g, Color col) {
        c.ring(m, 36, 2.0f + g, col);
        c.disc(m, 2.5f + g * 0.5f, col);
        for (Vec2 d : {Vec2{1, 0}, Vec2{-1, 0}, Vec2{0, 1}, Vec2{0, -1}}) {
          c.line(m + d * 42, m + d * 56, 2.5f + g, col);
          c.line(m + d * 10, m + d * 18, 2.0f + g, col);
        }
      },
      kWhite);
}

void horizon(Canvas& c) {
  // Two level bars with a gap for the sight, bent down at both ends of each.
  c.outlined(
      [&](float g, Color col) {
        float w = 3.0f + g;
        // The bars mirror each other about x = 256 and leave a gap of 120 pixels between 196 and
        // 316.
        for (auto [from, to] : {std::pair{8.0f, 196.0f}, std::pair{316.0f, 504.0f}}) {
          c.line({from, 32}, {to, 32}, w, col);
          c.line({from, 32}, {from, 20}, w, col);
          c.line({to, 32}, {to, 24}, w, col);
        }
      },
      kWhite);
}

void pitchLadder(Canvas& c) {
  // One step of the ladder: a long rung and a short one, gapped in the middle; the
  // texture repeats upward, so nothing may touch the top or bottom row.
  c.outlined(
      [&](float g, Color col) {
        float w = 2.5f + g;
        // Rungs at 20 and 60 in a texture 80 high stay 40 apart when it repeats: 20, 60, 100, 140.
        // Changing the height or either rung would break that even spacing.
        for (auto [from, to] : {std::pair{24.0f, 100.0f}, std::pair{156.0f, 232.0f}})
          c.line({from, 20}, {to, 20}, w, col);
        c.line({24, 20}, {24, 12}, w, col);
        c.line({232, 20}, {232, 12}, w, col);
        for (auto [from, to] : {std::pair{70.0f, 100.0f}, std::pair{156.0f, 186.0f}})
          c.line({from, 60}, {to, 60}, w, col);
      },
      kWhite);
}

void radarPlayer(Canvas& c) {
  c.outlined([&](float g, Color col) { c.outline({{16, 29}, {26, 5}, {16, 11}, {6, 5}}, 2.0f + g, col); }, kWhite);
  // The outline alone is hollow, so the same points are filled afterwards.
  c.polygon({{16, 29}, {26, 5}, {16, 11}, {6, 5}}, kWhite);
}

void waypoint(Canvas& c) {
  c.outlined(
      [&](float g, Color col) {
        c.outline({{20, 4}, {36, 20}, {20, 36}, {4, 20}}, 3.0f + g, col);
        c.disc({20, 20}, 3.0f + g * 0.5f, col);
      },
      kWhite);
}

void edgeArrow(Canvas& c) {
  c.polygon({{4, 6}, {46, 24}, {4, 42}, {14, 24}}, {0, 0, 0, 0.45f});
  c.polygon({{8, 11}, {41, 24}, {8, 37}, {16, 24}}, kWhite);
}

// Hollow shapes that tell enemy kinds apart without colour.
void shapeOutline(Canvas& c, std::vector<Vec2> pts) {
  c.outlined([&](float g, Color col) { c.outline(pts, 3.0f + g, col); }, kWhite);
}

void hitConfirm(Canvas& c) {
  Vec2 m{32, 32};
  c.outlined(
      [&](float g, Color col) {
        // These directions aren't unit length: the strokes go from 8 to 18 on each axis, which is
        // about 11 to 25 pixels from the centre.
        for (Vec2 d : {Vec2{1, 1}, Vec2{-1, 1}, Vec2{1, -1}, Vec2{-1, -1}})
          c.line(m + d * 8, m + d * 18, 3.0f + g, col);
      },
      kWhite);
}

void vignette(Canvas& c) {
  // Clear in the middle, darkening toward the edges and most in the corners.
  c.shade(
      [](Vec2 p) {
        float dx = std::fabs(p.x - 64) / 64, dy = std::fabs(p.y - 64) / 64;
        float r = std::sqrt(dx * dx + dy * dy) / 1.4142f;
        // Clear up to 0.35 of the way to a corner. The middle of a side is at 0.707, which eases
        // to about 0.57, and a corner reaches 1.
        float t = clamp01((r - 0.35f) / 0.65f);
        return t * t * (3 - 2 * t);
      },
      {0.85f, 0.05f, 0.02f, 1});
}

// Must equal the number of entries in recipes(). Painters are made for this many indexes, and
// describeBuiltin() looks at no entry beyond them.
constexpr size_t kRecipeCount = 31;

struct Recipe {
  const char* name;
  int width, height;
  // A plain function pointer, so a lambda in the table can't capture anything.
  void (*draw)(Canvas&);
  TextureWrap wrap = TextureWrap::Clamp;
};

// Built on the first call and then shared. The position of an entry is also the index of its
// painter.
const std::vector<Recipe>& recipes() {
  static const std::vector<Recipe> r = {
      {"crosshair", 64, 64, crosshair},
      {"crosshair_seeker", 128, 128, crosshairSeeker},
      {"target_mark", 64, 64, [](Canvas& c) { brackets(c, kTarget, false); }},
      {"locked_mark", 64, 64, [](Canvas& c) { brackets(c, kLock, true); }},
      {"marker", 64, 64, marker},
      {"marker_arrow", 64, 64, markerArrow},
      {"radar_disc", 128, 128, radarDisc},
      {"radar_blip", 16, 16,
       [](Canvas& c) {
         c.disc({8, 8}, 6, kWhite);
       }},
      {"icon_gun", 64, 32, iconGun},
      {"icon_missile", 64, 32, iconMissile},
      {"icon_rocket", 64, 32, iconRocket},
      {"joystick_base", 128, 128,
       [](Canvas& c) {
         c.disc({64, 64}, 62, {1, 1, 1, 0.18f});
         c.ring({64, 64}, 60, 3, {1, 1, 1, 0.6f});
       }},
      {"joystick_knob", 64, 64,
       [](Canvas& c) {
         c.disc({32, 32}, 30, {1, 1, 1, 0.55f});
         c.ring({32, 32}, 28, 3, {1, 1, 1, 0.9f});
       }},
      {"white", 4, 4, [](Canvas& c) { c.fill([](Vec2) { return true; }, kWhite); }},
      {"boresight", 64, 32, boresight},
      {"crosshair_cockpit", 128, 128, crosshairCockpit},
      {"horizon", 512, 64, horizon},
      {"pitch_ladder", 256, 80, pitchLadder, TextureWrap::Repeat},
      {"radar_face", 256, 256,
       [](Canvas& c) {
         // Light enough that the blips beneath it still show.
         Vec2 m{128, 128};
         c.disc(m, 126, {0.05f, 0.12f, 0.08f, 0.3f});
         c.ring(m, 125, 2.5f, {0.6f, 1, 0.7f, 0.9f});
         for (float radius : {42.0f, 84.0f}) c.ring(m, radius, 1.5f, {0.5f, 1, 0.6f, 0.5f});
         c.line({128, 8}, {128, 248}, 1.2f, {0.5f, 1, 0.6f, 0.3f});
         c.line({8, 128}, {248, 128}, 1.2f, {0.5f, 1, 0.6f, 0.3f});
       }},
      {"target_box", 48, 48,
       [](Canvas& c) {
         c.outlined(
             [&](float g, Color col) {
               c.outline({{6, 6}, {42, 6}, {42, 42}, {6, 42}}, 2.5f + g, col);
             },
             kWhite);
       }},
      {"radar_player", 32, 32, radarPlayer},
      {"radar_contact", 40, 40,
       [](Canvas& c) {
         // The dark disc is 3 pixels larger in radius, which leaves a rim round the coloured one.
         c.disc({20, 20}, 16, {0, 0, 0, 0.5f});
         c.disc({20, 20}, 13, kLock);
       }},
      {"waypoint", 40, 40, waypoint},
      {"edge_arrow", 48, 48, edgeArrow},
      {"shape_triangle", 24, 24,
       [](Canvas& c) {
         shapeOutline(c, {{12, 21}, {21, 4}, {3, 4}});
       }},
      {"shape_square", 24, 24,
       [](Canvas& c) {
         shapeOutline(c, {{4, 4}, {20, 4}, {20, 20}, {4, 20}});
       }},
      {"shape_diamond", 24, 24,
       [](Canvas& c) {
         shapeOutline(c, {{12, 2}, {22, 12}, {12, 22}, {2, 12}});
       }},
      {"shape_circle", 24, 24,
       [](Canvas& c) {
         c.outlined([&](float g, Color col) { c.ring({12, 12}, 8, 3.0f + g, col); }, kWhite);
       }},
      {"hit_confirm", 64, 64, hitConfirm},
      {"kill_confirm", 64, 64,
       [](Canvas& c) {
         hitConfirm(c);
         // The diagonal strokes end about 25 pixels from the centre, so the ring at 26 closes
         // round their tips.
         c.outlined([&](float g, Color col) { c.ring({32, 32}, 26, 2.5f + g, col); }, kWhite);
       }},
      {"vignette", 128, 128, vignette},
  };
  static_assert(kRecipeCount == 31);
  return r;
}

}  // namespace

// Names in table order, copied once on the first call; the returned reference stays valid
// afterwards.
const std::vector<std::string>& builtinTextureNames() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> n;
    for (auto& r : recipes()) n.push_back(r.name);
    return n;
  }();
  return names;
}

namespace {

// Texture::paint receives nothing but the texture, so the recipe to draw is fixed at compile time
// as I, giving one function per entry.
template <size_t I>
void paintRecipe(Texture& t) {
  Canvas canvas(t);
  recipes()[I].draw(canvas);
}

template <size_t... I>
constexpr auto painters(std::index_sequence<I...>) {
  return std::array<void (*)(Texture&), sizeof...(I)>{&paintRecipe<I>...};
}

// One painter per recipe, in the same order (checked where they are handed out).
constexpr auto kPainters = painters(std::make_index_sequence<kRecipeCount>());

// The size of a built-in texture and the painter that fills it later.
bool describeBuiltin(const std::string& name, Texture& out) {
  const auto& r = recipes();
  for (size_t i = 0; i < r.size() && i < kPainters.size(); ++i)
    if (name == r[i].name) {
      // The reset leaves the pixels empty, which is what later makes ensurePixels() call the
      // painter. An unknown name returns false with `out` unchanged.
      out = Texture();
      out.width = r[i].width;
      out.height = r[i].height;
      out.paint = kPainters[i];
      out.wrap = r[i].wrap;
      return true;
    }
  return false;
}

}  // namespace

// Paints at once, for a caller that needs the pixels now.
bool makeBuiltinTexture(const std::string& name, Texture& out) {
  if (!describeBuiltin(name, out)) return false;
  out.ensurePixels();
  return true;
}

void addBuiltinTextures(AssetLibrary& assets) {
  for (auto& r : recipes()) {
    // A texture already registered under the name is kept, so a built-in picture can be replaced
    // by adding one before this call.
    if (assets.find<Texture>(r.name)) continue;
    auto t = std::make_unique<Texture>();
    // Sets the size, wrap and painter without drawing, so registering the whole table allocates no
    // pixel data.
    describeBuiltin(r.name, *t);
    assets.add<Texture>(r.name, std::move(t));
  }
}

}  // namespace wf
