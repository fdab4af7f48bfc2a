#include "app/web/web_app.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>

#include "app/boot/boot.hpp"
#include "app/sim/run_services.hpp"
#include "app/web/frame_report.hpp"
#include "app/web/page_bridge.hpp"
#include "core/screen.hpp"
#include "engine/audio/openal_backend.hpp"
#include "engine/data/loader.hpp"
#include "engine/engine.hpp"
#include "engine/gui/gui.hpp"
#include "engine/input/device_motion.hpp"
#include "engine/input/input.hpp"
#include "engine/platform/analytics.hpp"
#include "engine/platform/device.hpp"
#include "engine/platform/log.hpp"
#include "engine/platform/sdl_platform.hpp"
#include "engine/prefs/pref_store.hpp"
#include "engine/render/gl_backend.hpp"
#include "engine/render/render_scale.hpp"
#include "engine/render/scene_renderer.hpp"
#include "engine/scene/world.hpp"
#include "engine/settings/bindings.hpp"
#include "engine/settings/settings.hpp"
#include "engine/time/time.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_system.hpp"
#include "flight/player_controller.hpp"
#include "game/stress_jets.hpp"
#include "mission/autopilot.hpp"
#include "mission/progress.hpp"

namespace wf {

namespace {

constexpr int kGuiPasses = 2;             // as in the window: input, then drawing
constexpr int64_t kFirstFrameUs = 16667;  // before anything was measured
constexpr const char* kPauseOperation = "PauseGame";
constexpr double kBattleFrameMs = 1000.0 / 60.0;  // a battle in play: at most 60 frames a second
constexpr double kCalmFrameMs = 1000.0 / 30.0;    // menus, paused screens, cards: at most 30
constexpr double kPaceSlackMs = 2.0;              // the browser's frames come a little early or late

bool parseNumber(const std::string& text, double& out) {
  char* end = nullptr;
  double v = std::strtod(text.c_str(), &end);
  if (text.empty() || *end != 0 || !(v >= 0) || v > 1e9) return false;
  out = v;
  return true;
}

}  // namespace

WebOptions WebOptions::parse(const std::vector<std::string>& arguments, std::vector<std::string>& errors) {
  WebOptions o;
  for (const std::string& a : arguments) {
    const size_t eq = a.find('=');
    const std::string key = a.substr(0, eq), value = eq == std::string::npos ? "" : a.substr(eq + 1);
    double n = 0;
    const bool number = parseNumber(value, n);
    const bool whole = number && n == static_cast<double>(static_cast<int64_t>(n));
    if (key == "scene" && whole && n <= 99) {
      o.scene = static_cast<int>(n);
    } else if (key == "step" && number && n >= 1 && n <= 1000) {
      o.step = n;
    } else if (key == "ads" && (value == "none" || value == "fill" || value == "fail" || value == "flaky")) {
      o.ads = value;
    } else if (key == "seed" && whole && n >= 1) {
      o.seed = static_cast<uint64_t>(n);
    } else if (key == "report" && number && n > 0) {
      o.report = n;
    } else if (key == "debug" && (value == "1" || value == "0" || value.empty())) {
      o.debug = value != "0";
    } else if (key == "stress" && whole && n <= 500) {
      o.stressJets = static_cast<int>(n);
    } else if (!key.empty()) {
      errors.push_back(a);
    }
  }
  return o;
}

struct WebApp::Impl {
  WebOptions options;
  std::unique_ptr<Engine> engine;
  SdlPlatform platform;
  // Made again when the browser gives back a lost WebGL context: every mesh, texture,
  // font atlas and shader is uploaded afresh from its CPU copy on first use.
  std::unique_ptr<GlRenderBackend> gl = std::make_unique<GlRenderBackend>();
  SceneRenderer renderer;
  FrameReport report;

  double lastMs = 0;
  bool clockReset = true;
  uint64_t frames = 0;
  uint64_t bindingsRead = ~0ull;
  // The store: the revision copied to IndexedDB, and whether a copy is under way. Until
  // it has completed the game does not go on, so nothing a frame wrote can be lost to a
  // closed tab.
  uint64_t storeRevision = ~0ull;
  bool syncing = false;
  std::optional<Vec3> motion;
  bool stopped = false;
  bool contextLost = false;  // no drawing and no game until the context is back
  bool persistAsked = false;
  double frameMs = 0;  // the shortest time from one frame to the next (pacing)
  AutoRenderScale autoScale;
  uint64_t framesDrawn = 0;

  void stop(const std::string& message) {
    stopped = true;
    std::fprintf(stderr, "wingfire: %s\n", message.c_str());
    page::showError(message.c_str());
  }

