// The game's page in Debian's headless Chromium, played as on a phone held sideways:
// emulated touches through the splash, the privacy question, the menu, level 1 and the
// hangar into the battle; a drag on the left half steers; the tilt scheme steers by an
// emulated accelerometer; the jet is flown into the ground (the level is lost); the page
// is hidden and shown (the battle pauses); the page is reloaded and the saved progress is
// found again. Screenshots of the menu, the hangar and the battle HUD at two phone sizes.
// Then the download's size and a measured battle frame (the skirmish).
//
//   node tests/web/e2e.mjs BUILD_DIR [--shots DIR] [--only STEP]
//
// Prints one line per step and a JSON summary; exit status 0 when every check held.
import {mkdtempSync, rmSync, readFileSync, mkdirSync, statSync} from 'node:fs';
import {createServer, get as httpGet} from 'node:http';
import {spawn} from 'node:child_process';
import {tmpdir} from 'node:os';
import {join, extname, resolve} from 'node:path';
import {gzipSync, brotliCompressSync, constants as zlib} from 'node:zlib';
import puppeteer from 'puppeteer-core';

const args = process.argv.slice(2);
const root = resolve(args[0] || 'build/web');
const shotsAt = args.indexOf('--shots');
const shots = shotsAt >= 0 ? resolve(args[shotsAt + 1]) : null;
const onlyAt = args.indexOf('--only');
const only = onlyAt >= 0 ? args[onlyAt + 1] : null;
const chromium = process.env.CHROMIUM || '/usr/bin/chromium';
// A step waits this long for what a player would see before the test gives up.
const patience = Number(process.env.WINGFIRE_E2E_PATIENCE || 60) * 1000;

const failures = [];
const summary = {};
function check(ok, what) {
  console.log((ok ? 'ok   ' : 'FAIL ') + what);
  if (!ok) failures.push(what);
  return ok;
}
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// ---- the page's server ---------------------------------------------------------------
const types = {'.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.data': 'application/octet-stream'};
const server = createServer((req, res) => {
  const path = decodeURIComponent(new URL(req.url, 'http://x').pathname);
  const file = join(root, path === '/' ? 'index.html' : path);
  try {
    if (!file.startsWith(root) || !statSync(file).isFile()) throw new Error('not a file');
    res.writeHead(200, {'Content-Type': types[extname(file)] || 'application/octet-stream', 'Cache-Control': 'no-store'});
    res.end(readFileSync(file));
  } catch {
    res.writeHead(404);
    res.end();
  }
});
await new Promise((r) => server.listen(0, '127.0.0.1', r));
const origin = `http://127.0.0.1:${server.address().port}/`;

// ---- the browser -----------------------------------------------------------------------
const profile = mkdtempSync(join(tmpdir(), 'wingfire-e2e-'));
const browser = await puppeteer.launch({
  executablePath: chromium,
  headless: true,
  userDataDir: profile,
  args: ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
         '--disable-component-update', '--disable-sync', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
         ...(process.getuid && process.getuid() === 0 ? ['--no-sandbox'] : [])],
});

// A phone held sideways: a 6.5-inch 2400x1080 screen at a pixel ratio of 2.625 (914x411
// CSS pixels), or 1600x720 at 2.0. `mm` is a CSS pixel's size on the large one's glass.
const phones = {large: {width: 914, height: 411, ratio: 2.625}, small: {width: 800, height: 360, ratio: 2}};
const mmPerCss = (6.5 * 25.4 / Math.hypot(2400, 1080)) * 2.625;

async function openPage(query, phone, safeArea) {
  const page = await browser.newPage();
  await page.setViewport({width: phone.width, height: phone.height, deviceScaleFactor: phone.ratio, isMobile: true, hasTouch: true,
                          isLandscape: true});
  const cdp = await page.createCDPSession();
  if (safeArea) await cdp.send('Emulation.setSafeAreaInsetsOverride', {insets: safeArea});
  const log = [];
  page.on('console', (m) => log.push(m.text()));
  page.on('pageerror', (e) => log.push('page error: ' + e.message));
  await page.goto(origin + 'index.html' + query);
  return {page, log, cdp, phone};
}

// ---- thumb sizes: every element a finger presses, measured from the UI's rectangles -----
// On the large phone each screen on the way is measured: the smaller side of every button
// and slider in CSS pixels (at least 48, about 7.9 mm, wanted), and every text's glyph
// size (at least 12 CSS pixels).
const measured = new Map();  // path -> {screen, width, height}
const smallTexts = new Map();  // path -> CSS pixels
async function measure(s, screen) {
  if (s.phone !== phones.large) return;
  for (const e of await s.page.evaluate(() => wingfire.elements())) {
    const known = measured.get(e.path);
    if (e.interactive && (!known || Math.min(e.rect.width, e.rect.height) < Math.min(known.width, known.height)))
      measured.set(e.path, {screen, width: e.rect.width, height: e.rect.height});
    if (e.text !== null && e.text < 12) smallTexts.set(e.path, e.text);
  }
}

