#include "engine/platform/sdl_platform.hpp"

#include <SDL.h>

#include <algorithm>

#include "engine/input/input.hpp"
#include "engine/platform/device.hpp"
#include "engine/platform/quiet_stderr.hpp"

namespace wf {

namespace {

std::optional<PadButton> buttonOf(uint8_t b) {
  switch (b) {
    case SDL_CONTROLLER_BUTTON_A:
      return PadButton::A;
    case SDL_CONTROLLER_BUTTON_B:
      return PadButton::B;
    case SDL_CONTROLLER_BUTTON_X:
      return PadButton::X;
    case SDL_CONTROLLER_BUTTON_Y:
      return PadButton::Y;
    case SDL_CONTROLLER_BUTTON_BACK:
      return PadButton::Back;
    case SDL_CONTROLLER_BUTTON_GUIDE:
      return PadButton::Guide;
    case SDL_CONTROLLER_BUTTON_START:
      return PadButton::Start;
    case SDL_CONTROLLER_BUTTON_LEFTSTICK:
      return PadButton::LeftStick;
    case SDL_CONTROLLER_BUTTON_RIGHTSTICK:
      return PadButton::RightStick;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
      return PadButton::LeftShoulder;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
      return PadButton::RightShoulder;
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
      return PadButton::DpadUp;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
      return PadButton::DpadDown;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
      return PadButton::DpadLeft;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
      return PadButton::DpadRight;
    default:
      return std::nullopt;
  }
}

std::optional<MouseButton> mouseButtonOf(uint8_t b) {
  switch (b) {
    case SDL_BUTTON_LEFT:
      return MouseButton::Left;
    case SDL_BUTTON_MIDDLE:
      return MouseButton::Middle;
    case SDL_BUTTON_RIGHT:
      return MouseButton::Right;
    case SDL_BUTTON_X1:
      return MouseButton::Back;
    case SDL_BUTTON_X2:
      return MouseButton::Forward;
    default:
      return std::nullopt;
  }
}

float stickValue(int16_t raw) { return std::max(-1.0f, static_cast<float>(raw) / 32767.0f); }

}  // namespace

SdlPlatform::~SdlPlatform() {
  for (auto& [id, gc] : controllers_) SDL_GameControllerClose(gc);
  controllers_.clear();
  if (context_) SDL_GL_DeleteContext(context_);
  if (window_) SDL_DestroyWindow(window_);
  if (sdlStarted_) SDL_Quit();
}

bool SdlPlatform::open(const WindowConfig& c, std::string& error) {
  // Real touches come as finger events and the mouse as mouse events; neither should
  // pose as the other, or one press would arrive twice.
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
  {
    // Probing for a display writes its misses to standard error (a Wayland library
    // without XDG_RUNTIME_DIR); our caller reports the outcome in one line.
    QuietStderr quiet;
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_SENSOR) != 0) {
      // Controllers and sensors are extras; the window is not.
      if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        error = std::string("no display to open a window on (") + SDL_GetError() + ")";
        return false;
      }
    }
  }
  sdlStarted_ = true;
  // With no X or Wayland display SDL falls back to drawing off screen, where nobody
  // would see the game; that counts as no display unless it was asked for by name.
  const char* driver = SDL_GetCurrentVideoDriver();
  const char* asked = SDL_getenv("SDL_VIDEODRIVER");
  if (driver && (SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0) &&
      !(asked && SDL_strcasecmp(asked, driver) == 0)) {
    error = "no display to open a window on (neither DISPLAY nor WAYLAND_DISPLAY leads to one)";
    return false;
  }
  gles_ = c.gles;
  mapper_.setKeysMakeAxes(false);  // the jet reads the steering keys itself
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, gles_ ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, gles_ ? 0 : 3);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (c.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  window_ = SDL_CreateWindow(c.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, c.width, c.height, flags);
  if (!window_) {
    error = std::string("cannot open a window (") + SDL_GetError() + ")";
    return false;
  }
  context_ = SDL_GL_CreateContext(window_);
  if (!context_) {
    error =
        std::string("cannot make an OpenGL ") + (gles_ ? "ES 3.0" : "3.3 core") + " context (" + SDL_GetError() + ")";
    return false;
  }
  SDL_GL_MakeCurrent(window_, context_);
  fullscreen_ = c.fullscreen;
  vsync_ = !c.vsync;  // so that setVsync below acts
  setVsync(c.vsync);
  // Pads already plugged in arrive as "added" events too.
  SDL_GameControllerEventState(SDL_ENABLE);
  return true;
}

