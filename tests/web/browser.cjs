// The browser build in headless Chromium: loads the page (the loading bar shows and
// fills), waits for the first frame, checks the screenshot is the home scene, taps Food
// (sound starts at that first tap), goes Back (the dialog closes), taps Food and a free
// dish, reloads and finds the meal time kept in the save (IndexedDB); a second tab on
// the same save says so. Prints the page's frames per second (not checked).
//
//   node tests/web/browser.cjs DIST_DIR [SCREENSHOT_DIR]
// Needs playwright-core (scripts/web installs it; NODE_PATH points at it) and a
// Chromium: $CHROMIUM, or `chromium` on PATH.
'use strict';
const { spawn, execFileSync } = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const { chromium } = require('playwright-core');

const dist = process.argv[2];
const shots = process.argv[3] || os.tmpdir();
const repo = path.resolve(__dirname, '..', '..');
// The page is phone-shaped: 540 x 960 CSS px shows the 1080 x 1920 canvas at half size.
const viewport = { width: 540, height: 960 };
const canvasScale = 0.5;

function fail(message) {
  console.error('FAIL: ' + message);
  process.exitCode = 1;
  throw new Error(message);
}

function findChromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const name of ['chromium', 'chromium-browser']) {
    try {
      return execFileSync('which', [name]).toString().trim();
    } catch (e) { /* next */ }
  }
  fail('no chromium on PATH (set CHROMIUM)');
}

function startServer() {
  return new Promise((resolve, reject) => {
    const server = spawn('python3', [path.join(repo, 'scripts', 'web-serve.py'), '--dir', dist, '--port', '0'],
                         { stdio: ['ignore', 'pipe', 'inherit'] });
    server.stdout.once('data', (d) => resolve({ server, url: d.toString().trim() }));
    server.once('exit', (code) => reject(new Error('the server stopped: ' + code)));
  });
}

// Waits for the engine's first-frame line on the console.
function firstFrame(page, timeoutMs) {
  return new Promise((resolve, reject) => {
    const timer = setTimeout(() => reject(new Error('no first frame within ' + timeoutMs + ' ms')), timeoutMs);
    page.on('console', (m) => {
      if (m.text().includes('RENDER: first frame')) {
        clearTimeout(timer);
        resolve(m.text());
      }
    });
  });
}

// The share of pixels that differ clearly between two screenshots of one size.
async function changedShare(page, a, b) {
  return page.evaluate(async ({ a, b }) => {
    const read = async (data) => {
      const img = new Image();
      img.src = 'data:image/png;base64,' + data;
      await img.decode();
      const c = new OffscreenCanvas(img.width, img.height);
      const g = c.getContext('2d');
      g.drawImage(img, 0, 0);
      return g.getImageData(0, 0, img.width, img.height).data;
    };
    const pa = await read(a), pb = await read(b);
    let changed = 0;
    for (let i = 0; i < pa.length; i += 4) {
      if (Math.abs(pa[i] - pb[i]) + Math.abs(pa[i + 1] - pb[i + 1]) + Math.abs(pa[i + 2] - pb[i + 2]) > 48) changed++;
    }
    return changed / (pa.length / 4);
  }, { a: a.toString('base64'), b: b.toString('base64') });
}

// Frames the page draws per second, by a requestAnimationFrame counter over `ms`.
async function framesPerSecond(page, ms) {
  return page.evaluate((ms) => new Promise((resolve) => {
    let frames = 0;
    const start = performance.now();
    const tick = (now) => {
      if (now - start < ms) {
        frames++;
        requestAnimationFrame(tick);
      } else {
        resolve(frames * 1000 / (now - start));
      }
    };
    requestAnimationFrame(tick);
  }), ms);
}

async function audioState(page) {
  return page.evaluate(() => (Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : 'none'));
}

// Counts screenshot pixels near each colour (in the page: it decodes PNG for us).
async function colourCounts(page, png, colours) {
  return page.evaluate(async ({ data, colours }) => {
    const img = new Image();
    img.src = 'data:image/png;base64,' + data;
    await img.decode();
    const c = new OffscreenCanvas(img.width, img.height);
    const g = c.getContext('2d');
    g.drawImage(img, 0, 0);
    const px = g.getImageData(0, 0, img.width, img.height).data;
    const counts = colours.map(() => 0);
    let distinct = new Set();
    for (let i = 0; i < px.length; i += 4) {
      if (i % 64 === 0) distinct.add((px[i] >> 4) << 8 | (px[i + 1] >> 4) << 4 | (px[i + 2] >> 4));
      colours.forEach((col, k) => {
        if (Math.abs(px[i] - col[0]) < 12 && Math.abs(px[i + 1] - col[1]) < 12 && Math.abs(px[i + 2] - col[2]) < 12)
          counts[k]++;
      });
    }
    return { counts, distinct: distinct.size };
  }, { data: png.toString('base64'), colours });
}

// The save's meal time, read from the store's files in the page's file system.
async function mealTime(page) {
  return page.evaluate(() => {
    const dir = '/home/web_user/.local/share/duckhouse';
    let text = '';
    for (const name of FS.readdir(dir)) {
      if (name === '.' || name === '..') continue;
      const st = FS.stat(dir + '/' + name);
      if (FS.isFile(st.mode)) text += String.fromCharCode.apply(null, Array.from(FS.readFile(dir + '/' + name)));
    }
    const all = [...text.matchAll(/last_food_time([ -~]{8,40}?)(?=[^ -~]|$)/g)];
    return all.length ? all[all.length - 1][1] : null;
  });
}

function canvasToPage(x, y) {
  return [x * canvasScale, y * canvasScale];
}

