#pragma once
// The game in a browser page: the same engine, scenes and backends as the window (SDL2
// on the page's canvas, WebGL2 through the GL ES 3.0 path, OpenAL on Web Audio), driven
// by the browser instead of a loop of our own. The page calls frame() on each animation
// frame (or on a fixed-rate timer for tests) and tells the app what only the page sees:
// the phone's motion, the page going hidden, the store's copy reaching IndexedDB.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/vec3.hpp"

namespace wf {

struct WebOptions {
  int scene = 0;
  /// > 0: a fixed-rate loop of this many frames a second, each advancing exactly
  /// 1/step s (tests: the page's timers advance under virtual time, animation frames
  /// do not). 0: the browser's animation frames, timed by the clock.
  double step = 0;
  std::string ads = "fill";  // the house network's fill: none, fill, fail or flaky
  uint64_t seed = 0;         // 0: from the clock
  /// > 0: after this many seconds of the first scene, one frame report on the console.
  double report = 0;
  bool debug = false;  // the player's jet shows its debug buttons (tilt steering)
  int stressJets = 0;  // extra copies of the scene's first jet (measuring)

  /// Reads the page's "key=value" arguments (its address's query). Unknown keys and
  /// bad values are named in `errors` and left at their defaults.
  static WebOptions parse(const std::vector<std::string>& arguments, std::vector<std::string>& errors);
};

class WebApp {
 public:
  /// Where the page keeps the preference store (IndexedDB behind it).
  static constexpr const char* kSaveDir = "/save";

  explicit WebApp(WebOptions options);
  ~WebApp();
  WebApp(const WebApp&) = delete;
  WebApp& operator=(const WebApp&) = delete;

  /// Everything up to the first frame; false with `error` set when the game cannot
  /// start (bad data, no WebGL2).
  bool start(std::string& error);
  /// One frame of the game, unless the store's last write is still on its way to
  /// durable storage: then the game waits.
  void frame();

  /// The player's jet shows its debug buttons (tilt steering among them) from now on.
  void showDebugButtons();
  /// Our autopilot flies the player's jet from now on, through the player's controls
  /// (the end-to-end test wins a level with it), or no longer.
  void setAutopilot(bool on);
  /// The page was hidden (another tab, the phone locked): the screen's own pause.
  void pageHidden();
  /// Shown again: the time away is not a frame.
  void pageShown();
  /// The browser took the WebGL context away (a phone in the background does): the
  /// battle pauses as when hidden, and nothing is drawn or run until it comes back.
  void contextLost();
  /// The context is back: a new GL backend uploads every GPU resource again from the
  /// CPU copies, and the same game goes on.
  void contextRestored();
  /// The phone's motion sensor (device axes, m/s², as the browser reports it).
  void deviceMotion(Vec3 includingGravity, int orientationDegrees, bool pullSign);
  /// The page's copy of the store reached IndexedDB (or failed: kept for this run).
  void storeSynced(bool ok, const std::string& error);

  // ---- what the page and its tests read ---------------------------------------------------
  int scene() const;
  /// Frames drawn since the start.
  uint64_t framesDrawn() const;
  /// The render scale the 3D views are drawn at (1, 0.75 or 0.5).
  float renderScale() const;
  /// The text of the UI Text at `path`, or "" when there is none.
  std::string elementText(const std::string& path) const;
  int prefInt(const std::string& key) const;
  float timeScale() const;
  /// The screen rectangle of the UI element at `path` in CSS pixels of the page
  /// (x, y from the top left, width, height), or empty when it is not shown.
  std::vector<float> elementRect(const std::string& path) const;
  /// Every UI element shown, as the sim's --ui-trace lists it (a JSON array, GUI pixels).
  std::string uiElements() const;
  /// The immediate-mode GUI's pixels per CSS pixel (the device pixel ratio in use).
  float pixelRatio() const;
  /// The player's jet as "x y z pitch yaw roll tilt" (metres, degrees in [0, 360), tilt
  /// 1 when the tilt scheme steers), or "" when there is none.
  std::string playerState() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace wf
