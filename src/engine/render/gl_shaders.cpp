#include "engine/render/gl_shaders.hpp"

namespace wf::glsl {

const char* prelude(bool es) {
  return es ? "#version 300 es\nprecision highp float;\nprecision highp int;\n" : "#version 330 core\n";
}

// The world block, put before both shaders of the scene's programs (meshes, sea, sky,
// effects). skyColor is the sky without the sun's disc: the gradient from the zenith
// down to the haze at the horizon and, below the horizon, the far sea seen through the
// haze. Fogged surfaces fade into the sky colour behind them, so a distant hill melts
// into the haze above the horizon while the sea keeps its own darker colour below it:
// the horizon stays a line from any attitude. The fog is worked out per vertex (fogAt)
// and only mixed in per pixel: software GL pays for every pixel.
const char* const kWorld = R"(
uniform vec3 uSunDir;  // the way the light travels
uniform vec3 uLightColor;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform vec3 uEye;
uniform vec4 uFog;  // start, end, on (1/0), additive effects (1/0)
uniform vec3 uFogColor;
uniform vec3 uSkyTop;
uniform vec3 uSkyHorizon;
uniform vec3 uSkyBelow;
uniform vec3 uSunColor;
vec3 skyAbove(float y) {
  vec3 c = mix(uSkyHorizon, uSkyTop, sqrt(min(y * 1.2, 1.0)));
  return mix(c, uFogColor, uFog.z * (1.0 - smoothstep(0.0, 0.14, y)));
}
vec3 skyBelow(float y) { return uSkyBelow * (1.0 - 0.25 * smoothstep(0.0, 0.5, -y)); }
// The glow around the sun, warmest near the disc.
vec3 sunGlow(vec3 dir) {
  float s = max(dot(dir, -uSunDir), 0.0);
  float s2 = s * s, s4 = s2 * s2;
  return uSunColor * (s4 * s4 * s4 * 0.25 + s2 * s * 0.05);
}
vec3 skyColor(vec3 dir) { return (dir.y >= 0.0 ? skyAbove(dir.y) : skyBelow(dir.y)) + sunGlow(dir); }
vec3 light(vec3 albedo, vec3 n) {
  float d = max(dot(n, -uSunDir), 0.0);
  vec3 amb = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);
  return albedo * (amb + uLightColor * d);
}
// Eased at both ends, so the far edge of the fog leaves no line across the sea.
float fogAmount(vec3 p) {
  float t = clamp((length(p - uEye) - uFog.x) / max(uFog.y - uFog.x, 1.0), 0.0, 1.0);
  return uFog.z * t * t * (3.0 - 2.0 * t);
}
// The colour a point fades into and how far it has faded.
vec4 fogAt(vec3 p) { return vec4(skyColor(normalize(p - uEye)), fogAmount(p)); }
)";

// With SIMPLE_SHADING (the low graphics quality) a mesh is lit at its corners and the
// pixels only blend the corners' colours: the same light on flat faces, whose corners
// share one normal; only the rim and the smooth-shaded jets' highlights lose detail.
const char* const kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
uniform mat4 uModel;
uniform mat4 uViewProj;
uniform vec4 uColor;
out vec3 vWorld;
out vec3 vNormal;
out vec3 vAlbedo;
out vec4 vFog;
#ifdef SIMPLE_SHADING
uniform vec3 uEmissive;
uniform float uRim;
out vec3 vLit;
#endif
void main() {
  vec4 world = uModel * vec4(aPosition, 1.0);
  vWorld = world.xyz;
  vFog = fogAt(world.xyz);
  vNormal = mat3(uModel) * aNormal;
  // Vertex alpha is the tint mask: 1 takes the material colour, 0 keeps the vertex's.
  vAlbedo = mix(aColor.rgb, aColor.rgb * uColor.rgb, aColor.a);
#ifdef SIMPLE_SHADING
  vec3 n = normalize(vNormal);
  vec3 c = light(vAlbedo, n) + uEmissive;
  float rim = 1.0 - max(dot(n, normalize(uEye - vWorld)), 0.0);
  c += uRim * rim * rim * rim * 0.6 * mix(uAmbientSky, uFogColor, 0.5);
  vLit = mix(c, vFog.rgb, vFog.a);
#endif
  gl_Position = uViewProj * world;
}
)";

