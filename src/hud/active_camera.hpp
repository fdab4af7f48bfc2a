#pragma once
// Where the HUD learns which flight camera the player is looking through.
namespace wf {

class World;
class Object;

/// The object of the battle's active flight camera, or nullptr when the scene has none.
Object* activeFlightCameraObject(World& world);

}  // namespace wf