function sizeReport() {
  if (measured.size === 0) return;
  const rows = [...measured.entries()].map(([path, m]) => ({path, ...m, min: Math.min(m.width, m.height)}));
  rows.sort((a, b) => a.min - b.min || a.path.localeCompare(b.path));
  const lines = ['| screen | element | CSS px (w × h) | smaller side | mm |', '|---|---|---|---|---|'];
  for (const r of rows)
    lines.push(`| ${r.screen} | \`${r.path}\` | ${r.width.toFixed(0)} × ${r.height.toFixed(0)} | ${r.min.toFixed(1)} | ${(r.min * mmPerCss).toFixed(1)} |`);
  console.log(lines.join('\n'));
  summary.touchSizes = {elements: rows.length, smallestCss: Number(rows[0].min.toFixed(1)), smallest: rows[0].path};
  const under = rows.filter((r) => r.min < 48);
  check(under.length === 0, `every interactive element is at least 48 CSS px (${rows.length} measured, smallest ${rows[0].min.toFixed(1)}: ${rows[0].path})` +
        (under.length ? '; under: ' + under.map((r) => r.path).join(', ') : ''));
  check(smallTexts.size === 0, 'every text is at least 12 CSS px' +
        (smallTexts.size ? '; under: ' + [...smallTexts].map(([p, v]) => `${p} ${v.toFixed(1)}`).join(', ') : ''));
}

async function until(page, what, test, arg) {
  try {
    await page.waitForFunction(test, {timeout: patience, polling: 100}, arg);
    return true;
  } catch {
    check(false, 'waited in vain for ' + what);
    await shot(page, 'failed-' + failures.length);
    return false;
  }
}

// Touches as the phone's screen sends them (no mouse): each point is [id, x, y] in CSS pixels.
async function touch(cdp, type, points) {
  await cdp.send('Input.dispatchTouchEvent', {type, touchPoints: points.map(([id, x, y]) => ({id, x, y, radiusX: 12, radiusY: 12, force: 1}))});
}

async function tap(cdp, x, y) {
  await touch(cdp, 'touchStart', [[0, x, y]]);
  await sleep(120);
  await touch(cdp, 'touchEnd', []);
  await sleep(120);
}

// Taps the UI element at `path` once it is on the screen, with no advertisement over it
// and the menu's loading panel (which takes every touch while it is up) gone.
async function tapElement(s, path) {
  if (!(await tapThroughCards(s, path))) return false;
  // A card just opened lets the touches of its first moments through to the screen
  // below (they were meant for what the player saw): a player reads it first.
  if (path.startsWith(network + '/')) await sleep(500);
  const r = await s.page.evaluate((p) => wingfire.rect(p), path);
  await tap(s.cdp, r.x + r.width / 2, r.y + r.height / 2);
  return true;
}

// Taps `path` until `test` holds: a card that comes up after the screen was read (and is
// past its first moments when the slow page reads the touch) takes the tap, and the
// player taps again once it is closed.
async function tapUntil(s, path, what, test, arg) {
  const end = Date.now() + patience;
  while (Date.now() < end) {
    if (!(await tapElement(s, path))) return false;
    try {
      await s.page.waitForFunction(test, {timeout: 4000, polling: 100}, arg);
      return true;
    } catch {
      // not yet: tap again
    }
  }
  check(false, 'waited in vain for ' + what);
  await shot(s.page, 'failed-' + failures.length);
  return false;
}

// A finger dragged from (x, y) by (dx, dy) over `ms`, in steps a few frames apart.
async function drag(cdp, id, x, y, dx, dy, ms) {
  const steps = Math.max(2, Math.round(ms / 60));
  await touch(cdp, 'touchStart', [[id, x, y]]);
  for (let i = 1; i <= steps; ++i) {
    await sleep(ms / steps);
    await touch(cdp, 'touchMove', [[id, x + (dx * i) / steps, y + (dy * i) / steps]]);
  }
  await touch(cdp, 'touchEnd', []);
}

async function shot(page, name) {
  if (!shots) return;
  mkdirSync(shots, {recursive: true});
  await page.screenshot({path: join(shots, name + '.png')});
}

// What the saved progress holds of the journey: the coins, the levels unlocked, the
// level to play, the first jet owned, the privacy answer.
const read = (page) => page.evaluate(() => ({
  coins: wingfire.pref('lnxGkvcg659'), unlocked: wingfire.pref('LevelsUnlocked'), level: wingfire.pref('CurrentLevel'),
  plane0: wingfire.pref('Plane0'), choice: wingfire.pref('HouseAdsPrivacyChoice'),
}));
const player = (page) => page.evaluate(() => wingfire.player());
const angleBetween = (a, b) => Math.abs(((a - b + 540) % 360) - 180);

