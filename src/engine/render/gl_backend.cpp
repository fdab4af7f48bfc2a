/*
 * Draws a RenderFrame with OpenGL 3.3 or GL ES 3.0. init() must succeed first: it links the
 * programs, fills the fixed buffers, sets up timer queries and hooks mesh release. draw() then
 * runs the views through opaque meshes, sea, sky and effects, in a smaller frame buffer when the
 * render scale is below 1, and puts the overlays on top at full size. Impl keeps the GL objects,
 * the caches of uploaded meshes and textures (found by handles stored in Mesh and Texture) and a
 * record of the bound program and vertex array, which must match the context or needed binds are
 * skipped.
 */
#include "engine/render/gl_backend.hpp"

#if defined(__EMSCRIPTEN__)
#include <GLES3/gl3.h>  // the browser's WebGL2, which is GL ES 3.0
#else
#include <epoxy/gl.h>
#endif

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <map>
#include <string_view>
#include <tuple>
#include <unordered_map>

#include "engine/render/draw_list.hpp"
#include "engine/render/gl_shaders.hpp"
#include "engine/render/mesh.hpp"
#include "engine/render/texture.hpp"

namespace wf {

namespace {

// A linked program with its uniform locations cached by name. A name the program does not have is
// cached as -1, which GL ignores when set, so the variants can share the code that sets uniforms
// even where one has compiled a uniform away.
struct Program {
  GLuint id = 0;
  std::unordered_map<std::string, GLint> uniforms;
  GLint u(const char* name) {
    auto it = uniforms.find(name);
    if (it != uniforms.end()) return it->second;
    GLint loc = glGetUniformLocation(id, name);
    uniforms.emplace(name, loc);
    return loc;
  }
};

// Compiles the four strings as one source in this order, so the defines take effect in the common
// block and the body. On failure it returns 0, fills error and leaves no shader object behind.
GLuint compile(GLenum kind, const char* prelude, const char* defines, const char* common, const char* body,
               std::string& error) {
  GLuint s = glCreateShader(kind);
  const char* parts[4] = {prelude, defines, common, body};
  glShaderSource(s, 4, parts, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[2048] = {};
    glGetShaderInfoLog(s, sizeof log, nullptr, log);
    error = std::string(kind == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + log;
    glDeleteShader(s);
    return 0;
  }
  return s;
}

// A program of the scene (`world`) gets the shared sky, light and fog block before both
// of its shaders.
// `defines` (lines of #define) choose a variant of the shaders.
bool link(Program& p, bool es, bool world, const char* vs, const char* fs, const char* name, std::string& error,
          const char* defines = "") {
  const char* pre = glsl::prelude(es);
  GLuint v = compile(GL_VERTEX_SHADER, pre, defines, world ? glsl::kWorld : "", vs, error);
  if (!v) {
    // Puts the program's name before the stage, as in "sea vertex shader: ...", so the message
    // tells which variant failed.
    error = std::string(name) + " " + error;
    return false;
  }
  GLuint f = compile(GL_FRAGMENT_SHADER, pre, defines, world ? glsl::kWorld : "", fs, error);
  if (!f) {
    glDeleteShader(v);
    error = std::string(name) + " " + error;
    return false;
  }
  p.id = glCreateProgram();
  glAttachShader(p.id, v);
  glAttachShader(p.id, f);
  glLinkProgram(p.id);
  // An attached shader is only marked by this and lives on until its program goes, so deleting
  // here, before the link status is read, loses nothing.
  glDeleteShader(v);
  glDeleteShader(f);
  GLint ok = 0;
  glGetProgramiv(p.id, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[2048] = {};
    glGetProgramInfoLog(p.id, sizeof log, nullptr, log);
    error = std::string(name) + " program: " + log;
    return false;
  }
  return true;
}

void uniform(GLint loc, Vec3 v) { glUniform3f(loc, v.x, v.y, v.z); }
void uniform(GLint loc, Color c) { glUniform3f(loc, c.r, c.g, c.b); }
void uniform4(GLint loc, Color c) { glUniform4f(loc, c.r, c.g, c.b, c.a); }
void uniform(GLint loc, const Mat4& m) { glUniformMatrix4fv(loc, 1, GL_FALSE, m.m); }

// The buffers of one mesh slot. owner shows whether a handle really belongs to the mesh presenting
// it. smoothVersion holds the mesh version plus one, so that 0 can mean the smooth copy was never
// made.
struct GpuMesh {
  const Mesh* owner = nullptr;
  uint32_t version = 0;
  GLuint vao = 0, vbo = 0;
  GLsizei count = 0;
  // Smooth-shaded copy, made when a material asks for it.
  uint32_t smoothVersion = 0;
  GLuint smoothVao = 0, smoothVbo = 0;
};

struct GuiVertex {
  float x, y, u, v;
  uint8_t color[4];
};

// Records the MeshVertex layout in the bound vertex array, reading from the bound array buffer, so
// both must be bound before the call. The locations 0, 1 and 2 have to match the shaders' inputs;
// colour bytes arrive as 0..1.
void meshAttributes() {
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                        reinterpret_cast<void*>(offsetof(MeshVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                        reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(MeshVertex),
                        reinterpret_cast<void*>(offsetof(MeshVertex, color)));
}

std::vector<MeshVertex> smoothed(const std::vector<MeshVertex>& in) {
  // Average the normals of faces meeting at the same position.
  struct Key {
    int32_t x, y, z;
    bool operator<(const Key& o) const { return std::tie(x, y, z) < std::tie(o.x, o.y, o.z); }
  };
  // Positions are compared in thousandths of a unit, so corners that differ by rounding still
  // meet: 0.5 and 0.5003 both become 500.
  auto key = [](Vec3 p) {
    return Key{static_cast<int32_t>(std::lround(p.x * 1000)), static_cast<int32_t>(std::lround(p.y * 1000)),
               static_cast<int32_t>(std::lround(p.z * 1000))};
  };
  std::map<Key, Vec3> sum;
  for (auto& v : in) sum[key(v.position)] += v.normal;
  std::vector<MeshVertex> out = in;
  for (auto& v : out) {
    Vec3 n = sum[key(v.position)].normalized();
    // With unit normals 0.5 means 60 degrees. Two faces turned 90 degrees apart average to 45 from
    // each and are smoothed; turned 150 apart they average to 75 (dot 0.26) and keep their own
    // normals.
    if (dot(n, v.normal) > 0.5f) v.normal = n;  // keep hard edges hard
  }
  return out;
}

// ---- what a frame costs, estimated on the way (DrawCounts) --------------------------

/// Pixels a bounding sphere covers on a width x height screen (all of it from inside).
double sphereOnScreen(Vec3 centre, float radius, const ViewFrame& v, int width, int height) {
  const double screen = static_cast<double>(width) * height;
  const float ahead = dot(centre - v.eye, v.forward);
  const float dist = distance(centre, v.eye);
  // With the eye inside the sphere the projection below has no meaning, so the whole screen is
  // counted; a sphere wholly behind the eye counts as nothing.
  if (dist <= radius) return screen;
  if (ahead < -radius) return 0;
  // projection.m[5] is 1 / tan(half the vertical field of view).
  const double r = radius / std::max(ahead, radius * 0.5f) * v.projection.m[5] * 0.5 * height;
  // A radius of 1 at 10 ahead, with m[5] = 1 and a height of 1000, gives r = 50 and about 7854
  // pixels. The lower limit on the distance ahead keeps the divisor positive for a sphere beside
  // or just behind the eye.
  return std::min(screen, 3.14159265 * r * r);
}

/// The share of the screen below the horizon (roll left aside).
double belowHorizon(const ViewFrame& v) {
  // forward.y is the sine of the pitch; the clamp keeps the cosine below away from zero when
  // looking straight up or down. A level view gives 0.5; with m[5] = 1, 45 degrees up gives 0 and
  // 45 down gives 1.
  const float up = std::clamp(v.forward.y, -0.9999f, 0.9999f);
  const double tanPitch = up / std::sqrt(1.0 - up * up);
  return std::clamp(0.5 - 0.5 * tanPitch * v.projection.m[5], 0.0, 1.0);
}

/// Pixels of the effect triangles, each projected whole (one behind the eye is left out).
double fxOnScreen(const ViewFrame& v, int width, int height) {
  double sum = 0;
  for (size_t i = 0; i + 2 < v.fx.size(); i += 3) {
    float x[3], y[3];
    bool behind = false;
    for (int k = 0; k < 3; ++k) {
      const Vec3 p = v.fx[i + static_cast<size_t>(k)].position;
      const Vec4 c = v.viewProjection * Vec4{p.x, p.y, p.z, 1};
      // The divisions below still run for such a point, but their result is dropped with the whole
      // triangle.
      if (c.w <= 1e-3f) behind = true;
      // Clip space is 2 wide, hence the half. The coordinates are left relative to the screen's
      // middle, as a shift does not change an area.
      x[k] = c.x / c.w * 0.5f * static_cast<float>(width);
      y[k] = c.y / c.w * 0.5f * static_cast<float>(height);
    }
    if (!behind) sum += std::fabs((x[1] - x[0]) * (y[2] - y[0]) - (x[2] - x[0]) * (y[1] - y[0])) * 0.5;
  }
  // A triangle close to the eye can project to an enormous area, so the sum is capped at 64 full
  // screens.
  return std::min(sum, 64.0 * width * height);
}

// The shoelace formula, which needs the corners in order around the quad; the absolute value makes
// either direction work. A 10 by 20 rectangle gives 200.
double quadArea(const GuiQuad& q) {
  double a = 0;
  for (int i = 0; i < 4; ++i)
    a += q.corners[i].x * q.corners[(i + 1) % 4].y - q.corners[(i + 1) % 4].x * q.corners[i].y;
  return std::fabs(a) * 0.5;
}

// The length of each of the first three columns is the scale along that axis. Taking the largest
// keeps a bounding sphere big enough under uneven scale: (1, 3, 2) gives 3.
float maxColumnScale(const Mat4& m) {
  auto col = [&](int c) {
    return std::sqrt(m.m[c * 4] * m.m[c * 4] + m.m[c * 4 + 1] * m.m[c * 4 + 1] + m.m[c * 4 + 2] * m.m[c * 4 + 2]);
  };
  return std::max({col(0), col(1), col(2)});
}

// GL_TIME_ELAPSED, also EXT_disjoint_timer_query's GL_TIME_ELAPSED_EXT on GL ES / WebGL2.
constexpr GLenum kTimeElapsed = 0x88BF;

}  // namespace

struct GlRenderBackend::Impl {
  bool es = false;
  Program mesh, sea, sky, fx, gui;
  Program simpleMesh, simpleSea, simpleSky;  // the low graphics quality's, worked out per vertex
  /// The sky without the stars' code: a software rasteriser runs both sides of a branch,
  /// so a sky without stars is drawn by a program that has none.
  Program starlessSky;
  std::vector<GpuMesh> meshes{1};  // slot 0 is "none"
  std::vector<uint32_t> freeSlots;
  // The version last uploaded, by GL texture name. A handle missing here was not made by this
  // backend, and texture() then makes a new one.
  std::unordered_map<GLuint, uint32_t> textureVersions;
  GLuint white = 0;
  GLuint skyVao = 0, skyVbo = 0;
  GLuint skyGridVao = 0, skyGridVbo = 0;  // the simple sky's cells over the view
  GLsizei skyGridCount = 0;
  GLuint seaVao = 0, seaVbo = 0;
  GLsizei seaCount = 0;
  GLuint fxVao = 0, fxVbo = 0;
  size_t fxCapacity = 0;
  GLuint guiVao = 0, guiVbo = 0;
  size_t guiCapacity = 0;
  std::vector<GuiVertex> guiVerts;
  int lastWidth = 0, lastHeight = 0;
  // The render scale's frame buffer for the 3D views (below 1 only).
  float renderScale = 1;
  GLuint sceneFbo = 0, sceneColor = 0, sceneDepth = 0;
  int sceneWidth = 0, sceneHeight = 0;

  /// Binds the scaled frame buffer for the views, made (again) for this size; false at
  /// full scale, where the views draw straight to the screen.
  bool bindScaledScene(int width, int height) {
    if (renderScale >= 0.999f) return false;
    // At scale 0.5 a 1280 x 720 screen gives 640 x 360. At least one pixel is kept so the buffers
    // never have a zero side.
    const int w = std::max(1, static_cast<int>(std::lround(width * renderScale)));
    const int h = std::max(1, static_cast<int>(std::lround(height * renderScale)));
    if (!sceneFbo) {
      glGenFramebuffers(1, &sceneFbo);
      glGenRenderbuffers(1, &sceneColor);
      glGenRenderbuffers(1, &sceneDepth);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, sceneFbo);
    // Storage is made again only when the rounded size changes, so a steady scale costs just the
    // bind and the check.
    if (w != sceneWidth || h != sceneHeight) {
      glBindRenderbuffer(GL_RENDERBUFFER, sceneColor);
      glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, w, h);
      glBindRenderbuffer(GL_RENDERBUFFER, sceneDepth);
      glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
      glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, sceneColor);
      glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, sceneDepth);
      sceneWidth = w;
      sceneHeight = h;
    }
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
      glBindFramebuffer(GL_FRAMEBUFFER, 0);
      renderScale = 1;  // no such buffer here: full size from now on
      return false;
    }
    glViewport(0, 0, w, h);
    return true;
  }

  /// The scaled views stretched onto the screen, which the overlays then draw on.
  void presentScaledScene(int width, int height) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, sceneFbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // Only colour is copied, because the overlays draw with the depth test off. Rebinding the
    // screen for both reading and drawing afterwards lets readPixels() see the finished picture.
    glBlitFramebuffer(0, 0, sceneWidth, sceneHeight, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width, height);
  }

  // ---- counting and timing ----------------------------------------------------------
  DrawCounts counts;
  // What this class believes is bound. useProgram() and bindVao() skip a bind that matches, so
  // code that binds a vertex array directly has to update boundVao too.
  GLuint boundProgram = 0, boundVao = 0;
  /// Timer queries, a ring of frames deep: a frame's results are read when its slot
  /// comes round again, never waited for. One query a pass of each of the first views,
  /// one for the overlays.
  static constexpr int kTimerRing = 4, kTimedViews = 4, kViewPasses = kDrawPasses - 1;
  // Grouped by view, one query a pass, with the overlays' single query in the last place;
  // queryIndex() and collectTimers() both rely on this layout.
  static constexpr int kQueries = kTimedViews * kViewPasses + 1;
  bool timers = false;
  GLuint queries[kTimerRing][kQueries] = {};
  // Set when a query has been ended and cleared when it is looked at, so a pass that did not run,
  // such as the sea in a view without one, is never asked for a result.
  bool queried[kTimerRing][kQueries] = {};
  int timerFrame = 0;
  int timedView = 0;  // the view being drawn
  float gpuMs[kDrawPasses] = {};
  bool gpuTimed = false;

  void useProgram(GLuint id) {
    if (id == boundProgram) return;
    glUseProgram(id);
    boundProgram = id;
    ++counts.stateChanges;
  }
  void bindVao(GLuint id) {
    if (id == boundVao) return;
    glBindVertexArray(id);
    boundVao = id;
    ++counts.stateChanges;
  }
  void setFlag(GLenum flag, bool on) {
    on ? glEnable(flag) : glDisable(flag);
    ++counts.stateChanges;
  }
  void drawTriangles(GLint first, GLsizei count) {
    glDrawArrays(GL_TRIANGLES, first, count);
    ++counts.drawCalls;
    counts.triangles += count / 3;
  }
  void bindTexture(GLuint id) {
    glBindTexture(GL_TEXTURE_2D, id);
    ++counts.textureBinds;
  }

  void initTimers() {
    timers = !es;  // GL 3.3 has GL_TIME_ELAPSED; GL ES needs the extension
    if (es) {
      GLint n = 0;
      glGetIntegerv(GL_NUM_EXTENSIONS, &n);
      for (GLint i = 0; i < n && !timers; ++i) {
        const char* e = reinterpret_cast<const char*>(glGetStringi(GL_EXTENSIONS, static_cast<GLuint>(i)));
        // A search for part of the name finds both the GL ES extension and its WebGL2 form, which
        // are spelled differently at the ends.
        timers = e && std::string_view(e).find("disjoint_timer_query") != std::string_view::npos;
      }
    }
    // The loop after this also empties GL's error queue. Any error found there turns timing off,
    // and drawing goes on without it.
    if (timers) glGenQueries(kTimerRing * kQueries, &queries[0][0]);
    while (glGetError() != GL_NO_ERROR) timers = false;
  }
  // For view passes the view must be below kTimedViews, which timing() checks before the result is
  // used. The overlays ignore the view.
  static int queryIndex(DrawPass p, int view) {
    return p == DrawPass::Overlays ? kQueries - 1 : view * kViewPasses + static_cast<int>(p);
  }
  /// The results of the frame that last used this frame's slot, where they have all come.
  void collectTimers() {
    if (!timers) return;
    // Frame 9 uses slot 1, last filled in frame 5, so the results have had four frames to arrive.
    const int slot = timerFrame % kTimerRing;
    float sum[kDrawPasses] = {};
    bool all = true, any = false;
    for (int q = 0; q < kQueries; ++q) {
      if (!queried[slot][q]) continue;
      // Cleared even if the result is not ready: a late one is given up, and the query is free to
      // be begun again this frame.
      queried[slot][q] = false;
      any = true;
      GLuint ready = 0, ns = 0;
      glGetQueryObjectuiv(queries[slot][q], GL_QUERY_RESULT_AVAILABLE, &ready);
      if (!ready) {
        all = false;
        continue;
      }
      glGetQueryObjectuiv(queries[slot][q], GL_QUERY_RESULT, &ns);
      // The remainder undoes queryIndex(), adding up the same pass over the timed views.
      // Nanoseconds become milliseconds: 2500000 is 2.5.
      sum[q == kQueries - 1 ? kDrawPasses - 1 : q % kViewPasses] += static_cast<float>(ns) * 1e-6f;
    }
    // A frame with some results missing would look too fast, so the last complete frame's times
    // stay in place.
    if (!any || !all) return;
    std::copy(sum, sum + kDrawPasses, gpuMs);
    gpuTimed = true;
  }
  /// Times a pass of this frame (GL_TIME_ELAPSED queries cannot nest: one at a time).
  bool timing(DrawPass p) const { return timers && (p == DrawPass::Overlays || timedView < kTimedViews); }
  // Begin and end must come in pairs with the same pass, and with timedView and timerFrame
  // unchanged between them, since both calls work out the query from these.
  void beginPass(DrawPass p) {
    if (timing(p)) glBeginQuery(kTimeElapsed, queries[timerFrame % kTimerRing][queryIndex(p, timedView)]);
  }
  void endPass(DrawPass p) {
    if (!timing(p)) return;
    glEndQuery(kTimeElapsed);
    queried[timerFrame % kTimerRing][queryIndex(p, timedView)] = true;
  }

  // The mesh release hook is a plain function with no object to go with it, so it finds the
  // backend through this pointer. It holds the backend that finished init() last, or null.
  static Impl*& active() {
    static Impl* a = nullptr;
    return a;
  }
  // Frees both copies of a mesh and offers the slot for reuse. Resetting the slot clears its
  // owner, so a stale handle that still points at it fails the test in gpuMesh(). Handle 0 and
  // handles beyond the table are ignored.
  static void release(uint32_t handle) {
    Impl* self = active();
    if (!self || handle == 0 || handle >= self->meshes.size()) return;
    GpuMesh& g = self->meshes[handle];
    if (g.vao) glDeleteVertexArrays(1, &g.vao);
    if (g.vbo) glDeleteBuffers(1, &g.vbo);
    if (g.smoothVao) glDeleteVertexArrays(1, &g.smoothVao);
    if (g.smoothVbo) glDeleteBuffers(1, &g.smoothVbo);
    g = GpuMesh{};
    self->freeSlots.push_back(handle);
  }

  // Finds or makes the mesh's slot and uploads its vertices if their version has changed. The
  // reference holds only until the next call, because a new slot can move the whole vector.
  GpuMesh& gpuMesh(const Mesh& m) {
    uint32_t h = m.gpuHandle;
    // The owner test catches a handle that now names another mesh's slot; such a mesh gets a slot
    // of its own instead of drawing the wrong vertices.
    if (h == 0 || h >= meshes.size() || meshes[h].owner != &m) {
      if (!freeSlots.empty()) {
        h = freeSlots.back();
        freeSlots.pop_back();
      } else {
        h = static_cast<uint32_t>(meshes.size());
        meshes.emplace_back();
      }
      const_cast<Mesh&>(m).gpuHandle = h;
      meshes[h] = GpuMesh{};
      meshes[h].owner = &m;
      meshes[h].version = m.version + 1;  // forces the upload below
    }
    GpuMesh& g = meshes[h];
    if (g.version != m.version || !g.vao) {
      if (!g.vao) {
        glGenVertexArrays(1, &g.vao);
        glGenBuffers(1, &g.vbo);
      }
      glBindVertexArray(g.vao);
      // Bound here without bindVao(), so the record is set by hand; otherwise a later bind of the
      // array used before would be skipped.
      boundVao = g.vao;
      glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
      glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m.vertices.size() * sizeof(MeshVertex)), m.vertices.data(),
                   GL_STATIC_DRAW);
      meshAttributes();
      g.count = static_cast<GLsizei>(m.vertices.size());
      g.version = m.version;
    }
    return g;
  }

  // Makes the smooth copy on first use and again when the mesh version changes, so flat-shaded
  // meshes never pay for it. smoothed() returns as many vertices as it gets, which is why g.count
  // serves both copies.
  GLuint smoothVao(const Mesh& m, GpuMesh& g) {
    if (!g.smoothVao || g.smoothVersion != m.version + 1) {
      if (!g.smoothVao) {
        glGenVertexArrays(1, &g.smoothVao);
        glGenBuffers(1, &g.smoothVbo);
      }
      auto verts = smoothed(m.vertices);
      glBindVertexArray(g.smoothVao);
      boundVao = g.smoothVao;
      glBindBuffer(GL_ARRAY_BUFFER, g.smoothVbo);
      glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(verts.size() * sizeof(MeshVertex)), verts.data(),
                   GL_STATIC_DRAW);
      meshAttributes();
      g.smoothVersion = m.version + 1;
    }
    return g.smoothVao;
  }

  // Returns a texture name ready to bind, uploading when the version has changed. A null, empty or
  // unloadable texture gives the single white pixel, so callers need no special case. An upload
  // leaves its texture bound, so callers bind the returned name afterwards.
  GLuint texture(const Texture* t) {
    if (!t || t->width <= 0 || t->height <= 0) return white;
    auto* tex = const_cast<Texture*>(t);
    if (!tex->ensurePixels()) return white;
    auto it = tex->gpuHandle ? textureVersions.find(tex->gpuHandle) : textureVersions.end();
    if (it != textureVersions.end() && it->second == t->version) return tex->gpuHandle;
    // A known handle with an old version keeps its name and only has its pixels replaced; a new
    // name is made for a handle of 0 or one this backend does not know.
    if (!tex->gpuHandle || it == textureVersions.end()) {
      GLuint id = 0;
      glGenTextures(1, &id);
      tex->gpuHandle = id;
    }
    glBindTexture(GL_TEXTURE_2D, tex->gpuHandle);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t->width, t->height, 0, GL_RGBA, GL_UNSIGNED_BYTE, t->pixels.data());
    GLint wrap = t->wrap == TextureWrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    // Only level 0 is uploaded, so the filter must not ask for mipmaps: GL's default does, and
    // would leave the texture incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    textureVersions[tex->gpuHandle] = t->version;
    return tex->gpuHandle;
  }

  // Called once from init(). The fixed shapes are uploaded here for good; effects and quads get
  // only their vertex layout, and their storage comes when first drawn.
  void makeFixedBuffers() {
    // The sky's one big triangle.
    const float tri[6] = {-1, -1, 3, -1, -1, 3};
    // A buffer of 2D points, attribute 0.
    auto points = [](GLuint& vao, GLuint& vbo, const float* xy, size_t floats) {
      glGenVertexArrays(1, &vao);
      glGenBuffers(1, &vbo);
      glBindVertexArray(vao);
      glBindBuffer(GL_ARRAY_BUFFER, vbo);
      glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(floats * sizeof(float)), xy, GL_STATIC_DRAW);
      glEnableVertexAttribArray(0);
      glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    };
    // The corners (-1,-1), (3,-1) and (-1,3) put the screen's far corner (1,1) exactly on the long
    // edge, so one triangle covers the view without a seam.
    points(skyVao, skyVbo, tri, 6);

    // The simple sky's grid: 24 x 16 cells over the view, corners in clip space.
    std::vector<float> grid;
    const int gx = 24, gy = 16;
    auto corner = [&](int i, int j) {
      grid.push_back(-1.0f + 2.0f * static_cast<float>(i) / gx);
      grid.push_back(-1.0f + 2.0f * static_cast<float>(j) / gy);
    };
    for (int j = 0; j < gy; ++j)
      for (int i = 0; i < gx; ++i) {
        corner(i, j), corner(i + 1, j), corner(i + 1, j + 1);
        corner(i, j), corner(i + 1, j + 1), corner(i, j + 1);
      }
    // Two floats a point: 24 * 16 cells of two triangles make 2304 vertices.
    skyGridCount = static_cast<GLsizei>(grid.size() / 2);
    points(skyGridVao, skyGridVbo, grid.data(), grid.size());

    // The sea's disc: rings squeezed toward the middle, where the waves are seen.
    const int rings = 48, segments = 64;
    std::vector<float> disc;
    auto at = [&](int ring, int seg) {
      float t = static_cast<float>(ring) / rings;
      // Squaring pulls the rings inward: ring 24 of 48 lies at a quarter of the radius, not half.
      // Odd rings are also turned by half a segment, which staggers the triangles. The radius runs
      // from 0 to 1.
      float r = t * t;
      float a = 6.2831853f * static_cast<float>(seg) / segments + (ring % 2) * 3.14159265f / segments;
      disc.push_back(std::cos(a) * r);
      disc.push_back(std::sin(a) * r);
    };
    for (int ring = 0; ring < rings; ++ring)
      for (int s = 0; s < segments; ++s) {
        at(ring, s), at(ring + 1, s), at(ring + 1, s + 1);
        at(ring, s), at(ring + 1, s + 1), at(ring, s + 1);
      }
    seaCount = static_cast<GLsizei>(disc.size() / 2);
    points(seaVao, seaVbo, disc.data(), disc.size());

    glGenVertexArrays(1, &fxVao);
    glGenBuffers(1, &fxVbo);
    // The vertex array remembers the buffer's name and layout, not its storage, so drawView() can
    // enlarge the buffer later without setting up the attributes again.
    glBindVertexArray(fxVao);
    glBindBuffer(GL_ARRAY_BUFFER, fxVbo);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(FxVertex),
                          reinterpret_cast<void*>(offsetof(FxVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(FxVertex), reinterpret_cast<void*>(offsetof(FxVertex, u)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(FxVertex),
                          reinterpret_cast<void*>(offsetof(FxVertex, color)));

    glGenVertexArrays(1, &guiVao);
    glGenBuffers(1, &guiVbo);
    glBindVertexArray(guiVao);
    glBindBuffer(GL_ARRAY_BUFFER, guiVbo);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(GuiVertex), reinterpret_cast<void*>(offsetof(GuiVertex, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(GuiVertex), reinterpret_cast<void*>(offsetof(GuiVertex, u)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(GuiVertex),
                          reinterpret_cast<void*>(offsetof(GuiVertex, color)));
    glBindVertexArray(0);

    const uint8_t px[4] = {255, 255, 255, 255};
    glGenTextures(1, &white);
    glBindTexture(GL_TEXTURE_2D, white);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, px);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  }

  // Fills the uniforms of the shared sky, light and fog block. The program must already be in use,
  // as glUniform calls write to the current one.
  void environment(Program& p, const EnvironmentState& env, const ViewFrame& v) {
    uniform(p.u("uSunDir"), env.sunDirection);
    uniform(p.u("uLightColor"), env.lightColor);
    uniform(p.u("uAmbientSky"), env.ambientSky);
    uniform(p.u("uAmbientGround"), env.ambientGround);
    uniform(p.u("uEye"), v.eye);
    glUniform4f(p.u("uFog"), env.fogStart, env.fogEnd, env.fog ? 1.0f : 0.0f, 0.0f);
    // Without fog the horizon's colour stands in for the haze, so what blends toward the haze
    // still meets the sky.
    Color haze = env.fog ? env.fogColor : env.skyHorizon;
    uniform(p.u("uFogColor"), haze);
    uniform(p.u("uSkyTop"), env.skyTop);
    uniform(p.u("uSkyHorizon"), env.skyHorizon);
    // Below the horizon lies the far sea in the haze, darker than the haze above it.
    uniform(p.u("uSkyBelow"), v.hasSea ? lerp(haze, v.sea.color, env.seaAtHorizon) : env.skyGround);
    uniform(p.u("uSunColor"), env.hasSky ? env.sunColor : Color::black());
  }

  // Draws one view, and the order matters: opaque meshes fill the depth buffer, the sea is tested
  // against them, the sky takes what is left, and the see-through effects blend over the result.
  // Several settings carry on from one pass to the next, so moving a pass means checking culling,
  // blending and depth writes.
  void drawView(const RenderFrame& f, const ViewFrame& v, bool first) {
    const EnvironmentState& env = f.environment;
    const double screen = static_cast<double>(f.width) * f.height;
    // The first view clears the colour whatever its camera asks for, since the old picture must
    // not show through. A later view without a sky keeps the colours beneath it and clears only
    // depth.
    if (v.clear == CameraClear::Sky || first) {
      Color c = env.fog ? env.fogColor : env.skyHorizon;
      glClearColor(c.r, c.g, c.b, 1);
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else {
      glClear(GL_DEPTH_BUFFER_BIT);
    }
    setFlag(GL_DEPTH_TEST, true);
    // Less-or-equal lets something drawn at the far limit, depth 1, pass against the cleared value
    // of 1.
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    setFlag(GL_BLEND, false);
    setFlag(GL_CULL_FACE, true);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);  // left-handed world: faces are clockwise seen from outside

    // Opaque meshes, near to far.
    beginPass(DrawPass::Opaque);
    Program& meshProgram = f.simpleShading ? simpleMesh : mesh;
    useProgram(meshProgram.id);
    environment(meshProgram, env, v);
    uniform(meshProgram.u("uViewProj"), v.viewProjection);
    // Looked up once before the loop, which saves a string search for every mesh.
    GLint uModel = meshProgram.u("uModel"), uColor = meshProgram.u("uColor"), uEmissive = meshProgram.u("uEmissive"),
          uRim = meshProgram.u("uRim");
    for (const DrawItem& d : v.opaque) {
      GpuMesh& g = gpuMesh(*d.mesh);
      // The upload, if one is needed, happens while the argument is worked out, before bindVao()
      // compares it with the record.
      bindVao(d.flatShading ? g.vao : smoothVao(*d.mesh, g));
      uniform(uModel, d.model);
      uniform4(uColor, d.color);
      uniform(uEmissive, d.emissive);
      glUniform1f(uRim, d.rim);
      drawTriangles(0, g.count);
      counts.pixelsShaded[static_cast<int>(DrawPass::Opaque)] +=
          sphereOnScreen(d.model.transformPoint(d.mesh->boundsCenter), d.mesh->boundsRadius * maxColumnScale(d.model),
                         v, f.width, f.height);
    }
    endPass(DrawPass::Opaque);

    // The sea.
    setFlag(GL_CULL_FACE, false);
    const double below = belowHorizon(v);
    if (v.hasSea) {
      beginPass(DrawPass::Sea);
      Program& seaProgram = f.simpleShading ? simpleSea : sea;
      useProgram(seaProgram.id);
      environment(seaProgram, env, v);
      uniform(seaProgram.u("uViewProj"), v.viewProjection);
      const SeaDraw& s = v.sea;
      float snap = 50.0f;
      // The disc follows the eye in steps of 50, so its vertices stay put in the world between
      // steps instead of sliding through the waves. Floor keeps the steps even across zero: 130
      // goes to 100 and -10 to -50.
      Vec3 centre{std::floor(v.eye.x / snap) * snap, s.level, std::floor(v.eye.z / snap) * snap};
      uniform(seaProgram.u("uCenter"), centre);
      glUniform4f(seaProgram.u("uWave"), s.waveHeight, s.waveLength, s.waveSpeed, f.time);
      uniform(seaProgram.u("uSeaColor"), s.color);
      uniform(seaProgram.u("uDeepColor"), s.deepColor);
      glUniform1f(seaProgram.u("uExtent"), s.extent);
      bindVao(seaVao);
      drawTriangles(0, seaCount);
      // Counts the screen below the horizon as sea even where meshes cover it, so this is an upper
      // estimate.
      counts.pixelsShaded[static_cast<int>(DrawPass::Sea)] += screen * below;
      endPass(DrawPass::Sea);
    }

    // The sky fills what nothing covered.
    beginPass(DrawPass::Sky);
    const float stars = env.hasSky ? env.stars : 0.0f;
    // Low quality wins over the stars test, so simpleSky is used with or without stars.
    Program& skyProgram = f.simpleShading ? simpleSky : stars > 0.0f ? sky : starlessSky;
    useProgram(skyProgram.id);
    environment(skyProgram, env, v);
    Mat4 rotOnly = v.view;
    // Clearing the translation leaves only the camera's turn, so the inverse gives directions that
    // do not depend on where the eye is.
    rotOnly.m[12] = rotOnly.m[13] = rotOnly.m[14] = 0;
    uniform(skyProgram.u("uInvViewProj"), (v.projection * rotOnly).inverse());
    // sunSize is the disc's full width in degrees, so half of it is the angle from the centre: 3
    // gives cos(1.5 degrees), about 0.99966.
    glUniform1f(skyProgram.u("uSunCos"), std::cos(env.sunSize * 0.5f * 3.14159265f / 180.0f));
    glUniform1f(skyProgram.u("uStars"), stars);
    // Depth writes stay off through the effects too: they are tested against the scene but must
    // not hide one another.
    glDepthMask(GL_FALSE);
    ++counts.stateChanges;
    if (f.simpleShading) {
      bindVao(skyGridVao);
      drawTriangles(0, skyGridCount);
    } else {
      bindVao(skyVao);
      drawTriangles(0, 3);
    }
    counts.pixelsShaded[static_cast<int>(DrawPass::Sky)] += screen * (v.hasSea ? 1.0 - below : 1.0);
    endPass(DrawPass::Sky);

    // Effects, back to front, over everything opaque.
    if (!v.fx.empty()) {
      beginPass(DrawPass::Effects);
      useProgram(fx.id);
      environment(fx, env, v);
      uniform(fx.u("uViewProj"), v.viewProjection);
      bindVao(fxVao);
      // A vertex array does not bring back the array buffer binding that uploads go through, so
      // the buffer is bound separately.
      glBindBuffer(GL_ARRAY_BUFFER, fxVbo);
      size_t bytes = v.fx.size() * sizeof(FxVertex);
      if (bytes > fxCapacity) {
        // Growing at least twofold keeps reallocations rare: from 1000 bytes, a need of 1200 gives
        // 2000 and a need of 5000 gives 5000.
        fxCapacity = std::max(bytes, fxCapacity * 2);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(fxCapacity), nullptr, GL_STREAM_DRAW);
      }
      glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), v.fx.data());
      setFlag(GL_BLEND, true);
      for (const FxBatch& b : v.fxBatches) {
        glBlendFunc(GL_SRC_ALPHA, b.additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
        ++counts.stateChanges;
        // environment() left the last component at 0; each batch sets it to tell the shader
        // whether it adds light or covers.
        glUniform4f(fx.u("uFog"), env.fogStart, env.fogEnd, env.fog ? 1.0f : 0.0f, b.additive ? 1.0f : 0.0f);
        glUniform1f(fx.u("uFadeFrom"), b.fadeFrom);
        drawTriangles(static_cast<GLint>(b.first), static_cast<GLsizei>(b.count));
      }
      setFlag(GL_BLEND, false);
      counts.pixelsShaded[static_cast<int>(DrawPass::Effects)] += fxOnScreen(v, f.width, f.height);
      endPass(DrawPass::Effects);
    }
    // Clearing depth obeys this mask, so without turning it on again the next view's glClear would
    // leave the old depths in place.
    glDepthMask(GL_TRUE);
  }

  // Screen-space quads (the UI's, the GUI's, the UI's over the GUI) in top-left pixels, one draw per run
  // of quads on one texture.
  void drawQuads(const RenderFrame& f, const GuiDrawList* list) {
    if (!list || list->quads.empty()) return;
    setFlag(GL_DEPTH_TEST, false);
    setFlag(GL_CULL_FACE, false);
    setFlag(GL_BLEND, true);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    useProgram(gui.id);
    uniform(gui.u("uProj"), Mat4::guiOrtho(static_cast<float>(f.width), static_cast<float>(f.height)));
    glUniform1i(gui.u("uTexture"), 0);
    glActiveTexture(GL_TEXTURE0);
    const auto& quads = list->quads;
    guiVerts.clear();
    guiVerts.reserve(quads.size() * 6);
    for (const GuiQuad& q : quads) {
      // Adding 0.5 before the cast rounds to the nearest byte: 0.5 becomes 128.
      uint8_t c[4] = {static_cast<uint8_t>(clamp01(q.color.r) * 255.0f + 0.5f),
                      static_cast<uint8_t>(clamp01(q.color.g) * 255.0f + 0.5f),
                      static_cast<uint8_t>(clamp01(q.color.b) * 255.0f + 0.5f),
                      static_cast<uint8_t>(clamp01(q.color.a) * 255.0f + 0.5f)};
      auto vert = [&](int i) {
        GuiVertex v{q.corners[i].x, q.corners[i].y, q.uv[i].x, q.uv[i].y, {c[0], c[1], c[2], c[3]}};
        guiVerts.push_back(v);
      };
      // Two triangles sharing the diagonal from corner 0 to 2. With six vertices a quad, quad i
      // starts at vertex 6 * i, which the draw calls below count on.
      vert(0), vert(1), vert(2), vert(0), vert(2), vert(3);
      counts.pixelsShaded[static_cast<int>(DrawPass::Overlays)] += quadArea(q);
    }
    bindVao(guiVao);
    glBindBuffer(GL_ARRAY_BUFFER, guiVbo);
    size_t bytes = guiVerts.size() * sizeof(GuiVertex);
    if (bytes > guiCapacity) {
      guiCapacity = std::max(bytes, guiCapacity * 2);
      glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(guiCapacity), nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), guiVerts.data());
    // One draw per run of quads on the same texture.
    size_t start = 0;
    // Runs one step past the last quad to draw the final run. For textures A, A, B it draws 12
    // vertices at i = 2 and 6 at i = 3. Only neighbours are joined, as reordering quads would
    // change what lies on top.
    for (size_t i = 1; i <= quads.size(); ++i) {
      if (i < quads.size() && quads[i].texture == quads[start].texture) continue;
      bindTexture(texture(quads[start].texture));
      drawTriangles(static_cast<GLint>(start * 6), static_cast<GLsizei>((i - start) * 6));
      start = i;
    }
    setFlag(GL_BLEND, false);
  }
};

