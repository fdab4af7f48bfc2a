// The page's entry points: main() starts the game and its loop; the wf_* functions are
// what page/page.js calls (the phone's motion, the page hidden or shown, the store's
// copy done) and what the end-to-end test reads.
#include <emscripten.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/web/web_app.hpp"

namespace {

std::unique_ptr<wf::WebApp> app;
std::string answer;  // the last string handed to the page

void tick() { app->frame(); }

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE void wf_page_hidden() {
  if (app) app->pageHidden();
}
EMSCRIPTEN_KEEPALIVE void wf_page_shown() {
  if (app) app->pageShown();
}
EMSCRIPTEN_KEEPALIVE void wf_context_lost() {
  if (app) app->contextLost();
}
EMSCRIPTEN_KEEPALIVE void wf_context_restored() {
  if (app) app->contextRestored();
}
EMSCRIPTEN_KEEPALIVE double wf_render_scale() { return app ? app->renderScale() : 1; }
EMSCRIPTEN_KEEPALIVE double wf_frames_drawn() { return app ? static_cast<double>(app->framesDrawn()) : 0; }
EMSCRIPTEN_KEEPALIVE const char* wf_text(const char* path) {
  answer = app ? app->elementText(path) : "";
  return answer.c_str();
}
EMSCRIPTEN_KEEPALIVE void wf_device_motion(double x, double y, double z, int orientation, int pullSign) {
  if (app)
    app->deviceMotion({static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)}, orientation,
                      pullSign != 0);
}
EMSCRIPTEN_KEEPALIVE void wf_store_synced(int ok, const char* error) {
  if (app) app->storeSynced(ok != 0, error ? error : "");
}
EMSCRIPTEN_KEEPALIVE void wf_debug_buttons() {
  if (app) app->showDebugButtons();
}
EMSCRIPTEN_KEEPALIVE void wf_autopilot(int on) {
  if (app) app->setAutopilot(on != 0);
}
EMSCRIPTEN_KEEPALIVE int wf_scene() { return app ? app->scene() : -1; }
EMSCRIPTEN_KEEPALIVE int wf_pref(const char* key) { return app ? app->prefInt(key) : 0; }
EMSCRIPTEN_KEEPALIVE double wf_time_scale() { return app ? app->timeScale() : 0; }
/// "x y width height" in CSS pixels, or "" when the element is not shown.
EMSCRIPTEN_KEEPALIVE const char* wf_element_rect(const char* path) {
  answer.clear();
  if (app)
    for (float v : app->elementRect(path)) answer += (answer.empty() ? "" : " ") + std::to_string(v);
  return answer.c_str();
}

/// WebApp::uiElements.
EMSCRIPTEN_KEEPALIVE const char* wf_ui_elements() {
  answer = app ? app->uiElements() : "[]";
  return answer.c_str();
}

/// WebApp::playerState.
EMSCRIPTEN_KEEPALIVE const char* wf_player() {
  answer = app ? app->playerState() : "";
  return answer.c_str();
}

}  // extern "C"

int main(int argc, char** argv) {
  std::vector<std::string> arguments(argv + 1, argv + argc), errors;
  wf::WebOptions options = wf::WebOptions::parse(arguments, errors);
  for (const std::string& e : errors) std::printf("wingfire: ignored the page option %s\n", e.c_str());
  app = std::make_unique<wf::WebApp>(options);
  // The loop exists before the window opens, so SDL's swap interval has a loop to set;
  // the timing is ours again below.
  emscripten_set_main_loop(tick, 0, 0);
  std::string error;
  if (!app->start(error)) {
    emscripten_cancel_main_loop();
    EM_ASM({ WingfirePage.showError(UTF8ToString($0)); }, error.c_str());
    std::fprintf(stderr, "wingfire: %s\n", error.c_str());
    return 2;
  }
  if (options.step > 0)
    emscripten_set_main_loop_timing(EM_TIMING_SETTIMEOUT, static_cast<int>(1000.0 / options.step));
  else
    emscripten_set_main_loop_timing(EM_TIMING_RAF, 1);
  return 0;
}