const network = 'HouseAds';
const paths = {
  agree: network + '/HousePrivacyDialog/Box/Agree',
  interstitial: network + '/HouseInterstitial/Card',
  interstitialClose: network + '/HouseInterstitial/Card/Close',
  play: 'Canvas/Main/Side/Play',
  level0: 'Canvas/LevelSelect/Level0',
  start: 'Canvas/Hangar/Deal/Start',
  pause: 'BattleUI/HUD/Pause',
  pausePanel: 'BattleUI/Pause/Box',
  resume: 'BattleUI/Pause/Box/Resume',
  failed: 'BattleUI/Failed/Box',
  failedRestart: 'BattleUI/Failed/Box/Restart',
  complete: 'BattleUI/Complete/Box',
  next: 'BattleUI/Complete/Box/Next',
};

// A jet in the air: when the player's went down (the trainers shoot, the hills are near),
// Restart on the failure screen brings a new one.
async function flying(s) {
  if (await player(s.page)) return true;
  console.log('     (the jet went down: Restart)');
  if (!(await tapUntil(s, paths.failedRestart, 'the battle again', (f) => wingfire.player() !== null && wingfire.rect(f) === null, paths.failed))) return false;
  // A card that came up just as Restart was tapped let the tap through and is still up
  // over the new battle: closed first, as a player would.
  return tapThroughCards(s, paths.pause);
}

// Closes the house network's interstitial cards as a player does, until `path` shows
// with nothing over it.
async function tapThroughCards(s, path) {
  const end = Date.now() + patience;
  while (Date.now() < end) {
    const state = await s.page.evaluate((p, card, c) => ({
      target: wingfire.rect(p), card: wingfire.rect(card), close: wingfire.rect(c), loading: wingfire.rect('Canvas/Loading'),
    }), path, paths.interstitial, paths.interstitialClose);
    if (state.target && !state.card && !state.loading) return true;
    if (state.close) await tap(s.cdp, state.close.x + state.close.width / 2, state.close.y + state.close.height / 2);
    await sleep(250);
  }
  check(false, 'waited in vain for ' + path + ' (past the advertisements)');
  await shot(s.page, 'failed-' + failures.length);
  return false;
}

// The first visit as a player makes it: the page, the first frame, the first tap, the
// splash, the privacy question, the menu, Play, level 1, the hangar, Start, the battle;
// then the page hidden (the pause screen comes up and game time stops), shown, Resume.
// Screenshots on the way when `shots` names the phone. True when the battle runs again.
async function intoBattle(s, shotsName) {
  if (!(await until(s.page, 'the first frame', () => window.wingfire && wingfire.ready()))) return false;
  const first = s.log.find((l) => l.includes('first frame'));
  const m = first && first.match(/(\d+) ms after its load event/);
  summary.firstFrameAfterLoadMs = m ? Number(m[1]) : null;
  check(summary.firstFrameAfterLoadMs !== null && summary.firstFrameAfterLoadMs <= 3000,
        `first frame ${summary.firstFrameAfterLoadMs} ms after the load event (budget 3000 ms)`);
  check(await s.page.evaluate(() => wingfire.scene()) === 0, 'the page opens on the splash');
  await tap(s.cdp, 300, 200);  // the first tap: sound, the whole screen, the motion sensor
  check(await s.page.evaluate(() => wingfire.unlocked()), 'the first tap unlocks sound and the screen');
  summary.soundAfterTheFirstTap = await s.page.evaluate(() => wingfire.soundState());
  if (!(await until(s.page, 'the menu', () => wingfire.scene() === 1))) return false;
  if (!(await tapThroughCards(s, paths.agree))) return false;
  await sleep(500);
  await measure(s, 'privacy question');
  if (!(await tapElement(s, paths.agree))) return false;
  if (!(await tapThroughCards(s, paths.play))) return false;
  await sleep(300);
  if (shotsName) await shot(s.page, 'web-menu-' + shotsName);
  await measure(s, 'menu');
  summary.framesPerSecond = {menu: await framesPerSecond(s, 3000)};
  check(await s.page.evaluate(() => wingfire.pref('HouseAdsPrivacyChoice')) === 1, 'the privacy answer is stored');
  if (!(await tapElement(s, paths.play))) return false;
  if (!(await tapThroughCards(s, paths.level0))) return false;
  await sleep(300);
  if (shotsName) await shot(s.page, 'web-levels-' + shotsName);
  await measure(s, 'level list');
  if (!(await tapElement(s, paths.level0))) return false;
  if (!(await tapThroughCards(s, paths.start))) return false;
  await sleep(1500);  // the jets settle on the turntable
  if (shotsName) await shot(s.page, 'web-hangar-' + shotsName);
  await measure(s, 'hangar');
  await tapElement(s, paths.start);
  if (!(await until(s.page, 'the battle', () => wingfire.scene() === 2 && wingfire.player() !== null))) return false;
  if (!(await tapThroughCards(s, paths.pause))) return false;
  await sleep(1500);
  if (shotsName) await shot(s.page, 'web-battle-' + shotsName);
  await measure(s, 'battle HUD');
  summary.framesPerSecond.battle = await framesPerSecond(s, 3000);

  // ---- hidden page: the battle's own pause ---------------------------------------------
  await setHidden(s.page, true);
  const paused = await until(s.page, 'the pause screen', (p) => wingfire.rect(p) !== null && wingfire.timeScale() === 0, paths.pausePanel);
  check(paused, 'hiding the page opens the pause screen and stops the game');
  if (paused && shotsName) await shot(s.page, 'web-pause-' + shotsName);
  if (paused) await measure(s, 'pause');
  await setHidden(s.page, false);
  return paused && tapUntil(s, paths.resume, 'the battle again', () => wingfire.timeScale() > 0);
}

