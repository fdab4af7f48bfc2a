/*
 * Lists the mesh renderer's fields for the type system and builds an object's world matrix by
 * recursing through its parents.
 */
#include "engine/render/mesh_renderer.hpp"

#include "engine/data/type_builder.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh.hpp"
#include "engine/render/render_registry.hpp"
#include "engine/scene/object.hpp"

namespace wf {

void Renderer::describe(TypeBuilder& t) { t.name("Renderer"); }

void MeshRenderer::describe(TypeBuilder& t) {
  Renderer::describe(t);
  t.name("MeshRenderer");
  t.field("mesh", &MeshRenderer::mesh);
  t.field("material", &Renderer::material);
  t.field("ownCameraOnly", &MeshRenderer::ownCameraOnly);
}

Mat4 worldMatrix(const Object& o) {
  Mat4 local = Mat4::trs(o.localPosition(), o.localRotation(), o.localScale());
  // The parent goes on the left, so the object's own transform applies first, then each ancestor's
  // in turn.
  return o.parent() ? worldMatrix(*o.parent()) * local : local;
}

}  // namespace wf
