// The small motion behaviours: spinning about world or own axes, and the key mover.
#include "flight/spinners.hpp"
#include "engine/input/input.hpp"
#include "engine/scene/world.hpp"
#include "game/flight/fixture.hpp"

namespace wf::test {
namespace {

using Spinners = FlightTest;

TEST_F(Spinners, RotateTurnsAboutTheWorldAxesPerFrame) {
  Object* o = object("Sign");
  o->setRotation(Quat::euler(0, 0, 90));  // own y now points along world -x
  auto* r = o->addComponent<rotate>();
  r->angleX = r->angleZ = 0;
  r->angleY = 10;
  frames(3, 0.05);  // per frame, whatever the frame time
  // A turn about world axes multiplies on the left: three frames of 10 degrees give 30 about world
  // y, applied after the initial roll. The reverse order would turn about the object's own y.
  const Quat want = Quat::euler(0, 30, 0) * Quat::euler(0, 0, 90);
  // One direction leaves the roll about itself open, so forward and up are checked together.
  expectNear(o->rotation() * Vec3::forward(), want * Vec3::forward(), 1e-4f);
  expectNear(o->up(), want * Vec3::up(), 1e-4f);
}

TEST_F(Spinners, JustRotateAndWheelTurnAboutTheirOwnAxesOverTime) {
  Object* prop = object("Prop");
  // The quarter turn moves own z off world z, so a spin about the wrong one fails below.
  prop->setRotation(Quat::euler(0, 90, 0));
  prop->addComponent<JustRotate>()->spinSpeed = 90;
  Object* wheel = object("Wheel");
  wheel->addComponent<Wheel>()->spinRate = {0, 0, 45};
  frames(50);  // one second: 50 steps, 50 frames
  // An own-axis turn multiplies on the right. The spin is about z, which leaves forward unchanged,
  // so right is the direction that shows it.
  expectNear(prop->rotation() * Vec3::right(), (Quat::euler(0, 90, 0) * Quat::euler(0, 0, 90)) * Vec3::right(), 1e-3f);
  EXPECT_NEAR(wheel->rotation().eulerAngles().z, 45, 1e-2f);
  prop->getComponent<JustRotate>()->spinning = false;
  const Quat held = prop->rotation();
  frames(5);
  // Zero tolerance: once spinning is off, even a tiny turn fails.
  expectNear(prop->rotation() * Vec3::right(), held * Vec3::right(), 0);
}

TEST_F(Spinners, BasicControllerMovesOneUnitPerHeldKey) {
  Object* o = object("Crate");
  o->addComponent<BasicController>();
  frame();
  for (const char* k : {"W", "A", "Q"}) engine().input().setKey(k, true);
  frames(2);
  expectNear(o->position(), {2, 2, 2}, 0);
  for (const char* k : {"W", "A", "Q"}) engine().input().setKey(k, false);
  for (const char* k : {"S", "D", "E"}) engine().input().setKey(k, true);
  // The first three keys are up by now, so one frame of the opposite keys takes each axis from 2
  // to 1.
  frame();
  expectNear(o->position(), {1, 1, 1}, 0);
}

}  // namespace
}  // namespace wf::test
