#include "app/window/display_settings.hpp"

#include "engine/platform/sdl_platform.hpp"
#include "engine/prefs/pref_store.hpp"
#include "engine/settings/settings.hpp"

namespace wf {

RenderQuality renderQuality(const PrefStore& prefs) {
  // Near, medium, far: a share of the scene's fog distance; few, some, all particles.
  constexpr float kReach[] = {0.45f, 0.7f, 1.0f};
  constexpr int kStride[] = {4, 2, 1};
  RenderQuality q;
  q.drawDistance = kReach[readSetting(prefs, Setting::DrawDistance)];
  q.particleStride = kStride[readSetting(prefs, Setting::Particles)];
  q.simpleShading = readSetting(prefs, Setting::GraphicsQuality) == 0;
  return q;
}

DisplaySettings::Seen DisplaySettings::read(const PrefStore& prefs) {
  return {readSetting(prefs, Setting::Fullscreen) == 1, readSetting(prefs, Setting::Vsync) == 1,
          readSetting(prefs, Setting::WindowWidth), readSetting(prefs, Setting::WindowHeight)};
}

void DisplaySettings::configure(const PrefStore& prefs, WindowConfig& config, std::optional<std::pair<int, int>> size,
                                bool fullscreen) {
  seen_ = read(prefs);
  config.width = size ? size->first : seen_.width;
  config.height = size ? size->second : seen_.height;
  // A size asked for on the command line is a window of that size, even with fullscreen
  // saved (the saved setting stays for the next start); --fullscreen wins over both.
  config.fullscreen = fullscreen || (seen_.fullscreen && !size);
  config.vsync = seen_.vsync;
}

void DisplaySettings::follow(const PrefStore& prefs, SdlPlatform& platform, SceneRenderer& renderer) {
  renderer.setQuality(renderQuality(prefs));
  const Seen now = read(prefs);
  if (now.fullscreen != seen_.fullscreen) platform.setFullscreen(now.fullscreen);
  // A size chosen while fullscreen waits for the window; leaving fullscreen takes it.
  if (now.width != seen_.width || now.height != seen_.height || (seen_.fullscreen && !now.fullscreen))
    platform.setWindowSize(now.width, now.height);
  if (now.vsync != seen_.vsync) platform.setVsync(now.vsync);
  seen_ = now;
}

void DisplaySettings::toggleFullscreen(PrefStore& prefs, SdlPlatform& platform) {
  const bool on = !platform.fullscreen();
  platform.setFullscreen(on);
  writeSetting(prefs, Setting::Fullscreen, on ? 1 : 0);
  seen_.fullscreen = on;
}

bool DisplaySettings::showFrameRate(const PrefStore& prefs) const {
  return readSetting(prefs, Setting::ShowFrameRate) == 1;
}

}  // namespace wf
