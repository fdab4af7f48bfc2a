#pragma once
// What the game asks of its page (src/app/web/page/page.js): the few browser calls that
// have no SDL or emscripten form. Every function is implemented in JavaScript.
namespace wf::page {

/// Milliseconds of the page's clock (performance.now()).
double now();
/// Starts copying the store's folder to IndexedDB; the page answers through
/// wf_store_synced when the transaction has completed.
void syncStore();
/// The first frame is on the screen: the page logs how long it took.
void firstFrame();
/// The phone buzzes for `ms` milliseconds, where the browser can.
void vibrate(int ms);
/// The game cannot go on: the page shows `message` instead of the canvas.
void showError(const char* message);
/// The device pixel ratio the canvas is drawn at.
double pixelRatio();
/// The main pointer is coarse (a finger on a phone or tablet).
bool coarsePointer();
/// Asks the browser to keep the page's storage (navigator.storage.persist()).
void keepStorage();

}  // namespace wf::page