GlRenderBackend::GlRenderBackend() : impl_(std::make_unique<Impl>()) {}

// Unhooks only if this backend is the active one, so destroying an older one leaves its
// successor's hook alone. Meshes released later then no longer reach the freed Impl.
GlRenderBackend::~GlRenderBackend() {
  if (Impl::active() == impl_.get()) {
    Impl::active() = nullptr;
    setMeshReleaseHook(nullptr);
  }
}

// Needs a current GL context. It returns false at the first failure with the reason in error.
bool GlRenderBackend::init(bool es, std::string& error) {
  Impl& m = *impl_;
  m.es = es;
#if !defined(__EMSCRIPTEN__)
  // The version comes as major times ten plus minor, so 33 is 3.3 and the message takes it apart
  // again.
  if (!es && epoxy_gl_version() < 33) {
    error = "OpenGL 3.3 is needed, this context offers " + std::to_string(epoxy_gl_version() / 10) + "." +
            std::to_string(epoxy_gl_version() % 10);
    return false;
  }
#endif
  if (!link(m.mesh, es, true, glsl::kMeshVertex, glsl::kMeshFragment, "mesh", error)) return false;
  if (!link(m.sea, es, true, glsl::kSeaVertex, glsl::kSeaFragment, "sea", error)) return false;
  // The simple and starless programs come from the same sources as the full ones and differ only
  // by a define.
  const char* simple = "#define SIMPLE_SHADING 1\n";
  if (!link(m.simpleMesh, es, true, glsl::kMeshVertex, glsl::kMeshFragment, "simple mesh", error, simple)) return false;
  if (!link(m.simpleSea, es, true, glsl::kSeaVertex, glsl::kSeaFragment, "simple sea", error, simple)) return false;
  if (!link(m.simpleSky, es, true, glsl::kSkyVertex, glsl::kSkyFragment, "simple sky", error, simple)) return false;
  if (!link(m.sky, es, true, glsl::kSkyVertex, glsl::kSkyFragment, "sky", error)) return false;
  if (!link(m.starlessSky, es, true, glsl::kSkyVertex, glsl::kSkyFragment, "starless sky", error,
            "#define NO_STARS 1\n"))
    return false;
  if (!link(m.fx, es, true, glsl::kFxVertex, glsl::kFxFragment, "effects", error)) return false;
  if (!link(m.gui, es, false, glsl::kGuiVertex, glsl::kGuiFragment, "gui", error)) return false;
  m.makeFixedBuffers();
  m.initTimers();
  // Set only once everything is made, so a failed init() leaves any earlier hook as it was.
  Impl::active() = impl_.get();
  setMeshReleaseHook(&Impl::release);
  return true;
}