void SdlPlatform::resized(Input& input) {
  SDL_GL_GetDrawableSize(window_, &width_, &height_);
  SDL_GetWindowSize(window_, &windowW_, &windowH_);
  input.setScreenSize(width_, height_);
  SDL_DisplayMode mode;
  if (SDL_GetDesktopDisplayMode(std::max(0, SDL_GetWindowDisplayIndex(window_)), &mode) == 0)
    input.setDisplaySize(mode.w, mode.h);
}

Vec2 SdlPlatform::toScreen(float wx, float wy) const {
  float sx = windowW_ > 0 ? static_cast<float>(width_) / static_cast<float>(windowW_) : 1.0f;
  float sy = windowH_ > 0 ? static_cast<float>(height_) / static_cast<float>(windowH_) : 1.0f;
  return {wx * sx, static_cast<float>(height_) - wy * sy};
}

bool SdlPlatform::pumpEvents(Input& input, float dt) {
  // The drawable size read afresh every frame: a window manager may change it (or refuse
  // fullscreen) without a size event, and the layout and clicks must follow what is drawn.
  resized(input);
  // The game asks for the mouse to be held (the aim reticle) or let go; a window that
  // cannot hold it says so by letting go.
  if (input.pointerCaptured() != relativeMouse_) {
    relativeMouse_ = input.pointerCaptured();
    if (SDL_SetRelativeMouseMode(relativeMouse_ ? SDL_TRUE : SDL_FALSE) != 0 && relativeMouse_) {
      relativeMouse_ = false;
      input.setPointerCaptured(false);
    }
    if (relativeMouse_) pointer_.reset();
  }
  SDL_Event e;
  while (SDL_PollEvent(&e)) handle(e, input);
  mapper_.apply(input, dt);
  input.setPointer(pointer_);
  return !quit_;
}

void SdlPlatform::handle(const SDL_Event& e, Input& input) {
  switch (e.type) {
    case SDL_QUIT:
      quit_ = true;
      break;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESIZED) resized(input);
      if (e.window.event == SDL_WINDOWEVENT_LEAVE) pointer_.reset();
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        // Releases may never come to us now: every press ends here.
        mapper_.releaseAll(input);
        if (relativeMouse_) {
          SDL_SetRelativeMouseMode(SDL_FALSE);
          relativeMouse_ = false;
          input.setPointerCaptured(false);
        }
        if (mouseFinger_) {
          input.touchCancel(*mouseFinger_);
          mapper_.releaseFinger(*mouseFinger_);
          mouseFinger_.reset();
        }
      }
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      // Scancodes are the keys' USB HID usages: the same numbers the bindings keep.
      const bool down = e.type == SDL_KEYDOWN;
      const SDL_Scancode sc = e.key.keysym.scancode;
      if (down && !e.key.repeat &&
          (sc == SDL_SCANCODE_F11 ||
           ((sc == SDL_SCANCODE_RETURN || sc == SDL_SCANCODE_KP_ENTER) && (e.key.keysym.mod & KMOD_ALT)))) {
        fullscreenToggle_ = true;
        break;  // the window's own keys: they press nothing in the game
      }
      if (sc > 0 && sc <= kKeyLast) mapper_.press(static_cast<InputCode>(sc), down, input);
      break;
    }

    // Mouse buttons are controls a player may bind; the left one is also a touch while
    // it is down.
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (e.button.which == SDL_TOUCH_MOUSEID) break;
      if (auto b = mouseButtonOf(e.button.button)) mapper_.press(mouseCode(*b), e.type == SDL_MOUSEBUTTONDOWN, input);
      if (e.button.button != SDL_BUTTON_LEFT) break;
      if (relativeMouse_ && !mouseFinger_) break;  // a held mouse moves the reticle, it is no finger
      if (e.type == SDL_MOUSEBUTTONDOWN) {
        if (mouseFinger_) break;
        mouseFinger_ = mapper_.acquireFinger();
        pointer_ = toScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
        input.touchDown(*mouseFinger_, *pointer_);
      } else {
        if (!mouseFinger_) break;
        pointer_ = toScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
        input.touchUp(*mouseFinger_, *pointer_);
        mapper_.releaseFinger(*mouseFinger_);
        mouseFinger_.reset();
      }
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) break;
      if (relativeMouse_) {
        const Vec2 scale = toScreen(1, 0) - toScreen(0, 1);  // pixels per window unit, y flipped
        input.addPointerMotion(
            {static_cast<float>(e.motion.xrel) * scale.x, static_cast<float>(e.motion.yrel) * -scale.y});
        break;
      }
      pointer_ = toScreen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
      if (mouseFinger_) input.touchMove(*mouseFinger_, *pointer_);
      break;

    // Real fingers; positions arrive as 0..1 of the window, origin top-left.
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) break;
      Vec2 p{e.tfinger.x * static_cast<float>(width_), (1.0f - e.tfinger.y) * static_cast<float>(height_)};
      int64_t key = static_cast<int64_t>(e.tfinger.fingerId);
      auto it = fingers_.find(key);
      if (e.type == SDL_FINGERDOWN) {
        if (it != fingers_.end()) break;
        int id = mapper_.acquireFinger();
        fingers_[key] = id;
        input.touchDown(id, p);
      } else if (it != fingers_.end()) {
        if (e.type == SDL_FINGERMOTION) {
          input.touchMove(it->second, p);
        } else {
          input.touchUp(it->second, p);
          mapper_.releaseFinger(it->second);
          fingers_.erase(it);
        }
      }
      break;
    }

    // Game controllers come and go.
    case SDL_CONTROLLERDEVICEADDED:
      openController(e.cdevice.which);
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      closeController(e.cdevice.which, input);
      break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      if (auto b = buttonOf(e.cbutton.button)) mapper_.press(padCode(*b), e.type == SDL_CONTROLLERBUTTONDOWN, input);
      break;
    case SDL_CONTROLLERAXISMOTION: {
      auto it = controllers_.find(e.caxis.which);
      if (it == controllers_.end()) break;
      SDL_GameController* gc = it->second;
      auto axis = [&](SDL_GameControllerAxis a) { return stickValue(SDL_GameControllerGetAxis(gc, a)); };
      // SDL's y points down.
      mapper_.stick(axis(SDL_CONTROLLER_AXIS_LEFTX), -axis(SDL_CONTROLLER_AXIS_LEFTY));
      mapper_.lookStick(axis(SDL_CONTROLLER_AXIS_RIGHTX), -axis(SDL_CONTROLLER_AXIS_RIGHTY));
      mapper_.trigger(PadButton::LeftTrigger, axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT), input);
      mapper_.trigger(PadButton::RightTrigger, axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT), input);
      break;
    }
    case SDL_CONTROLLERSENSORUPDATE:
      if (e.csensor.sensor == SDL_SENSOR_ACCEL && e.csensor.which == sensorController_)
        mapper_.controllerAcceleration({e.csensor.data[0], e.csensor.data[1], e.csensor.data[2]});
      break;
    default:
      break;
  }
}

