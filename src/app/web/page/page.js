// The page's side of the game, compiled into wingfire.js ahead of the engine (--pre-js):
// the saved progress on IndexedDB, the first tap (sound, the whole screen in landscape,
// the motion sensor's permission), the phone's motion, the page going hidden, and what
// the end-to-end test reads (window.wingfire).
var WingfirePage = (function () {
  'use strict';
  var storeKept = true;   // false when the browser gives this page no IndexedDB
  var unlocked = false;   // the first tap has come
  var motionHeard = false;
  var framesShownAt = 0;
  var loadedAt = 0;
  var isIOS = /iPad|iPhone|iPod/.test(navigator.userAgent) ||
              (navigator.platform === 'MacIntel' && navigator.maxTouchPoints > 1);
  window.addEventListener('load', function () { loadedAt = performance.now(); });

  // ---- saved progress -------------------------------------------------------------------
  // The store's folder is a copy of what IndexedDB holds: read in before the game starts,
  // written back after every change (the game waits for the write to complete).
  function mountStore() {
    FS.mkdir('/save');
    FS.mount(IDBFS, {}, '/save');
    addRunDependency('wingfire-store');
    FS.syncfs(true, function (err) {
      if (err) {
        storeKept = false;
        console.notice('wingfire: this browser keeps no saved progress for the page (' + describe(err) +
                     '); progress lasts this visit only');
      }
      removeRunDependency('wingfire-store');
    });
  }

  // After the first won level: the browser is asked not to evict the saved progress.
  var keepAnswer = null;
  function keepStorage() {
    if (!navigator.storage || !navigator.storage.persist) {
      keepAnswer = 'unsupported';
      return;
    }
    navigator.storage.persist().then(function (granted) {
      keepAnswer = granted ? 'granted' : 'refused';
      console.log('wingfire: asked the browser to keep the saved progress: ' + keepAnswer);
    }, function (e) { keepAnswer = 'failed'; console.warn('wingfire: storage.persist failed: ' + describe(e)); });
  }

  function describe(err) {
    return err && err.message ? err.message : String(err);
  }

  function syncStore() {
    if (!storeKept) {
      Module.ccall('wf_store_synced', null, ['number', 'string'], [0, 'no IndexedDB for this page']);
      return;
    }
    FS.syncfs(false, function (err) {
      Module.ccall('wf_store_synced', null, ['number', 'string'], [err ? 0 : 1, err ? describe(err) : '']);
    });
  }

  // ---- sound ----------------------------------------------------------------------------
  function audioContexts() {
    var list = [];
    if (typeof AL !== 'undefined' && AL.contexts) {
      for (var id in AL.contexts) {
        var c = AL.contexts[id];
        if (c && c.audioCtx) list.push(c.audioCtx);
      }
    }
    return list;
  }

  function setSound(on) {
    audioContexts().forEach(function (ctx) {
      if (on && ctx.state !== 'running') ctx.resume();
      if (!on && ctx.state === 'running') ctx.suspend();
    });
  }

  // ---- motion ---------------------------------------------------------------------------
  function orientationAngle() {
    if (screen.orientation && typeof screen.orientation.angle === 'number') return screen.orientation.angle;
    return typeof window.orientation === 'number' ? window.orientation : 0;
  }

  function onMotion(e) {
    var g = e.accelerationIncludingGravity;
    if (!g || g.x === null || g.y === null || g.z === null) return;
    motionHeard = true;
    Module._wf_device_motion(g.x, g.y, g.z, orientationAngle(), isIOS ? 1 : 0);
  }

  function listenMotion() {
    window.removeEventListener('devicemotion', onMotion);
    window.addEventListener('devicemotion', onMotion);
  }

  // ---- the first tap --------------------------------------------------------------------
  // Browsers start sound, the whole screen and (on iOS) the motion sensor only from a
  // tap or a key.
  var tapEvents = ['touchend', 'pointerup', 'click', 'keydown'];

  function lockLandscape() {
    if (screen.orientation && screen.orientation.lock) screen.orientation.lock('landscape').catch(function () {});
  }

  function firstTap() {
    if (unlocked) return;
    unlocked = true;
    tapEvents.forEach(function (t) { document.removeEventListener(t, firstTap, true); });
    setSound(true);
    var root = document.documentElement;
    if (root.requestFullscreen && !document.fullscreenElement) {
      root.requestFullscreen({navigationUI: 'hide'}).then(lockLandscape, function () {});
    } else {
      lockLandscape();
    }
    if (window.DeviceMotionEvent && typeof DeviceMotionEvent.requestPermission === 'function') {
      DeviceMotionEvent.requestPermission().then(function (state) {
        if (state === 'granted') listenMotion();
      }, function () {});
    }
  }

  tapEvents.forEach(function (t) { document.addEventListener(t, firstTap, true); });
  // Elsewhere the sensor needs no permission (only a secure page: https or localhost).
  if (window.DeviceMotionEvent && typeof DeviceMotionEvent.requestPermission !== 'function') listenMotion();

  // ---- hidden and shown -----------------------------------------------------------------
  function visibility() {
    if (!Module.calledRun) return;
    if (document.hidden) {
      Module._wf_page_hidden();
      setSound(false);
    } else {
      Module._wf_page_shown();
      if (unlocked) setSound(true);
    }
  }
  document.addEventListener('visibilitychange', visibility);

  // ---- upright on a phone: the pause, as a hidden page ------------------------------------
  // The page asks to be turned sideways; the battle stops meanwhile and shows its pause
  // screen when the phone is turned back.
  var upright = window.matchMedia ? window.matchMedia('(orientation: portrait) and (pointer: coarse)') : null;
  function orientation() {
    if (Module.calledRun && upright && upright.matches) Module._wf_page_hidden();
  }
  if (upright) {
    if (upright.addEventListener) upright.addEventListener('change', orientation);
    else if (upright.addListener) upright.addListener(orientation);
  }

  // ---- the WebGL context lost and given back ------------------------------------------------
  // Phones drop the contexts of pages in the background. Asking for it back (preventDefault)
  // lets the browser restore it; the game draws nothing meanwhile and uploads everything
  // again when it is back.
  function watchContext() {
    var canvas = Module.canvas;
    canvas.addEventListener('webglcontextlost', function (e) {
      e.preventDefault();
      if (Module.calledRun) Module._wf_context_lost();
    }, false);
    canvas.addEventListener('webglcontextrestored', function () {
      if (Module.calledRun) Module._wf_context_restored();
    }, false);
  }

  // ---- what the game tells the page -----------------------------------------------------
  function firstFrame() {
    framesShownAt = performance.now();
    console.log('wingfire: first frame ' + framesShownAt.toFixed(0) + ' ms after the page was opened' +
                (loadedAt ? ', ' + (framesShownAt - loadedAt).toFixed(0) + ' ms after its load event' : '') +
                ' (' + canvasSize() + ')');
    var status = document.getElementById('status');
    if (status) status.hidden = true;
  }

  function canvasSize() {
    var c = document.getElementById('canvas');
    return c ? c.width + 'x' + c.height : '?';
  }

  function showError(message) {
    var box = document.getElementById('status');
    if (!box) return;
    box.hidden = false;
    box.className = 'error';
    box.textContent = 'Wingfire cannot start: ' + message;
  }

  // ---- for the end-to-end test ----------------------------------------------------------
  var loseContextExtension = null;
  function contextExtension() {
    if (!loseContextExtension) loseContextExtension = Module.canvas.getContext('webgl2').getExtension('WEBGL_lose_context');
    return loseContextExtension;
  }

  window.wingfire = {
    ready: function () { return !!Module.calledRun && framesShownAt > 0; },
    scene: function () { return Module._wf_scene(); },
    pref: function (key) { return Module.ccall('wf_pref', 'number', ['string'], [key]); },
    timeScale: function () { return Module._wf_time_scale(); },
    // An element's rectangle {x, y, width, height} in CSS pixels from the page's top left
    // (where a touch lands on it), or null when it is not shown.
    rect: function (path) {
      var text = Module.ccall('wf_element_rect', 'string', ['string'], [path]);
      if (!text) return null;
      var v = text.split(' ').map(Number);
      var canvas = document.getElementById('canvas').getBoundingClientRect();
      return {x: canvas.left + v[0], y: canvas.top + v[1], width: v[2], height: v[3]};
    },
    // Every UI element shown: {path, rect: {x, y, width, height} in CSS pixels, text
    // pixels in CSS pixels (texts), interactive (buttons and sliders a finger can press)}.
    elements: function () {
      var ratio = window.devicePixelRatio || 1;
      return JSON.parse(Module.ccall('wf_ui_elements', 'string', [], [])).map(function (e) {
        // Every button (a locked level's too); sliders a finger can move (not a progress bar).
        var interactive = !!e.button || !!(e.slider && e.slider.interactable);
        return {path: e.path, rect: {x: e.rect[0] / ratio, y: e.rect[1] / ratio, width: e.rect[2] / ratio, height: e.rect[3] / ratio},
                text: e.text && e.text.text ? e.text.pixelSize / ratio : null, interactive: !!interactive};
      });
    },
    // The player's jet {x, y, z, pitch, yaw, roll, tilt}, or null when there is none.
    player: function () {
      var text = Module.ccall('wf_player', 'string', [], []);
      if (!text) return null;
      var v = text.split(' ').map(Number);
      return {x: v[0], y: v[1], z: v[2], pitch: v[3], yaw: v[4], roll: v[5], tilt: v[6] === 1};
    },
    // The jet's debug buttons from now on (as ?debug=1 shows them from the start).
    debugButtons: function () { Module._wf_debug_buttons(); },
    // Our autopilot flies the player's jet from now on (through the player's controls),
    // or no longer.
    autopilot: function (on) { Module._wf_autopilot(on ? 1 : 0); },
    unlocked: function () { return unlocked; },
    // What the browser said when asked to keep the progress (null: not asked yet).
    keepAnswer: function () { return keepAnswer; },
    framesDrawn: function () { return Module._wf_frames_drawn(); },
    // The share of the screen's pixels the 3D views are drawn at (Settings.RenderScale).
    renderScale: function () { return Module._wf_render_scale(); },
    text: function (path) { return Module.ccall('wf_text', 'string', ['string'], [path]); },
    // The browser's way to take the WebGL context away and give it back (tests).
    loseContext: function () { contextExtension().loseContext(); },
    restoreContext: function () { contextExtension().restoreContext(); },
    motionHeard: function () { return motionHeard; },
    soundState: function () { return audioContexts().map(function (c) { return c.state; }); },
  };

  return {mountStore: mountStore, syncStore: syncStore, firstFrame: firstFrame, showError: showError,
          watchContext: watchContext, orientation: orientation, keepStorage: keepStorage};
})();

Module['preRun'] = (Module['preRun'] || []).concat([WingfirePage.mountStore, WingfirePage.watchContext]);