async function setHidden(page, hidden) {
  await page.evaluate((h) => {
    Object.defineProperty(document, 'hidden', {configurable: true, get: () => h});
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
}

// The browser takes the WebGL context away mid-battle (a phone in the background does) and
// gives it back: nothing is drawn meanwhile, the battle waits on its pause screen, then
// the same battle goes on (the same enemies left, the jet alive and flying).
async function contextLostAndBack(s) {
  const enemies = () => s.page.evaluate(() => wingfire.text('BattleUI/HUD/Counters/EnemiesLeft'));
  const left = await enemies();
  await s.page.evaluate(() => wingfire.loseContext());
  const paused = await until(s.page, 'the pause screen with the context lost', (p) => wingfire.rect(p) !== null, paths.pausePanel);
  const drawn = await s.page.evaluate(() => wingfire.framesDrawn()), stood = await player(s.page);
  await sleep(1000);
  const still = await player(s.page);
  check(paused && stood && still && stood.x === still.x && stood.z === still.z,
        'a lost WebGL context brings up the pause screen and the game stands still');
  check(await s.page.evaluate(() => wingfire.framesDrawn()) === drawn, 'nothing is drawn while the context is lost');
  await s.page.evaluate(() => wingfire.restoreContext());
  if (!(await until(s.page, 'frames drawn again', (n) => wingfire.framesDrawn() > n + 5, drawn))) return false;
  check(await s.page.evaluate(() => !document.getElementById('canvas').getContext('webgl2').isContextLost()), 'the context is back');
  await shot(s.page, 'web-context-back-2400x1080');
  const where = await player(s.page);
  check(where !== null && (await enemies()) === left, `the same battle after the context came back (${left}, the jet alive)`);
  if (!(await tapUntil(s, paths.resume, 'the battle again', () => wingfire.timeScale() > 0))) return false;
  await sleep(1000);
  const later = await player(s.page);
  check(later !== null && Math.hypot(later.x - where.x, later.y - where.y, later.z - where.z) > 10,
        'the battle goes on after the context came back (the jet flies on)');
  return flying(s);
}

// A phone turned upright in a battle: "turn the phone sideways" and the pause, as a hidden
// page; turned back, the pause screen is there.
async function heldUpright(s) {
  const {width, height, ratio} = s.phone;
  await s.page.setViewport({width: height, height: width, deviceScaleFactor: ratio, isMobile: true, hasTouch: true, isLandscape: false});
  const paused = await until(s.page, 'the pause screen upright', (p) => wingfire.rect(p) !== null && wingfire.timeScale() === 0, paths.pausePanel);
  check(paused && await s.page.evaluate(() => getComputedStyle(document.getElementById('turn')).display !== 'none'),
        'upright on a phone the page asks to turn it and the battle pauses');
  await s.page.setViewport({width, height, deviceScaleFactor: ratio, isMobile: true, hasTouch: true, isLandscape: true});
  await sleep(500);
  check(await s.page.evaluate((p) => wingfire.rect(p) !== null && wingfire.timeScale() === 0, paths.pausePanel),
        'turned back sideways, the pause screen is there');
  summary.framesPerSecond.pause = await framesPerSecond(s, 3000);
  check(summary.framesPerSecond.menu <= 30.5 && summary.framesPerSecond.pause <= 30.5,
        `the menu and the pause screen draw at most 30 frames a second (${summary.framesPerSecond.menu}, ${summary.framesPerSecond.pause}; ` +
        `the battle ${summary.framesPerSecond.battle})`);
  return tapUntil(s, paths.resume, 'the battle again', () => wingfire.timeScale() > 0);
}

// Frames drawn a second over `ms` (the page paces them: at most 30 on menus and paused
// screens, 60 in a battle in play).
async function framesPerSecond(s, ms) {
  const [n0, t0] = await s.page.evaluate(() => [wingfire.framesDrawn(), performance.now()]);
  await sleep(ms);
  const [n1, t1] = await s.page.evaluate(() => [wingfire.framesDrawn(), performance.now()]);
  return Number(((n1 - n0) * 1000 / (t1 - t0)).toFixed(1));
}

// A reload: the saved progress is what it was before.
async function reloadKeeps(s, kept, what) {
  await s.page.reload();
  if (!(await until(s.page, 'the first frame after the reload', () => window.wingfire && wingfire.ready()))) return;
  const found = await read(s.page);
  check(JSON.stringify(found) === JSON.stringify(kept) && found.choice === 1 && found.plane0 === 10,
        'after a reload the saved progress (' + what + ') is there: ' + JSON.stringify(found));
}

// CI's short run: the first frame, the menu to the battle by touch, the pause when the
// page is hidden, a reload that keeps what was stored.
async function smoke() {
  const s = await openPage('', phones.large);
  if (!(await intoBattle(s, null))) return;
  await reloadKeeps(s, await read(s.page), 'the privacy answer, the level and jet chosen');
  await s.page.close();
}

async function journey() {
  const s = await openPage('', phones.large);
  if (!(await intoBattle(s, '2400x1080'))) return;
  if (!(await contextLostAndBack(s))) return;
  if (!(await heldUpright(s))) return;

  // ---- tilt: the debug button switches the scheme, the accelerometer steers -------------
  await s.page.evaluate(() => wingfire.debugButtons());
  await sleep(300);
  // The immediate-mode GUI's button (its middle at 120, 170 in the screen's pixels). True
  // once the scheme is as asked (off also when the jet went down meanwhile: the next one
  // starts on the touch pad).
  const gyroscope = async (on) => {
    await tap(s.cdp, 120 / phones.large.ratio, 170 / phones.large.ratio);
    return until(s.page, 'the tilt scheme ' + (on ? 'on' : 'off'), (want) => {
      const p = wingfire.player();
      return want ? p !== null && p.tilt : p === null || !p.tilt;
    }, on);
  };
  check(await gyroscope(true), 'the Gyroscope button switches to tilt');
  // The phone in landscape (its top to the left, angle 90) rolled a little to the right
  // and tipped back a little more than a player holds it level: the game reads
  // (0.1, -0.45, -0.89) g along the screen, a gentle climbing turn. The page hears it as the browser's devicemotion (the push that holds the
  // phone up, along the phone's own axes).
  const tilted = await player(s.page);
  await s.page.evaluate(() => {
    Object.defineProperty(screen.orientation, 'angle', {configurable: true, get: () => 90});
    window.__tilt = setInterval(() => window.dispatchEvent(new DeviceMotionEvent('devicemotion', {
      accelerationIncludingGravity: {x: 4.41, y: 0.98, z: 8.72}, interval: 16})), 16);
  });
  await sleep(1000);
  const rolled = await player(s.page);
  // Held level again (-0.3 g up the screen is the neutral pitch): the wings level out.
  await s.page.evaluate(() => {
    clearInterval(window.__tilt);
    window.__tilt = setInterval(() => window.dispatchEvent(new DeviceMotionEvent('devicemotion', {
      accelerationIncludingGravity: {x: 2.94, y: 0, z: 9.35}, interval: 16})), 16);
  });
  await sleep(700);
  await s.page.evaluate(() => clearInterval(window.__tilt));
  check(await s.page.evaluate(() => wingfire.motionHeard()), 'the page hears the accelerometer');
  if (check(tilted && rolled, 'the jet flies on while tilted')) {
    summary.tiltTurnDegrees = Number(angleBetween(rolled.yaw, tilted.yaw).toFixed(1));
    check(summary.tiltTurnDegrees > 3, `tilting the phone steers (turned ${summary.tiltTurnDegrees}°)`);
  }
  // Back to the touch pad: the button again, or a new jet (Restart) if this one went down.
  if (await player(s.page)) check(await gyroscope(false), 'the Gyroscope button switches back to the touch pad');
  if (!(await flying(s))) return;

  // ---- steering: a drag to the right on the left half turns the jet --------------------
  if (!(await flying(s))) return;
  // The jet's largest turn and roll from where it was, read while the finger drags and
  // for a moment after (the wings level out again once the finger stops).
  const before = await player(s.page);
  let turn = 0, roll = 0, alive = true;
  const watch = (async () => {
    for (let i = 0; i < 12; ++i) {
      await sleep(80);
      const p = await player(s.page);
      if (!p || !before) { alive = false; return; }
      turn = Math.max(turn, angleBetween(p.yaw, before.yaw));
      roll = Math.max(roll, angleBetween(p.roll, before.roll));
    }
  })();
  await drag(s.cdp, 1, 190, 250, 45, 0, 300);  // any drag is a full-size stroke: a short one
  await watch;
  summary.dragTurnDegrees = Number(turn.toFixed(1));
  summary.dragRollDegrees = Number(roll.toFixed(1));
  check(alive && (turn > 3 || roll > 5),
        `a drag on the left half steers (turned up to ${summary.dragTurnDegrees}°, rolled up to ${summary.dragRollDegrees}°)`);

  // ---- the render scale: auto lowers it where the battle's frames are slow ----------------
  summary.renderScale = await s.page.evaluate(() => wingfire.renderScale());
  if (summary.framesPerSecond.battle < 40)
    check(summary.renderScale < 1, `with frames over 20 ms (${summary.framesPerSecond.battle} a second) auto draws the views smaller (${summary.renderScale})`);

  // ---- the level lost: drags up the screen push the nose down into the ground ----------
  // A fresh, level jet first (the drag above may have rolled this one over, and a jet
  // climbing upside down does not come down): Restart from the pause screen.
  if ((await tapElement(s, paths.pause)) &&
      (await tapUntil(s, 'BattleUI/Pause/Box/Restart', 'the battle again', () => wingfire.player() !== null && wingfire.timeScale() > 0)))
    await tapThroughCards(s, paths.pause);
  const end = Date.now() + patience;
  let lost = false;
  while (!lost && Date.now() < end) {
    // Slow and steady, so even a few frames a second see the finger move and the jet
    // noses into a dive rather than over into a loop.
    await drag(s.cdp, 1, 190, 360, 0, -150, 4000);
    lost = await s.page.evaluate((p) => wingfire.rect(p) !== null, paths.failed);
  }
  check(lost, 'flown into the ground, the level is lost');
  if (!lost) await shot(s.page, 'failed-' + failures.length);
  if (!lost || !(await tapThroughCards(s, paths.failedRestart))) return;
  await shot(s.page, 'web-failed-2400x1080');
  await measure(s, 'failure');

  // ---- the level won: Restart, and our autopilot flies it through the player's controls --
  if (!(await tapUntil(s, paths.failedRestart, 'the battle again', (f) => wingfire.player() !== null && wingfire.rect(f) === null, paths.failed))) return;
  if (!(await tapThroughCards(s, paths.pause))) return;
  await s.page.evaluate(() => wingfire.autopilot(true));
  if (!check(await until(s.page, 'the level complete', (p) => wingfire.rect(p) !== null, paths.complete), 'the level is won')) return;
  // The player takes over again and presses Next, which unlocks the next level.
  await s.page.evaluate(() => wingfire.autopilot(false));
  // The completion's advertisement card may come up just as Next is tapped and take the
  // tap: close it and tap Next again, until the next level is unlocked.
  const stored = async () => s.page.evaluate(() => wingfire.pref('lnxGkvcg659') > 0 && wingfire.pref('LevelsUnlocked') > 0);
  const given = Date.now() + patience;
  while (!(await stored()) && Date.now() < given) {
    const on = await s.page.evaluate((card, c, n) => ({card: wingfire.rect(card), close: wingfire.rect(c), next: wingfire.rect(n)}),
                                     paths.interstitial, paths.interstitialClose, paths.next);
    const r = on.card ? on.close : on.next;
    if (on.card) await measure(s, 'advertisement');
    if (!on.card && on.next && !measured.has(paths.next)) {
      await shot(s.page, 'web-complete-2400x1080');
      await measure(s, 'completion');
    }
    if (r) await tap(s.cdp, r.x + r.width / 2, r.y + r.height / 2);
    await sleep(400);
  }
  check(await stored(), 'the win stores its coins and, with Next, unlocks the next level');
  const kept = await read(s.page);
  check(kept.coins >= 1500 && kept.unlocked === 1 && kept.level === 1, 'the win is stored: ' + JSON.stringify(kept));
  check(await until(s.page, 'the browser asked to keep the progress', () => wingfire.keepAnswer() !== null),
        'after the first won level the page asks the browser to keep its storage (' +
        (await s.page.evaluate(() => wingfire.keepAnswer())) + ')');

  // ---- a reload, then a closed tab and a new one: the progress found again ------------
  await reloadKeeps(s, kept, 'coins, unlocks, the privacy answer');
  await s.page.close();
  const again = await openPage('', phones.large);
  if (await until(again.page, 'the first frame in a new tab', () => window.wingfire && wingfire.ready())) {
    const found = await read(again.page);
    check(JSON.stringify(found) === JSON.stringify(kept), 'in a new tab after the old one closed, too: ' + JSON.stringify(found));
  }
  await again.page.close();
}

// ---- the menu's other screens: its settings, the settings pages, the exit question ------
async function menuScreens() {
  const s = await openPage('', phones.large);
  if (!(await until(s.page, 'the first frame', () => window.wingfire && wingfire.ready()))) return;
  await tap(s.cdp, 300, 200);
  if (!(await until(s.page, 'the menu', () => wingfire.scene() === 1))) return;
  const settings = 'SettingsScreen/Screen/Box';
  const visit = async (path, screen, shotName) => {
    if (!(await tapElement(s, path))) return false;
    await sleep(400);
    if (shotName) await shot(s.page, shotName);
    await measure(s, screen);
    return true;
  };
  if (!(await visit('Canvas/Main/Side/Settings', 'menu settings'))) return;
  if (!(await visit('Canvas/Settings/Box/More', 'settings: game', 'web-settings-2400x1080'))) return;
  if (!(await visit(settings + '/Tabs/Tab1', 'settings: display'))) return;
  const shownNow = await s.page.evaluate((pre) => ['/Tabs/Tab2', '/Tabs/Tab3', '/Pages/Display/WindowSize', '/Pages/Display/Vsync',
                                                  '/Pages/Display/Fullscreen'].filter((p) => wingfire.rect(pre + p) !== null), settings);
  check(shownNow.length === 0, 'in the browser no keyboard pages on a phone (no key used) and no window rows' +
        (shownNow.length ? ': ' + shownNow.join(', ') : ''));
  if (!(await tapElement(s, settings + '/Back')) || !(await tapElement(s, 'Canvas/Settings/Box/Close'))) return;
  check(await s.page.evaluate(() => wingfire.rect('Canvas/Main/Side/Exit') === null), 'the browser has no Exit (the tab is closed instead)');
  await s.page.close();
}

// ---- the smaller phone: the same screens at 1600x720 -------------------------------------
// This one has a notch: the browser's safe area leaves 44 CSS pixels at either side and
// 20 at the bottom, and the game's canvas stays inside it.
async function smallPhone() {
  const s = await openPage('', phones.small, {top: 0, left: 44, bottom: 20, right: 44});
  if (!(await until(s.page, 'the first frame (small phone)', () => window.wingfire && wingfire.ready()))) return;
  const canvas = await s.page.evaluate(() => document.getElementById('canvas').getBoundingClientRect().toJSON());
  check(canvas.left === 44 && canvas.right === 800 - 44 && canvas.bottom === 360 - 20 && canvas.top === 0,
        'the canvas keeps to the safe area: ' + JSON.stringify(canvas));
  await tap(s.cdp, 400, 180);
  if (!(await until(s.page, 'the menu (small phone)', () => wingfire.scene() === 1))) return;
  if (!(await tapThroughCards(s, paths.play))) return;
  await sleep(300);
  await shot(s.page, 'web-menu-1600x720');
  if (!(await tapElement(s, 'Canvas/Main/Side/Settings')) || !(await tapElement(s, 'Canvas/Settings/Box/More'))) return;
  await sleep(400);
  await shot(s.page, 'web-settings-1600x720');
  if (!(await tapElement(s, 'SettingsScreen/Screen/Box/Back')) || !(await tapElement(s, 'Canvas/Settings/Box/Close'))) return;
  if (!(await tapElement(s, paths.play)) || !(await tapThroughCards(s, paths.level0))) return;
  await sleep(300);
  await shot(s.page, 'web-levels-1600x720');
  if (!(await tapElement(s, paths.level0))) return;
  if (!(await tapThroughCards(s, paths.start))) return;
  await sleep(1500);
  await shot(s.page, 'web-hangar-1600x720');
  await tapElement(s, paths.start);
  if (!(await until(s.page, 'the battle (small phone)', () => wingfire.scene() === 2 && wingfire.player() !== null))) return;
  if (!(await tapThroughCards(s, paths.pause))) return;
  await sleep(1500);
  await shot(s.page, 'web-battle-1600x720');
  if (await tapElement(s, paths.pause)) {
    await sleep(600);
    await shot(s.page, 'web-pause-1600x720');
  }
  await s.page.close();
}

// ---- served as a phone gets it: web.sh serve's server on its own port ----------------------
// Compressed files and cache headers; the first frame on an emulated fast 4G link (9 Mbit/s
// down, 1.5 up, 60 ms) with a CPU four times slower; the manifest and the service worker
// that make the page installable; a reload with no network reaches the menu.
const servePort = Number(process.env.WINGFIRE_SERVE_PORT || 8103);

function head(path, encoding) {
  return new Promise((done) => {
    httpGet({host: '127.0.0.1', port: servePort, path, headers: {'Accept-Encoding': encoding}}, (res) => {
      res.resume();
      res.on('end', () => done(res.headers));
    }).on('error', () => done(null));
  });
}

async function served() {
  const build = readFileSync(join(root, 'build.txt'), 'utf8').trim();
  const child = spawn('python3', [resolve(root, '../../scripts/web_serve.py'), root, '--host', '127.0.0.1', '--port', String(servePort)],
                      {stdio: ['ignore', 'pipe', 'inherit']});
  await new Promise((r) => child.stdout.once('data', r));
  try {
    const wasm = await head(`/wingfire.wasm?v=${build}`, 'gzip, deflate, br');
    const gz = await head(`/wingfire.data?v=${build}`, 'gzip');
    const page = await head('/index.html', 'br');
    check(wasm && wasm['content-encoding'] === 'br' && /immutable/.test(wasm['cache-control']) && wasm['content-type'] === 'application/wasm',
          'the server sends the build\'s files brotli-compressed and kept for a year: ' + JSON.stringify(wasm && {enc: wasm['content-encoding'], cache: wasm['cache-control']}));
    check(gz && gz['content-encoding'] === 'gzip', 'gzip where the browser takes no brotli');
    check(page && page['cache-control'] === 'no-cache', 'the page itself is asked for again each time (no-cache)');

    const s = await browser.newPage();
    await s.setViewport({width: 914, height: 411, deviceScaleFactor: 2.625, isMobile: true, hasTouch: true, isLandscape: true});
    const cdp = await s.createCDPSession();
    const log = [];
    s.on('console', (m) => log.push(m.text()));
    await cdp.send('Network.enable');
    await cdp.send('Network.emulateNetworkConditions', {offline: false, latency: 60, downloadThroughput: 9e6 / 8, uploadThroughput: 1.5e6 / 8});
    await cdp.send('Emulation.setCPUThrottlingRate', {rate: 4});
    await s.goto(`http://127.0.0.1:${servePort}/`);
    const ok = await until(s, 'the first frame (served, fast 4G, 4x slower CPU)', () => window.wingfire && wingfire.ready());
    await cdp.send('Emulation.setCPUThrottlingRate', {rate: 1});
    await cdp.send('Network.emulateNetworkConditions', {offline: false, latency: 0, downloadThroughput: -1, uploadThroughput: -1});
    const first = log.find((l) => l.includes('first frame'));
    const m = first && first.match(/first frame (\d+) ms after the page was opened/);
    summary.servedFirstFrameMs = m ? Number(m[1]) : null;
    check(ok && summary.servedFirstFrameMs !== null && summary.servedFirstFrameMs <= 3000,
          `first frame ${summary.servedFirstFrameMs} ms after navigation on fast 4G with a 4x slower CPU (budget 3000 ms)`);

    const errors = await cdp.send('Page.getInstallabilityErrors');
    const manifest = await cdp.send('Page.getAppManifest');
    check(errors.installabilityErrors.length === 0 && manifest.errors.length === 0,
          'installable: the manifest parses and Chrome names no installability error' +
          (errors.installabilityErrors.length || manifest.errors.length ? ': ' + JSON.stringify([errors, manifest.errors]) : ''));
    if (!(await until(s, 'the service worker in charge', () => navigator.serviceWorker && navigator.serviceWorker.controller !== null))) return;
    await s.setOfflineMode(true);
    await s.reload();
    const offline = await until(s, 'the first frame offline', () => window.wingfire && wingfire.ready());
    if (offline) {
      const t = await s.createCDPSession();
      await t.send('Input.dispatchTouchEvent', {type: 'touchStart', touchPoints: [{x: 300, y: 200}]});
      await t.send('Input.dispatchTouchEvent', {type: 'touchEnd', touchPoints: []});
    }
    check(offline && (await until(s, 'the menu offline', () => wingfire.scene() === 1)), 'with no network a reload reaches the menu (the service worker\'s copy)');
    await s.setOfflineMode(false);
    await s.close();
  } finally {
    child.kill();
  }
}

// ---- the fixed-rate loop: under the browser's virtual time -------------------------------
// Animation frames do not come while virtual time runs; ?step=30 gives the page a timer
// loop of 30 frames a second, each 1/30 s of game time, which virtual time does advance.
async function virtualTime() {
  const s = await openPage('?step=30&ads=none', phones.small);
  if (!(await until(s.page, 'the first frame (fixed-rate loop)', () => window.wingfire && wingfire.ready()))) return;
  const expired = new Promise((r) => s.cdp.once('Emulation.virtualTimeBudgetExpired', r));
  await s.cdp.send('Emulation.setVirtualTimePolicy', {policy: 'pauseIfNetworkFetchesPending', budget: 6000});
  await expired;
  check(await s.page.evaluate(() => wingfire.scene()) === 1, 'with ?step=30, 6 s of virtual time take the splash (4 s) to the menu');
  await s.page.close();
}

// ---- budgets: the download, a battle frame ------------------------------------------------
function downloadSize() {
  let raw = 0, gzip = 0, brotli = 0;
  for (const name of ['index.html', 'wingfire.js', 'wingfire.wasm', 'wingfire.data']) {
    const bytes = readFileSync(join(root, name));
    raw += bytes.length;
    gzip += gzipSync(bytes, {level: 9}).length;
    brotli += brotliCompressSync(bytes, {params: {[zlib.BROTLI_PARAM_QUALITY]: 11}}).length;
  }
  const mb = (n) => Number((n / 1e6).toFixed(2));
  summary.downloadMB = {raw: mb(raw), gzip: mb(gzip), brotli: mb(brotli)};
  check(gzip <= 15e6, `download ${mb(gzip)} MB with gzip (${mb(brotli)} MB brotli, ${mb(raw)} MB raw; budget 15 MB)`);
}

// The skirmish for 8 s of frames at each phone size: the page's own report on the console.
async function skirmishFrames() {
  summary.skirmish = {};
  for (const [name, phone] of Object.entries(phones)) {
    const s = await openPage('?scene=3&ads=none&report=8', phone);
    const end = Date.now() + patience;
    let report;
    while (!report && Date.now() < end) {
      report = s.log.find((l) => l.startsWith('wingfire: report '));
      await sleep(250);
    }
    if (check(report !== undefined, `the skirmish reports its frames (${name} phone)`))
      summary.skirmish[name] = JSON.parse(report.slice('wingfire: report '.length));
    await s.page.close();
  }
}

// The steps in order (--only NAME runs one of them; `smoke` runs only when named).
const steps = {downloadSize, journey, menuScreens, served, smallPhone, virtualTime, skirmishFrames, smoke};
try {
  for (const [name, step] of Object.entries(steps)) if (only ? only === name : name !== 'smoke') await step();
  sizeReport();
} finally {
  await browser.close();
  server.close();
  rmSync(profile, {recursive: true, force: true});
}
console.log(JSON.stringify(summary));
process.exit(failures.length ? 1 : 0);
