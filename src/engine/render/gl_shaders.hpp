#pragma once
// The GL backend's shaders, written once in the common ground of GLSL 3.30 and GLSL ES
// 3.00 (explicit attribute locations, in/out, texture(), float literals everywhere, no
// implicit conversions). The backend prepends the `#version` line (and the ES precision
// statements) for the context it runs on, and the #defines of a variant: SIMPLE_SHADING
// (the low graphics quality), NO_STARS (a sky without the stars' code).
namespace wf::glsl {

/// Sky, lighting and fog shared by the shaders of the scene; the backend puts it between
/// the prelude and their bodies.
extern const char* const kWorld;
extern const char* const kMeshVertex;
extern const char* const kMeshFragment;
extern const char* const kSeaVertex;
extern const char* const kSeaFragment;
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;
extern const char* const kFxVertex;
extern const char* const kFxFragment;
extern const char* const kGuiVertex;
extern const char* const kGuiFragment;

/// The text put before every shader body: "#version 330 core" on desktop GL,
/// "#version 300 es" with default precisions on GL ES.
const char* prelude(bool es);

}  // namespace wf::glsl
