// The browser build in headless Chromium: loads the page (the loading bar shows and
// fills), waits for the first frame, checks the screenshot is the home scene, taps Food
// (sound starts at that first tap), goes Back (the dialog closes), earns coins with the
// rewarded ad and buys an outfit with them, taps Food and a free dish, reloads and finds
// the meal time, the coins and the outfit kept in the save (IndexedDB); a second tab on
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

// Installed in every page of the context before its own scripts: decodes a PNG screenshot
// (base64) to its RGBA pixels in the page, which has a decoder (node has none).
function pageHelpers() {
  window.duckTestPixels = async (data) => {
    const img = new Image();
    img.src = 'data:image/png;base64,' + data;
    await img.decode();
    const c = new OffscreenCanvas(img.width, img.height);
    const g = c.getContext('2d');
    g.drawImage(img, 0, 0);
    return g.getImageData(0, 0, img.width, img.height).data;
  };
}

// The share of pixels that differ clearly between two screenshots of one size.
async function changedShare(page, a, b) {
  return page.evaluate(async ({ a, b }) => {
    const pa = await duckTestPixels(a), pb = await duckTestPixels(b);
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

// Counts screenshot pixels near each colour (and all its pixels).
async function colourCounts(page, png, colours) {
  return page.evaluate(async ({ data, colours }) => {
    const px = await duckTestPixels(data);
    const counts = colours.map(() => 0);
    let distinct = new Set();
    for (let i = 0; i < px.length; i += 4) {
      if (i % 64 === 0) distinct.add((px[i] >> 4) << 8 | (px[i + 1] >> 4) << 4 | (px[i + 2] >> 4));
      colours.forEach((col, k) => {
        if (Math.abs(px[i] - col[0]) < 12 && Math.abs(px[i + 1] - col[1]) < 12 && Math.abs(px[i + 2] - col[2]) < 12)
          counts[k]++;
      });
    }
    return { counts, distinct: distinct.size, pixels: px.length / 4 };
  }, { data: png.toString('base64'), colours });
}

// The save's settings (the store's table of keys and values), read by Python's sqlite3 from
// a copy of the save's files in the page's file system (the database and its journal or WAL;
// sqlite3 rebuilds the WAL's index). Empty before the first commit.
const saveDir = '/home/web_user/.local/share/duckhouse';
const saveFiles = ['prefs.sqlite3', 'prefs.sqlite3-wal', 'prefs.sqlite3-journal'];
async function saved(page) {
  const files = await page.evaluate(({ dir, names }) => {
    const out = {};
    for (const name of names) {
      if (!FS.analyzePath(dir + '/' + name).exists) continue;
      const bytes = FS.readFile(dir + '/' + name);
      let text = '';
      for (let i = 0; i < bytes.length; i += 0x8000) text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
      out[name] = btoa(text);
    }
    return out;
  }, { dir: saveDir, names: saveFiles });
  if (!files[saveFiles[0]]) return {};
  const copy = fs.mkdtempSync(path.join(os.tmpdir(), 'duckhouse-save-'));
  try {
    for (const [name, data] of Object.entries(files)) fs.writeFileSync(path.join(copy, name), Buffer.from(data, 'base64'));
    const read = 'import json, sqlite3, sys\n' +
                 'db = sqlite3.connect(sys.argv[1])\n' +
                 'print(json.dumps(dict(db.execute("SELECT key, value FROM kv"))))';
    return JSON.parse(execFileSync('python3', ['-c', read, path.join(copy, saveFiles[0])]).toString());
  } finally {
    fs.rmSync(copy, { recursive: true, force: true });
  }
}

// Polls `check` (async, its value when truthy) until it holds; after `timeoutMs` fails with
// `what` and what `detail` (async) says. The game's pace on a loaded machine is unknown, so
// every step waits for what it caused.
async function waitFor(what, check, { timeoutMs = 30000, detail } = {}) {
  const deadline = Date.now() + timeoutMs;
  for (;;) {
    const value = await check();
    if (value) return value;
    if (Date.now() > deadline) {
      fail(what + ' (waited ' + timeoutMs / 1000 + ' s)' + (detail ? ': ' + (await detail()) : ''));
    }
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
}

// The share of a canvas rectangle [x, y, width, height] near `colour`, from a screenshot of it.
async function shareOf(page, rect, colour) {
  const [x, y] = canvasToPage(rect[0], rect[1]);
  const [width, height] = canvasToPage(rect[2], rect[3]);
  const png = await page.screenshot({ clip: { x, y, width, height } });
  const { counts, pixels } = await colourCounts(page, png, [colour]);
  return counts[0] / pixels;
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
    await context.addInitScript(pageHelpers);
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
    const loading = () => page.evaluate(() => document.getElementById('loading').dataset.progress);
    await waitFor('the loading bar did not fill', async () => (await loading()) === '100',
                  { timeoutMs: 10000, detail: loading });
    console.log('loading bar reached 100%');
    await waitFor('the loading screen stays over the game', async () => !(await page.isVisible('#loading')),
                  { timeoutMs: 10000 });
    console.log('frames per second (requestAnimationFrame, 3 s): ' + (await framesPerSecond(page, 3000)).toFixed(1));

    const shot = await page.screenshot({ path: path.join(shots, 'web-home.png') });
    // The need bars: peach (food), lilac (game), sky (wash), mint (sleep).
    const { counts, distinct } = await colourCounts(page, shot, [[255, 190, 150], [200, 170, 240], [140, 200, 240], [150, 220, 180]]);
    console.log('home scene colours ' + JSON.stringify(counts) + ', ' + distinct + ' distinct');
    if (distinct < 20) fail('the screenshot is nearly blank (' + distinct + ' colours)');
    const bars = ['food', 'game', 'wash', 'sleep'];
    counts.forEach((n, k) => { if (n < 200) fail('the ' + bars[k] + ' bar colour is missing: not the home scene'); });
    // The room between the bars and the buttons (walls, floor, furniture) is drawn, not left black.
    const black = await shareOf(page, [0, 700, 1080, 900], [0, 0, 0]);
    console.log('room: ' + (100 * black).toFixed(1) + '% black');
    if (black > 0.3) fail('the room is not drawn: ' + (100 * black).toFixed(0) + '% of it is black');

    // A screenshot once `test` holds for it (or a failure saying `what` after 30 s).
    const screenWhen = async (what, test) => {
      let last;
      await waitFor(what, async () => test((last = await page.screenshot())));
      return last;
    };
    const tap = (x, y) => page.mouse.click(...canvasToPage(x, y));

    // Food (bottom centre of the canvas): the first tap also starts the sound. NOTE: headless
    // Chromium lets pages play sound at once, so the test holds it as a phone does first.
    await page.evaluate(() => Module.SDL2 && Module.SDL2.audioContext && Module.SDL2.audioContext.suspend());
    const soundBefore = await audioState(page);
    await tap(540, 1770);
    const food = await screenWhen('the food dialog did not open', async (s) => (await changedShare(page, shot, s)) > 0.5);
    fs.writeFileSync(path.join(shots, 'web-food.png'), food);
    console.log('sound: ' + soundBefore + ' before the first tap');
    if (soundBefore !== 'suspended') fail('the sound should wait for the first tap, it is ' + soundBefore);
    await waitFor('the sound did not start at the first tap', async () => (await audioState(page)) === 'running',
                  { timeoutMs: 10000, detail: () => audioState(page) });
    console.log('sound running after it');

    // The browser's Back button is the back key: the dialog closes, the page stays.
    const opened = await changedShare(page, shot, food);
    await page.goBack({ timeout: 5000 }).catch(() => null);
    const back = await screenWhen('Back did not close the food dialog',
                                  async (s) => (await changedShare(page, shot, s)) < opened / 2);
    fs.writeFileSync(path.join(shots, 'web-back.png'), back);
    if (!page.url().startsWith(url)) fail('Back left the page: ' + page.url());
    console.log('changed pixels: ' + (100 * opened).toFixed(1) + '% with the dialog, ' +
                (100 * (await changedShare(page, shot, back))).toFixed(1) + '% after Back');

    // Coins as a player earns them: the rewarded ad (+5 coins; the build's ads always fill)
    // five times. Its button shows once an ad is ready; the ad's card covers the canvas, and
    // closing it at once still pays.
    const ads = 5, coinsPerAd = 5;
    const lemon = [252, 232, 128];
    const coins = async () => Number((await saved(page)).coin || 0);
    const earning = Date.now();
    for (let k = 1; k <= ads; ++k) {
      await waitFor('the rewarded ad button did not show (ad ' + k + ')',
                    async () => (await shareOf(page, [712, 205, 120, 20], lemon)) > 0.6);
      await tap(772, 250);
      const card = await screenWhen('the rewarded ad did not show (ad ' + k + ')',
                                    async (s) => (await changedShare(page, back, s)) > 0.5);
      if (k === 1) fs.writeFileSync(path.join(shots, 'web-ad.png'), card);
      await tap(985, 95);
      await waitFor('the rewarded ad did not pay ' + coinsPerAd + ' coins (ad ' + k + ')',
                    async () => (await coins()) === k * coinsPerAd);
    }
    console.log('coins after ' + ads + ' rewarded ads: ' + (await coins()) + ' (' + (Date.now() - earning) + ' ms)');

    // A purchase: Shop, Clothes, the second outfit (20 coins; its lock takes the tap and buys it).
    await tap(120, 1770);
    const shop = await screenWhen('the shop did not open', async (s) => (await changedShare(page, back, s)) > 0.3);
    await tap(230, 1070);
    const cloth = await screenWhen('the clothes dialog did not open',
                                   async (s) => (await changedShare(page, shop, s)) > 0.1);
    fs.writeFileSync(path.join(shots, 'web-clothes.png'), cloth);
    await tap(428, 620);
    await waitFor('the second outfit was not bought', async () => Number((await saved(page)).cloth_2_availability) === 1);
    await page.screenshot({ path: path.join(shots, 'web-bought.png') });
    const coinsLeft = await coins();
    console.log('bought the second outfit: ' + coinsLeft + ' coins left');
    if (coinsLeft !== ads * coinsPerAd - 20) fail('the outfit should cost 20 coins, ' + coinsLeft + ' left');
    await tap(970, 388);
    await screenWhen('the clothes dialog did not close', async (s) => (await changedShare(page, back, s)) < 0.1);

    // Food again, then the first, free dish.
    await tap(540, 1770);
    await screenWhen('the food dialog did not open again', async (s) => (await changedShare(page, back, s)) > 0.5);
    // NOTE: the save has a meal time before the meal (the duck's mood reads it at the start,
    // which stores a default two hours back): the meal's is the one that differs from it.
    const unfed = (await saved(page)).last_food_time;
    await tap(240, 790);
    const before = await waitFor('no new meal time in the save after eating', async () => {
      const time = (await saved(page)).last_food_time;
      return time !== unfed && time;
    }, { detail: async () => '\n' + logs.slice(-20).join('\n') });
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
    const kept = await saved(page);
    console.log('after reload: meal time ' + kept.last_food_time + ', ' + kept.coin + ' coins, second outfit ' +
                (Number(kept.cloth_2_availability) === 1 ? 'owned' : 'not owned'));
    if (kept.last_food_time !== before) fail('the meal time was not kept: ' + before + ' then ' + kept.last_food_time);
    if (Number(kept.coin) !== coinsLeft) fail('the coins were not kept: ' + coinsLeft + ' then ' + kept.coin);
    if (Number(kept.cloth_2_availability) !== 1) fail('the bought outfit was not kept');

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
