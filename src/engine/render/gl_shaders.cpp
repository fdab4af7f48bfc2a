#include "engine/render/gl_shaders.hpp"

namespace wf::glsl {

const char* prelude(bool es) {
  return es ? "#version 300 es\nprecision highp float;\nprecision highp int;\n" : "#version 330 core\n";
}

// Shared lighting and fog, pasted into the fragment shaders that need it.
#define WF_LIGHTING                                                                    \
  "uniform vec3 uSunDir;\n"                                                            \
  "uniform vec3 uLightColor;\n"                                                        \
  "uniform vec3 uAmbientSky;\n"                                                        \
  "uniform vec3 uAmbientGround;\n"                                                     \
  "uniform vec3 uEye;\n"                                                               \
  "uniform vec4 uFog;\n" /* start, end, on (1/0), unused */                            \
  "uniform vec3 uFogColor;\n"                                                          \
  "vec3 light(vec3 albedo, vec3 n) {\n"                                                \
  "  float d = max(dot(n, -uSunDir), 0.0);\n"                                          \
  "  vec3 amb = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);\n"                  \
  "  return albedo * (amb + uLightColor * d);\n"                                       \
  "}\n"                                                                                \
  "float fogAmount(vec3 p) {\n"                                                        \
  "  float dist = length(p - uEye);\n"                                                 \
  "  return uFog.z * clamp((dist - uFog.x) / max(uFog.y - uFog.x, 1.0), 0.0, 1.0);\n" \
  "}\n"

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
void main() {
  vec4 world = uModel * vec4(aPosition, 1.0);
  vWorld = world.xyz;
  vNormal = mat3(uModel) * aNormal;
  // Vertex alpha is the tint mask: 1 takes the material colour, 0 keeps the vertex's.
  vAlbedo = mix(aColor.rgb, aColor.rgb * uColor.rgb, aColor.a);
  gl_Position = uViewProj * world;
}
)";

const char* const kMeshFragment = WF_LIGHTING R"(
uniform vec3 uEmissive;
in vec3 vWorld;
in vec3 vNormal;
in vec3 vAlbedo;
layout(location = 0) out vec4 fragColor;
void main() {
  vec3 n = normalize(vNormal);
  vec3 c = light(vAlbedo, n) + uEmissive;
  c = mix(c, uFogColor, fogAmount(vWorld));
  fragColor = vec4(c, 1.0);
}
)";

// The sea: a disc of rings around the viewer (denser near it), lifted by travelling
// waves in world space, faceted by screen-space derivatives.
const char* const kSeaVertex = R"(
layout(location = 0) in vec2 aDisc;
uniform mat4 uViewProj;
uniform vec3 uCenter;
uniform float uExtent;
uniform vec4 uWave;  // height, length, speed, time
out vec3 vWorld;
void main() {
  vec2 xz = uCenter.xz + aDisc * uExtent;
  float k = 6.2831853 / max(uWave.y, 0.01);
  float t = uWave.w * uWave.z;
  float h = sin(xz.x * k + t) * 0.6 + sin((xz.x * 0.6 + xz.y * 0.8) * k * 1.7 - t * 1.3) * 0.4
          + sin((xz.y * 0.9 - xz.x * 0.4) * k * 0.7 + t * 0.8) * 0.5;
  vec3 world = vec3(xz.x, uCenter.y + h * uWave.x, xz.y);
  vWorld = world;
  gl_Position = uViewProj * vec4(world, 1.0);
}
)";

const char* const kSeaFragment = WF_LIGHTING R"(
uniform vec3 uSeaColor;
uniform vec3 uDeepColor;
in vec3 vWorld;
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
  c = mix(c, uFogColor, fogAmount(vWorld));
  fragColor = vec4(c, 1.0);
}
)";

// The sky: one triangle over the whole view at the far plane, drawn last so only what
// nothing else covers gets filled.
const char* const kSkyVertex = R"(
layout(location = 0) in vec2 aCorner;
out vec2 vNdc;
void main() {
  vNdc = aCorner;
  gl_Position = vec4(aCorner, 1.0, 1.0);
}
)";

const char* const kSkyFragment = R"(
uniform mat4 uInvViewProj;  // of the camera's rotation only
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uGround;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
uniform float uSunCos;
uniform vec4 uFog;
uniform vec3 uFogColor;
in vec2 vNdc;
layout(location = 0) out vec4 fragColor;
void main() {
  vec4 p = uInvViewProj * vec4(vNdc, 1.0, 1.0);
  vec3 dir = normalize(p.xyz / p.w);
  float y = dir.y;
  vec3 c = y >= 0.0 ? mix(uHorizon, uTop, pow(clamp(y, 0.0, 1.0), 0.55))
                    : mix(uHorizon, uGround, pow(clamp(-y, 0.0, 1.0), 0.35));
  // The fog thickens toward the horizon, so distant ground melts into the sky.
  float haze = uFog.z * (1.0 - smoothstep(0.0, 0.18, abs(y)));
  c = mix(c, uFogColor, haze * 0.85);
  float s = dot(dir, -uSunDir);
  c += uSunColor * (smoothstep(uSunCos - 0.0015, uSunCos + 0.0005, s) * 0.9 + pow(max(s, 0.0), 48.0) * 0.35);
  fragColor = vec4(c, 1.0);
}
)";

const char* const kFxVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
out vec2 vUv;
out vec4 vColor;
out vec3 vWorld;
void main() {
  vUv = aUv;
  vColor = aColor;
  vWorld = aPosition;
  gl_Position = uViewProj * vec4(aPosition, 1.0);
}
)";

const char* const kFxFragment = R"(
uniform vec3 uEye;
uniform vec4 uFog;  // start, end, on, additive (1/0)
uniform vec3 uFogColor;
in vec2 vUv;
in vec4 vColor;
in vec3 vWorld;
layout(location = 0) out vec4 fragColor;
void main() {
  float r = length(vUv);
  float a = vColor.a * (1.0 - smoothstep(0.55, 1.0, r));
  if (a <= 0.003) discard;
  float f = uFog.z * clamp((length(vWorld - uEye) - uFog.x) / max(uFog.y - uFog.x, 1.0), 0.0, 1.0);
  vec3 c = vColor.rgb;
  if (uFog.w > 0.5) {
    a *= 1.0 - f;  // light fades into the haze
  } else {
    c = mix(c, uFogColor, f);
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

#undef WF_LIGHTING

}  // namespace wf::glsl
