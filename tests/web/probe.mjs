import puppeteer from 'puppeteer-core';
const url = process.argv[2];
const out = process.argv[3] || '/tmp/webprobe/shot.png';
const browser = await puppeteer.launch({
  executablePath: '/usr/bin/chromium', headless: true,
  args: ['--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
         '--disable-component-update', '--disable-sync', '--use-angle=swiftshader', '--enable-unsafe-swiftshader'],
  userDataDir: '/tmp/webprobe/profile-' + Date.now(),
});
const page = await browser.newPage();
page.on('console', m => console.log('page:', m.text()));
page.on('pageerror', e => console.log('pageerror:', e.message));
await page.setViewport({width: 1200, height: 540, deviceScaleFactor: 2, isMobile: true, hasTouch: true, isLandscape: true});
await page.goto(url);
await page.waitForFunction(() => window.wingfire && window.wingfire.ready(), {timeout: 30000});
await new Promise(r => setTimeout(r, +(process.argv[4] || 3000)));
console.log('scene', await page.evaluate(() => wingfire.scene()));
await page.screenshot({path: out});
await browser.close();
