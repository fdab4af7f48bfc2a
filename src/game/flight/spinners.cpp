/*
 * Moves objects by writing their rotation or position directly, with no forces. JustRotate and
 * Wheel scale their turn by the elapsed time, while rotate and BasicController apply a fixed
 * amount per update.
 */
#include "flight/spinners.hpp"

#include "engine/data/type_builder.hpp"
#include "engine/engine.hpp"
#include "engine/input/input.hpp"
#include "engine/time/time.hpp"

namespace wf {

void rotate::describe(TypeBuilder& t) {
  t.name("rotate");
  t.stage(Stage::Flight);
  t.field("angleX", &rotate::angleX);
  t.field("angleY", &rotate::angleY);
  t.field("angleZ", &rotate::angleZ);
}

void JustRotate::describe(TypeBuilder& t) {
  t.name("JustRotate");
  t.stage(Stage::Flight);
  t.field("spinning", &JustRotate::spinning);
  t.field("spinSpeed", &JustRotate::spinSpeed);
}

void Wheel::describe(TypeBuilder& t) {
  t.name("Wheel");
  t.stage(Stage::Flight);
  t.field("spinRate", &Wheel::spinRate);
}

void BasicController::describe(TypeBuilder& t) {
  t.name("BasicController");
  t.stage(Stage::Controls);
}

void rotate::update() {
  // About the world axes: the turn is applied outside the current rotation.
  Object& o = object();
  o.setRotation(Quat::euler(angleX, angleY, angleZ) * o.rotation());
}

void JustRotate::update() {
  if (!spinning) return;
  // At the default 10 degrees per second a frame of 0.02 s turns it by 0.2 degrees.
  object().rotateLocal({0, 0, spinSpeed * engine().time().deltaTime()});
}

void Wheel::fixedUpdate() { object().rotateLocal(spinRate * engine().time().deltaTime()); }

// Each held key adds its own unit, so opposite keys cancel and W with A moves diagonally by about
// 1.41 units. The sum is written once at the end.
void BasicController::update() {
  const Input& in = engine().input();
  Object& o = object();
  Vec3 p = o.position();
  // Same order as the keys are listed: W, A, S, D, Q, E.
  if (in.key("W")) p.z += 1;
  if (in.key("A")) p.x += 1;
  if (in.key("S")) p.z -= 1;
  if (in.key("D")) p.x -= 1;
  if (in.key("Q")) p.y += 1;
  if (in.key("E")) p.y -= 1;
  o.setPosition(p);
}

}  // namespace wf
