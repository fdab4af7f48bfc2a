#include "app/web/page_bridge.hpp"

#include <emscripten.h>

// The page's side lives in page/page.js, compiled into the same script (--post-js), so
// these calls reach its `WingfirePage` object and emscripten's FS directly.
EM_JS(double, wf_js_now, (), { return performance.now(); });
EM_JS(void, wf_js_sync_store, (), { WingfirePage.syncStore(); });
EM_JS(void, wf_js_first_frame, (), { WingfirePage.firstFrame(); });
EM_JS(void, wf_js_vibrate, (int ms), {
  if (navigator.vibrate) navigator.vibrate(ms);
});
EM_JS(void, wf_js_show_error, (const char* message), { WingfirePage.showError(UTF8ToString(message)); });
EM_JS(double, wf_js_pixel_ratio, (), { return window.devicePixelRatio || 1; });
EM_JS(void, wf_js_keep_storage, (), { WingfirePage.keepStorage(); });
EM_JS(int, wf_js_coarse_pointer, (), { return window.matchMedia && matchMedia('(pointer: coarse)').matches ? 1 : 0; });

namespace wf::page {

double now() { return wf_js_now(); }
void syncStore() { wf_js_sync_store(); }
void firstFrame() { wf_js_first_frame(); }
void vibrate(int ms) { wf_js_vibrate(ms); }
void showError(const char* message) { wf_js_show_error(message); }
double pixelRatio() { return wf_js_pixel_ratio(); }
bool coarsePointer() { return wf_js_coarse_pointer() != 0; }
void keepStorage() { wf_js_keep_storage(); }

}  // namespace wf::page