  void syncStoreIfChanged() {
    const uint64_t revision = engine->prefs().revision();
    if (revision == storeRevision || engine->prefs().file().empty()) return;
    storeRevision = revision;
    syncing = true;
    page::syncStore();
  }
};

WebApp::WebApp(WebOptions options) : impl_(std::make_unique<Impl>()) { impl_->options = std::move(options); }

WebApp::~WebApp() = default;

bool WebApp::start(std::string& error) {
  Impl& m = *impl_;
  EngineConfig config;
  config.dataDir = "/data";
  config.saveDir = kSaveDir;
  config.seed = m.options.seed ? m.options.seed : static_cast<uint64_t>(page::now() * 1000.0) + 1;
  m.engine = std::make_unique<Engine>(config);
  Engine& engine = *m.engine;
  const double started = page::now();
  engine.analytics().setClock([started] { return (page::now() - started) / 1000.0; });
  engine.log().setEcho(
      [](std::string_view line) { std::printf("%.*s\n", static_cast<int>(line.size()), line.data()); });
  registerEveryComponent(engine);
  // The page owns the screen; a phone is touched first (its keyboard pages wait).
  engine.device().setInBrowser(true);
  engine.device().setTouchFirst(page::coarsePointer());
  try {
    engine.loadData();
    installAdNetwork(engine, m.options.ads);
    openFirstScene(engine, {}, m.options.scene);
    addStressJets(engine.world(), m.options.stressJets);
  } catch (const DataError& e) {
    error = e.message;
    return false;
  }

  WindowConfig wc;  // the page's style sizes the canvas; SDL follows it
  wc.gles = true;
  if (!m.platform.open(wc, error)) return false;
  if (!m.gl->init(true, error)) {
    error = "WebGL2 cannot draw the game: " + error;
    return false;
  }
  std::printf("wingfire: %s\n", m.gl->describe().c_str());
  useOpenAL(engine.audio(), engine.log());
  engine.gui().setTracing(false);
  // A new player's render scale is Auto on a page (the catalogue's default, 100 %, suits
  // the desktop).
  if (engine.prefs().getInt(settingInfo(Setting::RenderScale).key, -1) < 0)
    writeSetting(engine.prefs(), Setting::RenderScale, 0);
  // The GUI's labels (distances, the debug buttons) no smaller than 12 CSS pixels.
  engine.gui().setMinimumTextPixels(static_cast<int>(std::lround(12.0 * page::pixelRatio())));
  engine.ui().setDrawing(true);
  engine.device().setHandler([&m](const Device::Request& r) {
    if (r.kind == "vibrate")
      page::vibrate(400);
    else
      m.platform.handleRequest(r.kind, r.argument);
  });
  m.report.begin(m.options.report);
  return true;
}

void WebApp::frame() {
  Impl& m = *impl_;
  if (m.stopped || m.syncing || m.contextLost) return;
  Engine& engine = *m.engine;

  const double nowMs = page::now();
  // Paced for the battery: the browser's frames come at the display's rate; a battle in
  // play takes at most 60 of them a second, menus, paused screens and cards at most 30.
  if (m.options.step <= 0 && !m.clockReset && nowMs - m.lastMs < m.frameMs - kPaceSlackMs) return;
  int64_t frameUs = kFirstFrameUs;
  if (m.options.step > 0) {
    frameUs = static_cast<int64_t>(1e6 / m.options.step + 0.5);
  } else if (!m.clockReset) {
    frameUs = std::max<int64_t>(1, static_cast<int64_t>((nowMs - m.lastMs) * 1000.0));
  }
  m.lastMs = nowMs;
  m.clockReset = false;

  if (engine.prefs().revision() != m.bindingsRead) {
    m.platform.setBindings(currentBindings(engine.prefs()), engine.input());
    m.bindingsRead = engine.prefs().revision();
  }
  m.platform.pumpEvents(engine.input(), static_cast<float>(frameUs) * 1e-6f);
  // The phone's tilt goes in after the keys', so it wins where both speak.
  if (m.motion) engine.input().setAcceleration(*m.motion);
  if (m.options.debug)
    if (auto* controls = engine.world().findObjectOfType<PlayerController>()) controls->showDebugButtons = true;

  const double t0 = page::now();
  engine.runFrameMicros(frameUs, kGuiPasses);
  if (engine.fatalError()) {
    m.stop(*engine.fatalError());
    return;
  }
  const double t1 = page::now();
  m.renderer.build(engine.world(), m.platform.width(), m.platform.height(), &engine.gui().drawList(),
                   &engine.ui().drawList(), &engine.ui().overGuiDrawList());
  const double t2 = page::now();
  m.renderer.draw(*m.gl);
  ++m.framesDrawn;
  const bool flying = engine.time().timeScale() > 0 && !engine.input().withheld() &&
                      engine.world().findObjectOfType<PlayerController>() != nullptr;
  m.frameMs = flying ? kBattleFrameMs : kCalmFrameMs;
  // The render scale: auto looks at the battle's frames only (calm screens are paced to
  // 30 a second on purpose).
  const int32_t scaleChoice = readSetting(engine.prefs(), Setting::RenderScale);
  if (flying || fixedRenderScale(scaleChoice) > 0) {
    const float scale = chosenRenderScale(scaleChoice, m.autoScale, static_cast<double>(frameUs) / 1000.0);
    if (scale != m.gl->renderScale()) {
      m.gl->setRenderScale(scale);
      std::printf("wingfire: render scale %d %%\n", static_cast<int>(std::lround(scale * 100)));
    }
  }
  const double t3 = page::now();
  if (++m.frames == 1) page::firstFrame();
  m.report.add(static_cast<double>(frameUs) / 1000.0, t1 - t0, t2 - t1, t3 - t2, engine, m.renderer.frame().stats,
               m.platform.width(), m.platform.height());
  m.syncStoreIfChanged();
}

void WebApp::pageHidden() {
  Impl& m = *impl_;
  if (!m.engine) return;
  // As if the player pressed the pause button: only where one is shown and can be
  // pressed (not on a completion or failure screen, not behind an advertisement).
  m.engine->ui().queuePressCalling(kPauseOperation);
  // The frames stop while the page is hidden: run this one now, with no time passing
  // but the press.
  if (!m.stopped && !m.syncing) {
    m.engine->runFrameMicros(0, kGuiPasses);
    m.syncStoreIfChanged();
  }
}

void WebApp::contextLost() {
  Impl& m = *impl_;
  if (m.contextLost) return;
  pageHidden();  // the battle pauses as when the page is hidden
  m.contextLost = true;
  std::printf("wingfire: the WebGL context was lost; waiting for the browser to give it back\n");
}

void WebApp::contextRestored() {
  Impl& m = *impl_;
  if (!m.contextLost) return;
  const float scale = m.gl->renderScale();
  m.gl = std::make_unique<GlRenderBackend>();
  m.gl->setRenderScale(scale);
  std::string error;
  if (!m.gl->init(true, error)) {
    m.stop("WebGL2 cannot draw the game after the context came back: " + error);
    return;
  }
  m.contextLost = false;
  m.clockReset = true;  // the time without a context is not a frame
  std::printf("wingfire: the WebGL context is back; everything is uploaded again\n");
}

uint64_t WebApp::framesDrawn() const { return impl_->framesDrawn; }

float WebApp::renderScale() const { return impl_->gl ? impl_->gl->renderScale() : 1.0f; }

std::string WebApp::elementText(const std::string& path) const {
  if (!impl_->engine) return {};
  Object* o = impl_->engine->world().find(path);
  const Text* t = o ? o->getComponent<Text>() : nullptr;
  return t ? t->text() : std::string();
}

void WebApp::showDebugButtons() { impl_->options.debug = true; }

void WebApp::setAutopilot(bool on) {
  if (!impl_->engine) return;
  World& world = impl_->engine->world();
  Autopilot* pilot = world.findObjectOfType<Autopilot>();
  if (on && !pilot) Autopilot::attach(world);
  if (!on && pilot) world.destroy(&pilot->object());
}

void WebApp::pageShown() { impl_->clockReset = true; }

void WebApp::deviceMotion(Vec3 includingGravity, int orientationDegrees, bool pullSign) {
  impl_->motion = screenAcceleration(includingGravity, orientationDegrees, pullSign);
}

void WebApp::storeSynced(bool ok, const std::string& error) {
  Impl& m = *impl_;
  m.syncing = false;
  m.clockReset = true;  // the wait is not a frame
  // Once a level has been won there is progress worth keeping: ask the browser not to
  // evict the page's storage (once a visit; it remembers the answer).
  if (ok && m.engine && !m.persistAsked &&
      (m.engine->prefs().getInt(progress::kCoins, 0) > 0 ||
       m.engine->prefs().getInt(progress::kLevelsUnlocked, 0) > 0)) {
    m.persistAsked = true;
    page::keepStorage();
  }
  if (!ok && m.engine)
    m.engine->log().write("prefs: the browser did not store the progress (" + error +
                          "); keeping it for this run only");
}

int WebApp::scene() const { return impl_->engine ? impl_->engine->currentScene() : -1; }

int WebApp::prefInt(const std::string& key) const { return impl_->engine ? impl_->engine->prefs().getInt(key, 0) : 0; }

float WebApp::timeScale() const { return impl_->engine ? impl_->engine->time().timeScale() : 0.0f; }

float WebApp::pixelRatio() const { return static_cast<float>(page::pixelRatio()); }

std::string WebApp::playerState() const {
  if (!impl_->engine) return {};
  auto* controls = impl_->engine->world().findObjectOfType<PlayerController>();
  if (!controls) return {};
  const Vec3 p = controls->object().position(), e = controls->object().rotation().eulerAngles();
  char text[160];
  std::snprintf(text, sizeof text, "%.2f %.2f %.2f %.2f %.2f %.2f %d", p.x, p.y, p.z, e.x, e.y, e.z,
                controls->tiltControl ? 1 : 0);
  return text;
}

std::string WebApp::uiElements() const { return impl_->engine ? impl_->engine->ui().traceNow() : "[]"; }

std::vector<float> WebApp::elementRect(const std::string& path) const {
  if (!impl_->engine) return {};
  Engine& engine = *impl_->engine;
  Object* o = engine.world().find(path);
  if (!o) return {};
  std::optional<Rect> r = engine.ui().screenRectOf(*o);
  if (!r) return {};
  const float css = pixelRatio() > 0 ? pixelRatio() : 1.0f;
  return {r->x / css, r->y / css, r->width / css, r->height / css};
}

}  // namespace wf