void GlRenderBackend::draw(const RenderFrame& f) {
  Impl& m = *impl_;
  m.lastWidth = f.width;
  m.lastHeight = f.height;
  glViewport(0, 0, f.width, f.height);
  m.counts = DrawCounts{};
  // Has to come before the first beginPass(), because it reads and frees the queries this frame is
  // about to use again.
  m.collectTimers();
  // What another user of the context bound since (the screenshot, a rebuilt context) is
  // not known here: the first use of each binds it again.
  m.boundProgram = m.boundVao = ~0u;
  // With no view there is nothing to clear the screen, so the overlays get a plain dark ground.
  if (f.viewCount == 0) {
    glClearColor(0.08f, 0.09f, 0.11f, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }
  const bool scaled = f.viewCount > 0 && m.bindScaledScene(f.width, f.height);
  for (int i = 0; i < f.viewCount; ++i) {
    m.timedView = i;
    m.drawView(f, f.views[static_cast<size_t>(i)], i == 0);
  }
  // Before the overlays, so that text and controls keep the screen's full resolution.
  if (scaled) m.presentScaledScene(f.width, f.height);
  m.beginPass(DrawPass::Overlays);
  m.drawQuads(f, f.ui);
  m.drawQuads(f, f.gui);
  m.drawQuads(f, f.uiOverGui);
  m.endPass(DrawPass::Overlays);
  m.bindVao(0);
  // Only after the last endPass(), as the frame number picks the query slot.
  ++m.timerFrame;
  m.counts.gpuTimed = m.gpuTimed;
  // These times belong to an earlier frame, at least four back, unlike the other counts, which are
  // this frame's.
  std::copy(m.gpuMs, m.gpuMs + kDrawPasses, m.counts.gpuMs);
}

DrawCounts GlRenderBackend::drawCounts() const { return impl_->counts; }

// Takes effect at the next draw(). The lower limit of 0.25 keeps a sixteenth of the pixels.
void GlRenderBackend::setRenderScale(float scale) { impl_->renderScale = std::clamp(scale, 0.25f, 1.0f); }

// Can differ from what was set: besides the limits, bindScaledScene() puts it back to 1 if the
// frame buffer cannot be made.
float GlRenderBackend::renderScale() const { return impl_->renderScale; }

// Copies the last drawn picture, at that draw's size, into rgba with the top row first; false if
// nothing has been drawn yet.
bool GlRenderBackend::readPixels(std::vector<uint8_t>& rgba, int& width, int& height) {
  Impl& m = *impl_;
  if (m.lastWidth <= 0 || m.lastHeight <= 0) return false;
  width = m.lastWidth;
  height = m.lastHeight;
  std::vector<uint8_t> rows(static_cast<size_t>(width) * height * 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
  rgba.resize(rows.size());
  size_t stride = static_cast<size_t>(width) * 4;
  // GL gives the bottom row first, so the rows are turned over: at height 3, output row 0 comes
  // from row 2.
  for (int y = 0; y < height; ++y)
    std::copy_n(rows.data() + static_cast<size_t>(height - 1 - y) * stride, stride,
                rgba.data() + static_cast<size_t>(y) * stride);
  return true;
}

std::string GlRenderBackend::describe() const {
  auto str = [](GLenum e) {
    const GLubyte* s = glGetString(e);
    // glGetString returns null on failure, for which a question mark stands in, as building a
    // string from null is undefined.
    return s ? std::string(reinterpret_cast<const char*>(s)) : std::string("?");
  };
  return str(GL_VERSION) + ", " + str(GL_RENDERER);
}

}  // namespace wf