const char* const kMeshFragment = R"(
#ifdef SIMPLE_SHADING
in vec3 vLit;
layout(location = 0) out vec4 fragColor;
void main() { fragColor = vec4(vLit, 1.0); }
#else
uniform vec3 uEmissive;
uniform float uRim;
in vec3 vWorld;
in vec3 vNormal;
in vec3 vAlbedo;
in vec4 vFog;
layout(location = 0) out vec4 fragColor;
void main() {
  vec3 n = normalize(vNormal);
  vec3 c = light(vAlbedo, n) + uEmissive;
  // Skylight wrapping round the silhouette, so a jet seen from below or against the
  // light still shows its shape instead of a dark blot.
  float rim = 1.0 - max(dot(n, normalize(uEye - vWorld)), 0.0);
  c += uRim * rim * rim * rim * 0.6 * mix(uAmbientSky, uFogColor, 0.5);
  fragColor = vec4(mix(c, vFog.rgb, vFog.a), 1.0);
}
#endif
)";

// The sea: a disc of rings around the viewer (denser near it), lifted by travelling
// waves in world space, faceted by screen-space derivatives. With SIMPLE_SHADING it is
// lit at its corners by the waves' own slope instead: smooth swells, no facets.
const char* const kSeaVertex = R"(
layout(location = 0) in vec2 aDisc;
uniform mat4 uViewProj;
uniform vec3 uCenter;
uniform float uExtent;
uniform vec4 uWave;  // height, length, speed, time
out vec3 vWorld;
out vec4 vFog;
#ifdef SIMPLE_SHADING
uniform vec3 uSeaColor;
uniform vec3 uDeepColor;
out vec3 vLit;
#endif
void main() {
  vec2 xz = uCenter.xz + aDisc * uExtent;
  float k = 6.2831853 / max(uWave.y, 0.01);
  float t = uWave.w * uWave.z;
  float a1 = xz.x * k + t;
  float a2 = (xz.x * 0.6 + xz.y * 0.8) * k * 1.7 - t * 1.3;
  float a3 = (xz.y * 0.9 - xz.x * 0.4) * k * 0.7 + t * 0.8;
  float h = sin(a1) * 0.6 + sin(a2) * 0.4 + sin(a3) * 0.5;
  vec3 world = vec3(xz.x, uCenter.y + h * uWave.x, xz.y);
  vWorld = world;
  vFog = fogAt(world);
#ifdef SIMPLE_SHADING
  float dx = (cos(a1) * 0.6 + cos(a2) * 0.4 * 0.6 * 1.7 - cos(a3) * 0.5 * 0.4 * 0.7) * k * uWave.x;
  float dz = (cos(a2) * 0.4 * 0.8 * 1.7 + cos(a3) * 0.5 * 0.9 * 0.7) * k * uWave.x;
  vec3 n = normalize(vec3(-dx, 1.0, -dz));
  vec3 toEye = normalize(uEye - world);
  float f = 1.0 - max(dot(n, toEye), 0.0);
  vec3 c = light(mix(uDeepColor, uSeaColor, 0.35 + 0.65 * f * f * f), n);
  vec3 hv = normalize(-uSunDir + toEye);
  c += uLightColor * pow(max(dot(n, hv), 0.0), 60.0) * 0.6;
  vLit = mix(c, vFog.rgb, vFog.a);
#endif
  gl_Position = uViewProj * vec4(world, 1.0);
}
)";

const char* const kSeaFragment = R"(
#ifdef SIMPLE_SHADING
in vec3 vLit;
layout(location = 0) out vec4 fragColor;
void main() { fragColor = vec4(vLit, 1.0); }
#else
uniform vec3 uSeaColor;
uniform vec3 uDeepColor;
in vec3 vWorld;
in vec4 vFog;
layout(location = 0) out vec4 fragColor;
void main() {
  vec3 n = normalize(cross(dFdx(vWorld), dFdy(vWorld)));
  if (n.y < 0.0) n = -n;
  vec3 toEye = normalize(uEye - vWorld);
  // Grazing views see more of the sky's light, steep ones more of the deep colour.
  float fres = pow(1.0 - max(dot(n, toEye), 0.0), 3.0);
  vec3 albedo = mix(uDeepColor, uSeaColor, 0.35 + 0.65 * fres);
  vec3 c = light(albedo, n);
  vec3 h = normalize(-uSunDir + toEye);
  c += uLightColor * pow(max(dot(n, h), 0.0), 60.0) * 0.6;
  fragColor = vec4(mix(c, vFog.rgb, vFog.a), 1.0);
}
#endif
)";