void SdlPlatform::openController(int deviceIndex) {
  if (!SDL_IsGameController(deviceIndex)) return;
  SDL_GameController* gc = SDL_GameControllerOpen(deviceIndex);
  if (!gc) return;
  int32_t id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(gc));
  if (controllers_.count(id)) {
    SDL_GameControllerClose(gc);
    return;
  }
  controllers_[id] = gc;
  if (sensorController_ < 0 && SDL_GameControllerHasSensor(gc, SDL_SENSOR_ACCEL) &&
      SDL_GameControllerSetSensorEnabled(gc, SDL_SENSOR_ACCEL, SDL_TRUE) == 0)
    sensorController_ = id;
}

void SdlPlatform::closeController(int32_t instanceId, Input& input) {
  auto it = controllers_.find(instanceId);
  if (it == controllers_.end()) return;
  SDL_GameControllerClose(it->second);
  controllers_.erase(it);
  if (instanceId == sensorController_) sensorController_ = -1;
  // Whatever the pad held is let go; the tilt keys take over from its sensor.
  mapper_.noController(input);
}

void SdlPlatform::setFullscreen(bool on) {
  if (!window_ || on == fullscreen_) return;
  if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0) fullscreen_ = on;
}

void SdlPlatform::setWindowSize(int width, int height) {
  if (!window_ || fullscreen_ || (width == windowW_ && height == windowH_)) return;
  SDL_SetWindowSize(window_, width, height);
}

void SdlPlatform::setVsync(bool on) {
  if (on == vsync_) return;
  vsync_ = on;
  // Adaptive sync where the driver has it, else plain.
  if (on && SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(1);
  if (!on) SDL_GL_SetSwapInterval(0);
}

void SdlPlatform::swapBuffers() { SDL_GL_SwapWindow(window_); }

void SdlPlatform::setTitle(const std::string& title) {
  if (window_) SDL_SetWindowTitle(window_, title.c_str());
}

void SdlPlatform::handleRequest(const std::string& kind, const std::string& argument) {
  if (kind == "openURL" && isWebAddress(argument)) {
    SDL_OpenURL(argument.c_str());
  } else if (kind == "vibrate") {
    for (auto& [id, gc] : controllers_) SDL_GameControllerRumble(gc, 0xC000, 0xC000, 400);
  }
}

}  // namespace wf
