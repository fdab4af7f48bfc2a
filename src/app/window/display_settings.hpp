#pragma once
// The player's display settings in the window: fullscreen or a window of the chosen
// size, vertical sync, draw distance and particles, the frame-rate read-out. The window
// opens with them (the command line's --size and --fullscreen win for that run) and
// follows every later change of the store, the settings screen's or F11's.
#include <optional>
#include <utility>

#include "engine/render/scene_renderer.hpp"

namespace wf {

class PrefStore;
class SdlPlatform;
struct WindowConfig;

/// What the draw distance and particles settings ask of the renderer.
RenderQuality renderQuality(const PrefStore& prefs);

class DisplaySettings {
 public:
  /// Fills the window's size, fullscreen and vsync from the store; a size or fullscreen
  /// given on the command line replaces the stored one for this run (a size opens a
  /// window of that size even when fullscreen is saved).
  void configure(const PrefStore& prefs, WindowConfig& config, std::optional<std::pair<int, int>> size,
                 bool fullscreen);
  /// Applies what changed in the store since the last call (the first call only takes
  /// the renderer's quality: the window opened as configured).
  void follow(const PrefStore& prefs, SdlPlatform& platform, SceneRenderer& renderer);
  /// F11 / Alt+Enter: the other of fullscreen and window, kept as the player's setting.
  void toggleFullscreen(PrefStore& prefs, SdlPlatform& platform);
  /// Whether the frame-rate read-out shows.
  bool showFrameRate(const PrefStore& prefs) const;

 private:
  struct Seen {
    bool fullscreen = false, vsync = true;
    int width = 0, height = 0;
  };
  static Seen read(const PrefStore& prefs);
  Seen seen_;
};

}  // namespace wf