// The sky: one triangle over the whole view at the far plane, drawn last so only what
// nothing else covers gets filled. With SIMPLE_SHADING it is a grid over the view whose
// corners work out the sky's gradient and glow above and below the horizon (each smooth
// across a cell); the pixels only choose the side, so the horizon stays a sharp line,
// and keep the sun's disc; the stars are left out.
const char* const kSkyVertex = R"(
layout(location = 0) in vec2 aCorner;
out vec2 vNdc;
#ifdef SIMPLE_SHADING
uniform mat4 uInvViewProj;
out vec3 vDir;
out vec3 vAbove;
out vec3 vBelow;
#endif
void main() {
  vNdc = aCorner;
#ifdef SIMPLE_SHADING
  vec4 p = uInvViewProj * vec4(aCorner, 1.0, 1.0);
  vDir = p.xyz / p.w;
  vec3 d = normalize(vDir);
  vAbove = skyAbove(max(d.y, 0.0)) + sunGlow(d);
  vBelow = skyBelow(min(d.y, 0.0)) + sunGlow(d);
#endif
  gl_Position = vec4(aCorner, 1.0, 1.0);
}
)";

const char* const kSkyFragment = R"(
uniform mat4 uInvViewProj;  // of the camera's rotation only
uniform float uSunCos;
uniform float uStars;
in vec2 vNdc;
layout(location = 0) out vec4 fragColor;
#ifdef SIMPLE_SHADING
in vec3 vDir;
in vec3 vAbove;
in vec3 vBelow;
void main() {
  vec3 dir = normalize(vDir);
  float s = dot(dir, -uSunDir);
  fragColor = vec4((dir.y >= 0.0 ? vAbove : vBelow) + uSunColor * smoothstep(uSunCos - 0.0015, uSunCos + 0.0005, s) * smoothstep(-0.01, 0.004, dir.y), 1.0);
}
#else
// Stars: a few cells of a grid over the sky's directions hold one, twinkle-free.
float star(vec3 dir) {
  vec3 cell = floor(dir * 300.0);
  float h = fract(sin(dot(cell, vec3(12.9898, 78.233, 37.719))) * 43758.5453);
  if (h < 0.985) return 0.0;
  vec3 centre = (cell + 0.5) / 300.0;
  float d = length(dir - normalize(centre)) * 300.0;
  return (1.0 - smoothstep(0.15, 0.6, d)) * (h - 0.985) / 0.015;
}
void main() {
  vec4 p = uInvViewProj * vec4(vNdc, 1.0, 1.0);
  vec3 dir = normalize(p.xyz / p.w);
  vec3 c = skyColor(dir);
#ifndef NO_STARS
  if (uStars > 0.0 && dir.y > 0.02) c += vec3(0.9, 0.92, 1.0) * star(dir) * uStars * smoothstep(0.02, 0.25, dir.y);
#endif
  // The sun's disc, hidden once it sinks below the horizon.
  float s = dot(dir, -uSunDir);
  c += uSunColor * smoothstep(uSunCos - 0.0015, uSunCos + 0.0005, s) * smoothstep(-0.01, 0.004, dir.y);
  fragColor = vec4(c, 1.0);
}
#endif
)";

const char* const kFxVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
out vec2 vUv;
out vec4 vColor;
out vec4 vFog;
void main() {
  vUv = aUv;
  vColor = aColor;
  vFog = fogAt(aPosition);
  gl_Position = uViewProj * vec4(aPosition, 1.0);
}
)";

const char* const kFxFragment = R"(
uniform float uFadeFrom;
in vec2 vUv;
in vec4 vColor;
in vec4 vFog;
layout(location = 0) out vec4 fragColor;
void main() {
  float r = length(vUv);
  float a = vColor.a * (1.0 - smoothstep(uFadeFrom, 1.0, r));
  if (a <= 0.003) discard;
  vec3 c = vColor.rgb;
  if (uFog.w > 0.5) {
    a *= 1.0 - vFog.a;  // light fades into the haze
  } else {
    c = mix(c, vFog.rgb, vFog.a);
  }
  fragColor = vec4(c, a);
}
)";

const char* const kGuiVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uProj;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = uProj * vec4(aPosition, 0.0, 1.0);
}
)";

const char* const kGuiFragment = R"(
uniform sampler2D uTexture;
in vec2 vUv;
in vec4 vColor;
layout(location = 0) out vec4 fragColor;
void main() {
  fragColor = texture(uTexture, vUv) * vColor;
}
)";

}  // namespace wf::glsl