async function main() {
  if (!dist || !fs.existsSync(path.join(dist, 'index.html'))) fail('usage: browser.cjs DIST_DIR');
  const { server, url } = await startServer();
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'duckhouse-chromium-'));
  let context;
  try {
    context = await chromium.launchPersistentContext(profile, {
      executablePath: findChromium(),
      headless: true,
      viewport,
      hasTouch: true,
      args: ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--disable-quic', '--no-first-run',
             '--disable-background-networking', '--disable-component-update', '--disable-sync'],
    });
    const page = context.pages()[0] || (await context.newPage());
    const logs = [];
    page.on('console', (m) => logs.push(m.text()));
    page.on('pageerror', (e) => logs.push('pageerror: ' + e.message));

    const started = Date.now();
    const frame = firstFrame(page, 60000);
    await page.goto(url, { waitUntil: 'domcontentloaded' });
    // The loading bar shows while the data loads, fills, and goes with the first frame.
    if (!(await page.isVisible('#bar'))) fail('no loading bar while the page loads');
    await frame.catch((e) => fail(e.message + '\n' + logs.join('\n')));
    console.log('first frame after ' + (Date.now() - started) + ' ms (page load included)');
    await page.waitForTimeout(500);
    const progress = await page.evaluate(() => document.getElementById('loading').dataset.progress);
    console.log('loading bar reached ' + progress + '%');
    if (progress !== '100') fail('the loading bar did not fill: ' + progress);
    if (await page.isVisible('#loading')) fail('the loading screen stays over the game');
    console.log('frames per second (requestAnimationFrame, 3 s): ' + (await framesPerSecond(page, 3000)).toFixed(1));

    const shot = await page.screenshot({ path: path.join(shots, 'web-home.png') });
    // The need bars: peach (food), lilac (game), sky (wash), mint (sleep).
    const { counts, distinct } = await colourCounts(page, shot, [[255, 190, 150], [200, 170, 240], [140, 200, 240], [150, 220, 180]]);
    console.log('home scene colours ' + JSON.stringify(counts) + ', ' + distinct + ' distinct');
    if (distinct < 20) fail('the screenshot is nearly blank (' + distinct + ' colours)');
    const bars = ['food', 'game', 'wash', 'sleep'];
    counts.forEach((n, k) => { if (n < 200) fail('the ' + bars[k] + ' bar colour is missing: not the home scene'); });

    // Food (bottom centre of the canvas): the first tap also starts the sound. NOTE: headless
    // Chromium lets pages play sound at once, so the test holds it as a phone does first.
    await page.evaluate(() => Module.SDL2 && Module.SDL2.audioContext && Module.SDL2.audioContext.suspend());
    const soundBefore = await audioState(page);
    await page.mouse.click(...canvasToPage(540, 1770));
    await page.waitForTimeout(400);
    const food = await page.screenshot({ path: path.join(shots, 'web-food.png') });
    const soundAfter = await audioState(page);
    console.log('sound: ' + soundBefore + ' before the first tap, ' + soundAfter + ' after it');
    if (soundBefore !== 'suspended') fail('the sound should wait for the first tap, it is ' + soundBefore);
    if (soundAfter !== 'running') fail('the sound did not start at the first tap: ' + soundAfter);

    // The browser's Back button is the back key: the dialog closes, the page stays.
    const opened = await changedShare(page, shot, food);
    await page.goBack({ timeout: 5000 }).catch(() => null);
    await page.waitForTimeout(600);
    if (!page.url().startsWith(url)) fail('Back left the page: ' + page.url());
    const back = await page.screenshot({ path: path.join(shots, 'web-back.png') });
    const sinceHome = await changedShare(page, shot, back);
    console.log('changed pixels: ' + (100 * opened).toFixed(1) + '% with the dialog, ' +
                (100 * sinceHome).toFixed(1) + '% after Back');
    if (!(sinceHome < opened / 2)) fail('Back did not close the food dialog');

    // Food again, then the first, free dish.
    await page.mouse.click(...canvasToPage(540, 1770));
    await page.waitForTimeout(400);
    await page.mouse.click(...canvasToPage(240, 790));
    await page.waitForTimeout(600);
    const before = await mealTime(page);
    if (!before) fail('no meal time in the save after eating\n' + logs.slice(-20).join('\n'));
    console.log('meal time saved: ' + before);

    // Let the IndexedDB copy finish, then reload. NOTE: a fixed wait lost the meal on a busy
    // machine: a reload during the copy cuts it short (IndexedDB gives a page no time to end).
    const copied = Date.now();
    await page.waitForFunction(() => !Module.duckSaveSyncing(), null, { timeout: 30000 })
      .catch(() => fail('the save was not copied to IndexedDB within 30 s'));
    console.log('save copied to IndexedDB ' + (Date.now() - copied) + ' ms after the meal was read');
    const again = firstFrame(page, 60000);
    await page.reload();
    await again.catch((e) => fail('after reload: ' + e.message));
    const after = await mealTime(page);
    console.log('meal time after reload: ' + after);
    if (after !== before) fail('the meal time was not kept: ' + before + ' then ' + after);

    // A second tab on the same save says so and does not start.
    const second = await context.newPage();
    await second.goto(url, { waitUntil: 'domcontentloaded' });
    await second.waitForFunction(() => document.getElementById('message').textContent.includes('open in another tab'),
                                 null, { timeout: 30000 })
      .catch(() => fail('a second tab on the same save did not say so'));
    console.log('second tab: "' + (await second.textContent('#message')) + '"');
    await second.close();
    console.log('1 passed, 0 failed');
  } finally {
    if (context) await context.close();
    server.kill();
    fs.rmSync(profile, { recursive: true, force: true });
  }
}

main().catch((e) => {
  if (!process.exitCode) console.error(e);
  process.exitCode = 1;
});
