#include "engine/render/mesh_renderer.hpp"

#include "engine/render/render_registry.hpp"
#include "engine/scene/object.hpp"

namespace wf {

Mat4 worldMatrix(const Object& o) {
  Mat4 local = Mat4::trs(o.localPosition(), o.localRotation(), o.localScale());
  return o.parent() ? worldMatrix(*o.parent()) * local : local;
}


}  // namespace wf
