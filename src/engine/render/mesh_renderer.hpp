#pragma once
// Renderers draw their object: switching the component off hides it (the object and
// its other components carry on). `Renderer` is the common base that code asks for
// when it only needs to switch "the renderer" of an object on or off, or give it
// another material (a level's scenery look).
#include "engine/render/mat4.hpp"
#include "engine/render/render_registry.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/object.hpp"

namespace wf {

struct Material;
struct Mesh;

class Renderer : public Component {
 public:
  /// How the renderer colours what it draws. Kinds that draw with a material list it
  /// among their fields; the others (sea, effects) ignore it.
  Material* material = nullptr;

  static void describe(TypeBuilder& t);

  void setMaterial(Material* m) { material = m; }
};

/// The world matrix of an object: its parents' transforms, then its own.
Mat4 worldMatrix(const Object& object);

class MeshRenderer : public RenderListed<MeshRenderer, Renderer> {
 public:
  Mesh* mesh = nullptr;
  /// Drawn only by a camera on this object or one above it: a cockpit's frame shows
  /// from the cockpit and not from the chase camera behind the jet.
  bool ownCameraOnly = false;

  static void describe(TypeBuilder& t);
};

}  // namespace wf
