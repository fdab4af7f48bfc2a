#pragma once
// The window platform on SDL2: one window with an OpenGL 3.3 core (or GL ES 3.0)
// context, its events turned into engine input (mouse as a touch, real multi-touch,
// keyboard, hot-plugged game controllers and their accelerometers), and the device
// requests acted on (quit, open URL, vibrate). Nothing here runs in the sim.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>

#include "core/vec2.hpp"
#include "engine/input/window_input.hpp"

struct SDL_Window;
struct _SDL_GameController;
union SDL_Event;

namespace wf {

class Input;
class Device;

struct WindowConfig {
  int width = 1280;
  int height = 720;
  bool fullscreen = false;
  bool gles = false;  // ask for OpenGL ES 3.0 instead of desktop 3.3 core
  bool vsync = true;
  std::string title = "Wingfire";
};

class SdlPlatform {
 public:
  SdlPlatform() = default;
  ~SdlPlatform();
  SdlPlatform(const SdlPlatform&) = delete;
  SdlPlatform& operator=(const SdlPlatform&) = delete;

  /// Opens the window and its GL context (current on return). False with `error` set
  /// when there is no display or no suitable OpenGL.
  bool open(const WindowConfig& config, std::string& error);
  /// Feeds the events since the last call into `input` (and the tilt keys' motion over
  /// dt). False once the window was asked to close.
  bool pumpEvents(Input& input, float dt);
  void swapBuffers();

  /// The drawable size in pixels (what the renderer fills and input measures).
  int width() const { return width_; }
  int height() const { return height_; }
  bool gles() const { return gles_; }
  /// The mouse over the window, in screen pixels with the origin bottom-left.
  std::optional<Vec2> pointer() const { return pointer_; }
  void setTitle(const std::string& title);

  /// The player's key bindings (changes take effect at once).
  void setBindings(ActionMap map, Input& input) { mapper_.setBindings(std::move(map), input); }
  /// True once after F11 or Alt+Enter was pressed (the app decides what it means).
  bool takeFullscreenToggle() { return std::exchange(fullscreenToggle_, false); }
  bool fullscreen() const { return fullscreen_; }
  /// Fills the screen at its own resolution, or goes back to a window.
  void setFullscreen(bool on);
  /// The window's size in pixels while it is not fullscreen.
  void setWindowSize(int width, int height);
  void setVsync(bool on);

  /// Acts on a device request: "openURL" opens the browser, "vibrate" rumbles every
  /// open gamepad. ("quit" is the app's to act on.)
  void handleRequest(const std::string& kind, const std::string& argument);

 private:
  void handle(const SDL_Event& e, Input& input);
  void openController(int deviceIndex);
  void closeController(int32_t instanceId, Input& input);
  Vec2 toScreen(float windowX, float windowY) const;
  void resized(Input& input);

  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  bool sdlStarted_ = false;
  bool gles_ = false;
  int width_ = 0, height_ = 0;  // drawable pixels
  int windowW_ = 0, windowH_ = 0;
  bool quit_ = false;
  bool fullscreenToggle_ = false;
  bool fullscreen_ = false;
  bool vsync_ = true;
  WindowInput mapper_;
  bool relativeMouse_ = false;                           // the mouse is held for the aim reticle
  std::map<int32_t, _SDL_GameController*> controllers_;  // by joystick instance id
  int32_t sensorController_ = -1;                        // the pad whose accelerometer is used
  std::optional<int> mouseFinger_;
  std::map<int64_t, int> fingers_;  // SDL finger id -> engine finger id
  std::optional<Vec2> pointer_;
};

}  // namespace wf
