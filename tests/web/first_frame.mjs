// The first frame on an emulated fast 4G link (9 Mbit/s down, 1.5 up, 60 ms) with a CPU
// four times slower, from navigation: web.sh serve's server (compressed) against Python's
// plain file server (the same files raw), runs interleaved, each on a fresh profile.
//
//   node tests/web/first_frame.mjs BUILD_DIR [RUNS]
import {mkdtempSync, rmSync} from 'node:fs';
import {spawn} from 'node:child_process';
import {tmpdir} from 'node:os';
import {join, resolve} from 'node:path';
import puppeteer from 'puppeteer-core';

const root = resolve(process.argv[2] || 'build/web');
const runs = Number(process.argv[3] || 3);
const servers = {
  ours: {port: 8103, args: [resolve(root, '../../scripts/web_serve.py'), root, '--host', '127.0.0.1', '--port', '8103']},
  plain: {port: 8104, args: ['-m', 'http.server', '8104', '--bind', '127.0.0.1', '--directory', root]},
};
const children = Object.values(servers).map((s) => spawn('python3', s.args, {stdio: 'ignore'}));
await new Promise((r) => setTimeout(r, 1500));

async function once(port) {
  const profile = mkdtempSync(join(tmpdir(), 'wingfire-ff-'));
  const browser = await puppeteer.launch({executablePath: process.env.CHROMIUM || '/usr/bin/chromium', headless: true, userDataDir: profile,
    args: ['--disable-gpu', '--no-first-run', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--disable-background-networking',
           ...(process.getuid && process.getuid() === 0 ? ['--no-sandbox'] : [])]});
  try {
    const page = await browser.newPage();
    await page.setViewport({width: 914, height: 411, deviceScaleFactor: 2.625, isMobile: true, hasTouch: true, isLandscape: true});
    const cdp = await page.createCDPSession();
    await cdp.send('Network.enable');
    await cdp.send('Network.emulateNetworkConditions', {offline: false, latency: 60, downloadThroughput: 9e6 / 8, uploadThroughput: 1.5e6 / 8});
    await cdp.send('Emulation.setCPUThrottlingRate', {rate: 4});
    let ms = null;
    page.on('console', (m) => {
      const hit = m.text().match(/first frame (\d+) ms after the page was opened/);
      if (hit) ms = Number(hit[1]);
    });
    await page.goto(`http://127.0.0.1:${port}/index.html`);
    await page.waitForFunction(() => window.wingfire && wingfire.ready(), {timeout: 60000, polling: 100});
    await new Promise((r) => setTimeout(r, 200));
    return ms;
  } finally {
    await browser.close();
    rmSync(profile, {recursive: true, force: true});
  }
}

const results = {ours: [], plain: []};
try {
  for (let i = 0; i < runs; ++i)
    for (const [name, s] of Object.entries(servers)) results[name].push(await once(s.port));
} finally {
  children.forEach((c) => c.kill());
}
const median = (v) => [...v].sort((a, b) => a - b)[Math.floor(v.length / 2)];
console.log(JSON.stringify({...results, medianOurs: median(results.ours), medianPlain: median(results.plain)}));
