#pragma once
// Renderers draw their object: switching the component off hides it (the object and
// its other components carry on). `Renderer` is the common base that code asks for
// when it only needs to switch "the renderer" of an object on or off.
#include "engine/scene/object.hpp"
#include "engine/render/mat4.hpp"
#include "engine/render/render_registry.hpp"
#include "engine/scene/component.hpp"

namespace wf {

struct Material;
struct Mesh;

class Renderer : public Component {
 public:
  static void describe(TypeBuilder& t);
};

/// The world matrix of an object: its parents' transforms, then its own.
Mat4 worldMatrix(const Object& object);

class MeshRenderer : public RenderListed<MeshRenderer, Renderer> {
 public:
  Mesh* mesh = nullptr;
  Material* material = nullptr;

  static void describe(TypeBuilder& t);

  void setMaterial(Material* m) { material = m; }
};

}  // namespace wf
